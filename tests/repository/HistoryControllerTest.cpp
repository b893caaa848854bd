// The history controller between its model, its menus and the repository controller.

#include "HistoryController.h"
#include "HistoryModel.h"
#include "RecordingRepositoryController.h"
#include "ScriptedUserQuestions.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using testsupport::TTempDir;
using testsupport::WriteFile;

namespace {

// Records what a menu is told: its controller, and the list at each refresh.
class TRecordingHistoryView final : public IHistoryView {
public:
    // The controller arrives through SetController. Each Refresh copies the model's entries from
    // top to bottom, so the list shows every refresh in order.
    IHistoryController* controller = nullptr;
    std::vector<QStringList> refreshes;

    void Refresh(IHistoryModel& model) override {
        QStringList entries;
        for (int i = 0; i < model.Count(); ++i) {
            entries << model.Get(i);
        }
        refreshes.push_back(entries);
    }
    void SetController(IHistoryController* c) override { controller = c; }
};

class HistoryControllerTest : public ::testing::Test {
protected:
    // Each call builds a new model under "Clipwise" with room for 10 entries, read from the scoped
    // settings. m_first is always the first view, and the second view is optional.
    std::unique_ptr<THistoryController> Create(IHistoryView* second = nullptr) {
        return std::make_unique<THistoryController>(&m_repository,
                                                    std::make_shared<THistoryModel>("Clipwise", 10),
                                                    &m_first, second, m_questions);
    }

    // The temporary folder is declared before the scoped settings that use a file inside it.
    // Members are destroyed in reverse, so the settings scope ends before the folder goes.
    TTempDir m_dir;
    testsupport::TScopedUserSettings m_settings{m_dir.File("user.ini")};
    TRecordingRepositoryController m_repository;
    std::shared_ptr<TScriptedUserQuestions> m_questions =
        std::make_shared<TScriptedUserQuestions>();
    TRecordingHistoryView m_first;
};

TEST_F(HistoryControllerTest, ViewsAreFilledAtOnceAndAfterEveryAdd) {
    // A separate model stores an entry first. The controller's own model reads it back, and the
    // views are filled once during construction.
    THistoryModel("Clipwise", 10).Add("/d/stored.vmi");
    TRecordingHistoryView second;
    auto controller = Create(&second);
    EXPECT_EQ(m_first.controller, controller.get());
    EXPECT_EQ(second.controller, controller.get());
    ASSERT_EQ(m_first.refreshes.size(), 1u);
    EXPECT_EQ(m_first.refreshes[0], QStringList({"/d/stored.vmi"}));

    controller->Add("/d/new.vmi");
    ASSERT_EQ(m_first.refreshes.size(), 2u);
    EXPECT_EQ(m_first.refreshes[1], QStringList({"/d/new.vmi", "/d/stored.vmi"}));
    EXPECT_EQ(second.refreshes, m_first.refreshes);
    // Building a controller with no first view is refused with std::invalid_argument.
    EXPECT_THROW(std::make_unique<THistoryController>(
                     &m_repository, std::make_shared<THistoryModel>("Clipwise", 10), nullptr,
                     nullptr, m_questions),
                 std::invalid_argument);
}

TEST_F(HistoryControllerTest, OpenReportsAFileThatNoLongerExists) {
    auto controller = Create();
    const std::string present = m_dir.File("present.vmi");
    WriteFile(present, "");
    const QString gone = QString::fromStdString(m_dir.File("gone.vmi"));
    controller->Add(gone);
    controller->Add(QString::fromStdString(present));

    controller->Open(QString::fromStdString(present));
    EXPECT_EQ(m_repository.openedFiles, QStringList({QString::fromStdString(present)}));

    m_questions->Answer(TQuestionAnswer::Ok);
    // The scripted Ok acknowledges a single information prompt naming the path. Nothing reaches
    // the repository, and the list still holds two entries, so the missing file stays in the
    // history.
    controller->Open(gone);
    ASSERT_EQ(m_questions->Prompts().size(), 1u);
    EXPECT_EQ(m_questions->Prompts()[0].text, "File no longer exists (" + gone + ")");
    EXPECT_EQ(m_questions->Prompts()[0].kind, TQuestionKind::Information);
    EXPECT_EQ(m_questions->Prompts()[0].buttons, TQuestionButtons::Ok);
    EXPECT_EQ(m_repository.openedFiles.size(), 1);
    EXPECT_EQ(m_first.refreshes.back().size(), 2);
}

TEST_F(HistoryControllerTest, OpenLeavesTheOpenDocumentFirstAndACancelKeepsIt) {
    auto controller = Create();
    const QString path = QString::fromStdString(m_dir.File("present.vmi"));
    WriteFile(path.toStdString(), "");

    // A false answer from CloseDocument stands for the user keeping the open document. Open asks
    // to close first and stops there, so no file is opened.
    m_repository.closeAnswer = false;
    controller->Open(path);
    EXPECT_EQ(m_repository.closeCalls, 1);
    EXPECT_TRUE(m_repository.openedFiles.isEmpty());

    m_repository.closeAnswer = true;
    controller->Open(path);
    EXPECT_EQ(m_repository.closeCalls, 2);
    EXPECT_EQ(m_repository.openedFiles, QStringList({path}));
}

TEST_F(HistoryControllerTest, OpenMostRecentAnswersWhetherThereWasOne) {
    auto controller = Create();
    // With an empty history it returns false without asking anything.
    EXPECT_FALSE(controller->OpenMostRecent());
    EXPECT_TRUE(m_questions->Prompts().empty());

    // True also when the file is gone.
    controller->Add(QString::fromStdString(m_dir.File("gone.vmi")));
    m_questions->Answer(TQuestionAnswer::Ok);
    EXPECT_TRUE(controller->OpenMostRecent());
    EXPECT_EQ(m_questions->Prompts().size(), 1u);
    EXPECT_TRUE(m_repository.openedFiles.isEmpty());
}

} // namespace
