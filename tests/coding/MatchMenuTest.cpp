// The Match menu and its dialog with real widgets offscreen, the real match agent and the real
// test video: a new match from nothing, a video that cannot be played, Edit Match and Delete
// Match with its question.

#include "MatchMenu.h"
#include "RecordingRepositoryController.h"
#include "ScriptedUserQuestions.h"

#include "DlgCatalogue.h"
#include "DlgMatch.h"
#include "KivDateTime.h"
#include "MatchAgent.h"
#include "MatchStatFile.h"
#include "MediaTestSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

// Drives TMatchMenu and its dialogs against a real document, undo stack and TMatchAgent, with user
// prompts scripted through TScriptedUserQuestions. The fixture joins document, stack and agent in
// a TRecordingRepositoryController. Menu builds the menu on first use, so a test can load a file
// or set m_current before the menu exists. Tests replace runDialog or runCatalogue with lambdas
// that fill the real widgets by object name and return Accepted; they then check the document, the
// saved bytes, the undo stack and the prompts that were shown.
class MatchMenuTest : public ::testing::Test {
public:
    MatchMenuTest() {
        // The menu reaches the document and the stack only through this controller, so both must
        // be set before the menu is used.
        m_repository.document = &m_document;
        m_repository.undoStack = &m_stack;
        // The stack is there before the agent, as the repository controller's is.
        m_agent = std::make_shared<TMatchAgent>(&m_repository);
        m_repository.matchAgent = m_agent;
    }
    std::string Bytes() {
        const std::string path = m_dir.File("saved.vmi");
        m_document.SaveToFile(path);
        return ReadFile(path);
    }
    TMatchMenu& Menu() {
        if (!m_menu) {
            // The getters are read on each use, so later changes to m_current are seen. The runner
            // calls its function at once, which keeps each menu action synchronous within the
            // test.
            m_menu = new TMatchMenu([this] { return &m_repository; }, m_questions,
                                    [this] { return m_current; },
                                    [](const std::function<void()>& run) { run(); }, &m_window);
        }
        return *m_menu;
    }
    // Sets the editable combo box's text as typing would.
    static void Type(QComboBox* box, const QString& text) { box->setEditText(text); }

    TTempDir m_dir;
    TMatchStatFile m_document;
    QUndoStack m_stack;
    TRecordingRepositoryController m_repository;
    std::shared_ptr<TMatchAgent> m_agent;
    std::shared_ptr<TScriptedUserQuestions> m_questions =
        std::make_shared<TScriptedUserQuestions>();
    TSituation* m_current = nullptr;
    QMainWindow m_window;
    TMatchMenu* m_menu = nullptr;
};

TEST_F(MatchMenuTest, NewMatchProbesTheVideoAndNamesTheMatchAfterItsTeams) {
    const std::string empty = Bytes();
    Menu().Update();
    QAction* newMatch = m_window.findChild<QAction*>(QStringLiteral("MatchNew"));
    ASSERT_NE(newMatch, nullptr);
    EXPECT_TRUE(newMatch->isEnabled());
    EXPECT_EQ(newMatch->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    // Edit Match needs a current situation, and m_current is still null.
    EXPECT_FALSE(m_window.findChild<QAction*>(QStringLiteral("MatchEdit"))->isEnabled());

    m_questions->ChooseFile(mediatest::VideoPath());
    QString lengthShown;
    // Replaces the modal run. Clicking ChooseVideo uses the scripted file, and the video length
    // appears only once probing finishes, hence the wait.
    Menu().runDialog = [&](TDlgMatch& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("ChooseVideo"))->click();
        EXPECT_TRUE(mediatest::WaitUntil([&] { return dialog.VideoLength() > 0; }));
        lengthShown = dialog.findChild<QLabel*>(QStringLiteral("VideoLength"))->text();
        Type(dialog.findChild<QComboBox*>(QStringLiteral("HomeTeam")), QStringLiteral("Lions"));
        Type(dialog.findChild<QComboBox*>(QStringLiteral("GuestTeam")), QStringLiteral("Tigers"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("MatchName"))->text(),
                  QStringLiteral("Lions - Tigers"));
        dialog.findChild<QLineEdit*>(QStringLiteral("MatchResult"))->setText(QStringLiteral("1:0"));
        return int(QDialog::Accepted);
    };
    // Allows one minute of margin, expressed in day-count units, for the date that is set to now.
    const double before = DayCountOf(QDateTime::currentDateTime()) - kivdatetime::kSecond * 60;
    newMatch->trigger();

    EXPECT_EQ(lengthShown, QStringLiteral("00:00:04"));
    // The file chooser is the only prompt shown.
    ASSERT_EQ(m_questions->Prompts().size(), 1u);
    EXPECT_EQ(m_questions->Prompts()[0].title, QStringLiteral("Match Video"));
    ASSERT_EQ(m_document.Matches().Count(), 1);
    const TMatch& match = *m_document.Matches().Items(0);
    EXPECT_EQ(match.Name(), "Lions - Tigers");
    EXPECT_EQ(match.Result(), "1:0");
    EXPECT_EQ(QString::fromStdString(match.VideoFilename()), mediatest::VideoPath());
    EXPECT_EQ(match.HomeTeam()->Text(), "Lions");
    // The test video says nothing of when it was recorded: the date is now.
    EXPECT_GE(match.DateTime(), before);
    EXPECT_EQ(m_document.ActorFile()->Teams().Count(), 2);
    EXPECT_EQ(m_stack.count(), 1);
    // The match and both new team entries are removed by a single undo.
    m_stack.undo();
    EXPECT_EQ(Bytes(), empty);
}

