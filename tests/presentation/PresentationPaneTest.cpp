// The Presentations pane with its real widgets offscreen, over query-basic.vmi with a second
// "Best" added: Best (scenes of situations 20 and 70), Review (20 and 100), Empty, Best.

#include "PresentationPane.h"
#include "PresentationAgent.h"
#include "RecordingRepositoryController.h"
#include "ScriptedUserQuestions.h"

#include "MatchStatFile.h"
#include "Situation.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

using testsupport::DataPath;

namespace {

// Members are initialised in the order they are declared. m_repository's lambda reads the
// addresses of m_document and m_stack, and m_agent takes the address of m_repository, so
// reordering these fields would hand out pointers to objects not yet built.
class PresentationPaneTest : public ::testing::Test {
public:
    // Loading the file and adding the second "Best" come first, so the pane's first view of the
    // document already holds four presentations. The agent is placed in the repository before
    // SetController, so the pane can reach it from the start.
    PresentationPaneTest() {
        m_document.LoadFromFile(DataPath("query-basic.vmi"));
        m_document.Presentations().Add()->SetText("Best");
        m_repository.presentationAgent = m_agent;
        m_pane.SetController(&m_repository, m_questions);
        m_pane.resize(400, 500);
        m_pane.show();
    }

    // Reads the display text through the view's model, using the default display role.
    QString Cell(QTableView* view, int row, int column) {
        return view->model()->index(row, column).data().toString();
    }
    // Collects one column, top to bottom, over every row the model reports. The default is the
    // first column.
    QStringList Column(QTableView* view, int column = 0) {
        QStringList cells;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            cells << Cell(view, row, column);
        }
        return cells;
    }
    // UpdateActions runs first so the enabled state matches the current selection. A disabled
    // action fails the assertion and leaves this helper without triggering, while the test itself
    // goes on.
    void Trigger(const char* action) {
        m_pane.UpdateActions();
        QAction* found = m_pane.Action(QLatin1String(action));
        ASSERT_TRUE(found->isEnabled()) << action;
        found->trigger();
    }

    TMatchStatFile m_document;
    QUndoStack m_stack;
    // The lambda builds a repository that points at the document and undo stack declared above it.
    TRecordingRepositoryController m_repository = [this] {
        TRecordingRepositoryController repository;
        repository.document = &m_document;
        repository.undoStack = &m_stack;
        return repository;
    }();
    std::shared_ptr<TClipTray> m_tray = std::make_shared<TClipTray>();
    std::shared_ptr<TPresentationAgent> m_agent =
        std::make_shared<TPresentationAgent>(&m_repository, m_tray);
    std::shared_ptr<TScriptedUserQuestions> m_questions =
        std::make_shared<TScriptedUserQuestions>();
    TPresentationPane m_pane;
};

TEST_F(PresentationPaneTest, ListsPresentationsWithScenesAndLengthAndTheScenesOfTheSelectedOne) {
    QTableView* list = m_pane.PresentationList();
    EXPECT_EQ(Column(list), (QStringList{"Best", "Review", "Empty", "Best (2)"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"2", "2", "0", "0"}));
    EXPECT_EQ(Column(list, 2), (QStringList{"00:00:22", "00:00:31", "00:00:00", "00:00:00"}));
    // The first row counts as presentation 1, so these indices start at 1. SelectPresentation(2)
    // below picks "Review" and fills the scene list with its scenes.
    ASSERT_EQ(m_pane.CurrentPresentation(), 1);
    QTableView* scenes = m_pane.SceneList();
    EXPECT_EQ(Column(scenes), (QStringList{"Opener", "Header"}));
    EXPECT_EQ(Column(scenes, 1), (QStringList{"Attack", "Corner"}));
    EXPECT_EQ(Column(scenes, 2), (QStringList{"Lions", "Tigers"}));
    EXPECT_EQ(Column(scenes, 3), (QStringList{"Cup", "League"}));
    // The scene's time range is shown as start and end joined by an en dash.
    EXPECT_EQ(Cell(scenes, 0, 4), QStringLiteral("00:09:59\u201300:10:10"));
    m_pane.SelectPresentation(2);
    EXPECT_EQ(Column(scenes), (QStringList{"Again", "Save"}));
}

// Each name typed into the dialog records the inline problem text together with whether OK is
// enabled. The first two names are refused, and "Goals" has no problem, so OK is enabled.
TEST_F(PresentationPaneTest, NewPresentationRefusesAnEmptyOrTakenNameInlineAndUndoTakesItBack) {
    std::vector<std::pair<QString, QString>> seen;
    // The handler is registered before Trigger because the dialog is modal, and it has to be
    // driven while it is open.
    testsupport::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TPresentationDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (const QString& name : {QString(), QStringLiteral("Review"), QStringLiteral("Goals")}) {
            dialog->NameEdit()->setText(name);
            seen.emplace_back(dialog->Problem()->text(),
                              dialog->OkButton()->isEnabled() ? "ok" : "disabled");
        }
        dialog->SetDescription("For Monday");
        dialog->OkButton()->click();
    });
    Trigger("PresentationNew");
    EXPECT_EQ(seen, (std::vector<std::pair<QString, QString>>{
                        {"A presentation needs a name.", "disabled"},
                        {"A presentation named \"Review\" exists already.", "disabled"},
                        {"", "ok"}}));
    EXPECT_EQ(Column(m_pane.PresentationList()).back(), "Goals");
    // The new presentation is the fifth row, so it is current as 5, while the document's Items(4)
    // counts from 0. Undoing it leaves four rows with the last one current.
    EXPECT_EQ(m_pane.CurrentPresentation(), 5);
    EXPECT_EQ(m_document.Presentations().Items(4)->Description(), "For Monday");
    EXPECT_EQ(m_stack.undoText(), "New Presentation \"Goals\"");
    m_stack.undo();
    EXPECT_EQ(Column(m_pane.PresentationList()).size(), 4);
    EXPECT_EQ(m_pane.CurrentPresentation(), 4);
}