TEST_F(MatchMenuTest, AVideoThatCannotBePlayedIsExplainedAndTheMatchIsStillMade) {
    const std::string notAVideo = m_dir.File("notes.mp4");
    testsupport::WriteFile(notAVideo, "not a video at all");
    m_questions->ChooseFile(QString::fromStdString(notAVideo));
    QString problem;
    Menu().runDialog = [&](TDlgMatch& dialog) {
        dialog.ChooseVideo();
        // The problem is reported asynchronously, so the test waits for it before reading the
        // label.
        EXPECT_TRUE(mediatest::WaitUntil([&] { return !dialog.VideoProblem().isEmpty(); }));
        problem = dialog.findChild<QLabel*>(QStringLiteral("VideoLength"))->text();
        Type(dialog.findChild<QComboBox*>(QStringLiteral("HomeTeam")), QStringLiteral("Lions"));
        Type(dialog.findChild<QComboBox*>(QStringLiteral("GuestTeam")), QStringLiteral("Tigers"));
        return int(QDialog::Accepted);
    };
    // Called directly rather than through the action; the match is still made with the unplayable
    // file's path.
    Menu().NewMatch();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("The video cannot be played: ")))
        << problem.toStdString();
    ASSERT_EQ(m_document.Matches().Count(), 1);
    EXPECT_EQ(m_document.Matches().Items(0)->VideoFilename(), notAVideo);
}

TEST_F(MatchMenuTest, TheDialogWantsBothTeams) {
    TDlgMatch dialog(*m_questions, {QStringLiteral("Lions"), QStringLiteral("Bears")});
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    auto* home = dialog.findChild<QComboBox*>(QStringLiteral("HomeTeam"));
    EXPECT_EQ(home->count(), 2); // the catalogue's teams are offered
    home->setCurrentIndex(1);
    EXPECT_FALSE(ok->isEnabled());
    // A team name of only blanks counts as missing, so OK stays disabled.
    Type(dialog.findChild<QComboBox*>(QStringLiteral("GuestTeam")), QStringLiteral(" "));
    EXPECT_FALSE(ok->isEnabled());
    Type(dialog.findChild<QComboBox*>(QStringLiteral("GuestTeam")), QStringLiteral("Wolves"));
    EXPECT_TRUE(ok->isEnabled());
    // Picking index 1 of the offered teams selects Bears, and the match name is built as home -
    // guest.
    EXPECT_EQ(dialog.Facts().home, "Bears");
    EXPECT_EQ(dialog.Facts().name, "Bears - Wolves");
}

TEST_F(MatchMenuTest, EditAndDeleteWorkOnTheCurrentClipsMatch) {
    m_document.LoadFromFile(DataPath("query-basic.vmi"));
    const std::string loaded = Bytes();
    // 70 is one of League's situations, which makes League the match to edit and delete.
    m_current = dynamic_cast<TSituation*>(m_document.FindById("70"));
    Menu().Update();
    EXPECT_TRUE(m_window.findChild<QAction*>(QStringLiteral("MatchEdit"))->isEnabled());

    Menu().runDialog = [&](TDlgMatch& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Match"));
        EXPECT_EQ(dialog.Facts().name, "League");
        EXPECT_EQ(kivdatetime::Format(dialog.Facts().dateTime), "12-08-2006 20:45:00");
        dialog.findChild<QLineEdit*>(QStringLiteral("MatchResult"))->setText(QStringLiteral("1:1"));
        return int(QDialog::Accepted);
    };
    Menu().EditMatch();
    EXPECT_EQ(m_document.Matches().Items(1)->Result(), "1:1");
    EXPECT_EQ(m_stack.undoText(), QStringLiteral("Edit Match \"League\""));
    m_stack.undo();

    // Answers are used in order: No refuses the first delete, leaving the bytes as loaded, and Yes
    // accepts the second.
    m_questions->Answer(TQuestionAnswer::No);
    m_questions->Answer(TQuestionAnswer::Yes);
    Menu().DeleteMatch();
    EXPECT_EQ(Bytes(), loaded);
    Menu().DeleteMatch();
    ASSERT_EQ(m_questions->QuestionTexts().size(), 2u);
    // The question gives the counts the delete will take: League's two situations and the one
    // scene showing them.
    EXPECT_EQ(m_questions->QuestionTexts()[1].toStdString(),
              "Delete the match \"League\" with its 2 situations and the 1 scene that show them?");
    EXPECT_EQ(m_document.Matches().Count(), 1);
    m_stack.undo();
    EXPECT_EQ(Bytes(), loaded);
}

TEST_F(MatchMenuTest, TheCatalogueDialogAddsRenamesEverywhereMovesAndRemovesAfterAsking) {
    m_document.LoadFromFile(DataPath("query-basic.vmi"));
    const std::string loaded = Bytes();
    auto text = [&](const char* id) { return std::string(m_document.FindById(id)->Text()); };
    Menu().runCatalogue = [&](TDlgCatalogue& dialog) {
        ASSERT_TRUE(dialog.Select({"Situation types"}));
        dialog.Add("Attack");
        // Each Add goes under or beside the current selection, so these calls build a type, its
        // question and two answers.
        dialog.Add("Outcome"); // the new type is selected: a question of it
        dialog.Add("Goal");
        dialog.Add("Saved"); // beside the answer selected
        ASSERT_TRUE(dialog.Select({"Teams"}));
        dialog.Add("Lions");
        dialog.Add("Tigers");
        // Moves the selected Tigers up, ahead of Lions.
        dialog.Move(-1);
        EXPECT_EQ(m_document.ActorFile()->Teams().Items(0)->Text(), "Tigers");

        // A rename reaches every situation of the name, in one command.
        ASSERT_TRUE(dialog.Select({"Situation types", "Attack"}));
        const int commands = m_stack.count();
        dialog.Rename("Raid");
        EXPECT_EQ(m_stack.count(), commands + 1);
        EXPECT_EQ(text("20") + text("100") + text("80"), "RaidRaidRaid");
        ASSERT_TRUE(dialog.Select({"Situation types", "Raid", "Outcome", "Goal"}));
        dialog.Rename("Score");
        // 72 is the corner's Goal, a different catalogue entry, so it keeps its name.
        EXPECT_EQ(text("22") + text("82") + text("72"), "ScoreScoreGoal");
        ASSERT_TRUE(dialog.Select({"Teams", "Tigers"}));
        dialog.Rename("Pumas");
        EXPECT_EQ(text("12") + text("61"), "PumasPumas");

        // Removing an entry in use asks; the situations stay as they are.
        ASSERT_TRUE(dialog.Select({"Situation types", "Raid"}));
        // The first Remove is answered No, which keeps Raid. The second is answered Yes and
        // removes it, while situation 20 keeps the text Raid.
        m_questions->Answer(TQuestionAnswer::No);
        m_questions->Answer(TQuestionAnswer::Yes);
        dialog.Remove();
        EXPECT_EQ(m_document.SituationFile()->Situations().Count(), 1);
        dialog.Remove();
        EXPECT_EQ(m_document.SituationFile()->Situations().Count(), 0);
        EXPECT_EQ(text("20"), "Raid");
        ASSERT_EQ(m_questions->QuestionTexts().size(), 2u);
        EXPECT_EQ(m_questions->QuestionTexts()[0].toStdString(),
                  "\"Raid\" is used 3 times. Remove it from the catalogue all the same? What uses "
                  "it stays as it is.");
        EXPECT_EQ(dialog.Tree()->topLevelItem(0)->childCount(), 0);
    };
    Menu().EditCatalogue();
    // Undoing every command the dialog pushed must give back the loaded bytes exactly.
    while (m_stack.canUndo()) {
        m_stack.undo();
    }
    EXPECT_EQ(Bytes(), loaded);
}

} // namespace