TEST_F(PresentationPaneTest, DeleteAsksNamingTheScenesAndEachSceneCommandIsUndoable) {
    // The scripted No declines the deletion, so nothing reaches the undo stack.
    m_questions->Answer(TQuestionAnswer::No);
    Trigger("PresentationDelete");
    EXPECT_EQ(m_questions->QuestionTexts().back(),
              "Delete the presentation \"Best\" with its 2 scenes?");
    EXPECT_EQ(m_stack.count(), 0);

    QTableView* scenes = m_pane.SceneList();
    // Scenes count from 0 here: scene 1 is "Header". After the move, the selection follows it to
    // row 0.
    m_pane.SelectScene(1);
    Trigger("SceneMoveUp");
    EXPECT_EQ(Column(scenes), (QStringList{"Header", "Opener"}));
    EXPECT_EQ(m_pane.SelectedScenes(), std::vector<int>{0});
    Trigger("SceneMoveDown");
    EXPECT_EQ(Column(scenes), (QStringList{"Opener", "Header"}));
    // The caption is edited in place.
    scenes->model()->setData(scenes->model()->index(0, 0), "First goal");
    EXPECT_EQ(Column(scenes), (QStringList{"First goal", "Header"}));
    m_pane.SelectScene(1);
    Trigger("SceneRemove");
    EXPECT_EQ(Column(scenes), QStringList{"First goal"});
    EXPECT_EQ(m_stack.undoText(), "Remove Scene from \"Best\"");
    // The first undo restores "Header" and the second undoes the caption edit. The two moves
    // cancel each other, so the original order is back.
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(Column(scenes), (QStringList{"Opener", "Header"}));

    m_questions->Answer(TQuestionAnswer::Yes);
    Trigger("PresentationDelete");
    EXPECT_EQ(Column(m_pane.PresentationList()), (QStringList{"Review", "Empty", "Best"}));
    m_stack.undo();
    EXPECT_EQ(Column(m_pane.PresentationList()),
              (QStringList{"Best", "Review", "Empty", "Best (2)"}));
    // Both scripted answers were used, one for each deletion question.
    EXPECT_EQ(m_questions->Pending(), 0u);
}

TEST_F(PresentationPaneTest, ClipsDroppedOnAPresentationGoInAndScenesDraggedMove) {
    // Clips come as identifiers, as the clip list sends them.
    const QString type = QStringLiteral("application/x-test-clips");
    // Registers the drag type along with a decoder that turns the comma-separated identifiers into
    // situations looked up in the document.
    m_pane.AcceptClips(type, [this](const QMimeData& data) {
        std::vector<TSituation*> situations;
        for (const QByteArray& id :
             data.data(QStringLiteral("application/x-test-clips")).split(',')) {
            situations.push_back(dynamic_cast<TSituation*>(m_document.FindById(id.toStdString())));
        }
        return situations;
    });
    QAbstractItemModel* presentations = m_pane.PresentationModel();
    QMimeData clips;
    clips.setData(type, "30,80");
    EXPECT_TRUE(
        presentations->dropMimeData(&clips, Qt::CopyAction, -1, -1, presentations->index(2, 0)));
    EXPECT_EQ(m_pane.CurrentPresentation(), 3);
    EXPECT_EQ(Column(m_pane.SceneList()),
              (QStringList{"Corner \u00b7 Tigers", "Attack \u00b7 Bears"}));
    EXPECT_EQ(m_stack.undoText(), "Add 2 Clips to \"Empty\"");
    // Something else, or no presentation under it, is no drop.
    QMimeData other;
    other.setText("30");
    EXPECT_FALSE(
        presentations->dropMimeData(&other, Qt::CopyAction, -1, -1, presentations->index(0, 0)));
    // Row 9 under an invalid parent names no presentation. A stack count of 1 shows that neither
    // refused drop pushed a command.
    EXPECT_FALSE(presentations->dropMimeData(&clips, Qt::CopyAction, 9, 0, {}));
    EXPECT_EQ(m_stack.count(), 1);

    // The second scene dragged before the first, then past the end.
    QAbstractItemModel* scenes = m_pane.SceneModel();
    // Dropping at row 0 puts the dragged second scene first. Dropping at row -1 with no parent
    // appends it past the end. The stack then holds the clip addition and the two moves.
    std::unique_ptr<QMimeData> dragged(scenes->mimeData({scenes->index(1, 0)}));
    scenes->dropMimeData(dragged.get(), Qt::CopyAction, 0, 0, {});
    EXPECT_EQ(Column(m_pane.SceneList()),
              (QStringList{"Attack \u00b7 Bears", "Corner \u00b7 Tigers"}));
    dragged.reset(scenes->mimeData({scenes->index(0, 0)}));
    scenes->dropMimeData(dragged.get(), Qt::CopyAction, -1, -1, {});
    EXPECT_EQ(Column(m_pane.SceneList()),
              (QStringList{"Corner \u00b7 Tigers", "Attack \u00b7 Bears"}));
    EXPECT_EQ(m_stack.undoText(), "Move Scene in \"Empty\"");
    EXPECT_EQ(m_stack.count(), 3);
}

} // namespace
