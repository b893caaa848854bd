// The repository model on real files in temporary folders: opening with its repairs,
// saving, and importing with backups, answered through the scripted questions.

#include "RepositoryModel.h"
#include "RecordingRepositoryController.h"
#include "ScriptedUserQuestions.h"

#include "DocumentEdit.h"
#include "FileSizeLimit.h"
#include "MatchStatFile.h"
#include "OptionsModel.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;
using testsupport::WriteFile;

namespace {

// Wraps QString::fromStdString so the std::string paths from the test support helpers can be
// passed to Qt calls and compared with QString results.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// True when a file or folder exists at the path; used to check which backups an import leaves
// behind.
bool Exists(const std::string& path) {
    return QFileInfo::exists(Q(path));
}

// Replaces only the first occurrence of from. If from is absent, a non-fatal failure naming it is
// recorded and the text comes back unchanged, so a wrong fixture shows up as a failed test rather
// than a silent pass.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Runs the action and returns the what() text of any std::exception it throws, or the sentinel
// "(no error)" when nothing is thrown, so tests can match on error text or compare against the
// sentinel. Exceptions not derived from std::exception are not caught.
std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// One match per video path, each with one situation.
std::string MatchesWithVideos(const std::vector<std::string>& videos) {
    // Ids step by ten per match: the match takes id, its home team id+1, its guest team id+2, and
    // its situation id+3 pointing at the home team. For two videos this gives matches 10 and 20
    // named "Match 10" and "Match 20", with situations 13 (TeamId 11) and 23 (TeamId 21). NextId
    // 99 stays above every generated id for up to nine videos.
    std::string text = "<MatchStatFile NextId=\"99\"><ActorFile Id=\"1\" Rel=\"ActorFile\"/>"
                       "<SituationFile Id=\"2\" Rel=\"SituationFile\"/>";
    int id = 10;
    for (const std::string& video : videos) {
        const std::string n = std::to_string(id);
        text += "<Match Id=\"" + n +
                "\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" Name=\"Match " + n +
                "\" VideoFilename=\"" + video + "\"><Team Id=\"" + std::to_string(id + 1) +
                "\" Rel=\"HomeTeam\">A</Team><Team Id=\"" + std::to_string(id + 2) +
                "\" Rel=\"GuestTeam\">B</Team><Situation Id=\"" + std::to_string(id + 3) +
                "\" Rel=\"Situations\" TeamId=\"" + std::to_string(id + 1) +
                "\" StartingTime=\"05-08-2006 00:01:00\" EndingTime=\"05-08-2006 00:01:10\">Attack"
                "</Situation></Match>";
        id += 10;
    }
    return text + "</MatchStatFile>";
}

// Each test gets its own temporary folder with "work" and "media" subfolders. The current folder
// is switched to "work" so that files named without a folder, such as a never-saved document, land
// there.
class RepositoryModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the current folder is changed so TearDown can restore it for the tests that
        // follow.
        m_oldCurrent = QDir::currentPath();
        QDir(Q(m_dir.Path())).mkpath(QStringLiteral("work"));
        QDir(Q(m_dir.Path())).mkpath(QStringLiteral("media"));
        QDir::setCurrent(Q(Work("")));

        // Kept with its trailing slash, so Media(name) can simply append the file name.
        m_mediaFolder = m_dir.File("media/");
        auto options = std::make_shared<TOptionsModel>(Q(m_dir.Path()));
        options->SetMediaFolder(Q(m_mediaFolder));
        // The model reaches the options, and through them the media folder, via the controller, so
        // the controller must be set up before any Open.
        m_controller.optionsModel = options;
        m_model.SetController(&m_controller);
    }
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }

    std::string Work(const std::string& name) const { return m_dir.File("work/" + name); }
    std::string Media(const std::string& name) const { return m_mediaFolder + name; }
    // Writes a placeholder file at path and returns the same path, so one call both creates a
    // video and names it.
    std::string Video(const std::string& path) const {
        WriteFile(path, "not really a video");
        return path;
    }
    // Writes a document into the work folder and opens it.
    std::string OpenText(const std::string& text, const std::string& name = "doc.vmi") {
        const std::string path = Work(name);
        WriteFile(path, text);
        // Open runs its repairs and asks its questions within this call, so every scripted answer
        // must be queued before OpenText is called.
        m_model.Open(Q(path));
        return path;
    }
    TMatchStatFile& Document() { return *m_model.GetDocument(); }
    // Exact text of the question asked for a media file that cannot be found, ending with the
    // media folder. An empty path gives empty quotes, as seen after a cancelled file dialog.
    QString LocationQuestion(const std::string& path) const {
        return "The Media Index indexes the media file \"" + Q(path) +
               "\" that could not be found. Would You like to specify a new location? If you "
               "do not specify a location, the media file will not be available from this "
               "media index.\n\r\n\rTo ensure that media files are always available, please "
               "move them to the media folder (" +
               Q(m_mediaFolder) + ")";
    }

    // Members are initialised in declaration order: m_dir must come before m_settings, which uses
    // its path, and m_questions before m_model, which receives it.
    TTempDir m_dir;
    testsupport::TScopedUserSettings m_settings{m_dir.File("user.ini")};
    QString m_oldCurrent;
    std::string m_mediaFolder;
    std::shared_ptr<TScriptedUserQuestions> m_questions =
        std::make_shared<TScriptedUserQuestions>();
    // Declared before m_model, so it is destroyed after the model that holds a pointer to it
    // through SetController.
    TRecordingRepositoryController m_controller;
    TRepositoryModel m_model{m_questions};
};

// ---- Open: scene repair ----

const char* const kDanglingScenes =
    "<MatchStatFile NextId=\"20\"><ActorFile Id=\"1\" Rel=\"ActorFile\"/>"
    "<SituationFile Id=\"2\" Rel=\"SituationFile\"/>"
    "<Match Id=\"3\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" Name=\"M\" "
    "VideoFilename=\"VIDEO\">"
    "<Team Id=\"4\" Rel=\"HomeTeam\">A</Team><Team Id=\"5\" Rel=\"GuestTeam\">B</Team>"
    "<Situation Id=\"6\" Rel=\"Situations\" TeamId=\"4\" StartingTime=\"05-08-2006 00:01:00\" "
    "EndingTime=\"05-08-2006 00:01:10\">Attack</Situation></Match>"
    "<Presentation Id=\"7\" Rel=\"Presentations\">P<Scene Id=\"8\" Rel=\"Scenes\" "
    "SituationId=\"90\">a</Scene>"
    "<Scene Id=\"9\" Rel=\"Scenes\" SituationId=\"6\">b</Scene>"
    "<Scene Id=\"10\" Rel=\"Scenes\" SituationId=\"91\">c</Scene></Presentation>"
    "<Presentation Id=\"11\" Rel=\"Presentations\">Q<Scene Id=\"12\" Rel=\"Scenes\">d</Scene>"
    "</Presentation></MatchStatFile>";

// kDanglingScenes gives presentation 7 scenes 8 and 10 that name the absent situations 90 and 91,
// and presentation 11 a scene 12 with no situation at all. That makes three deleted scenes,
// leaving only scene 9, which points at situation 6. VIDEO is replaced with a real file so that no
// location question is added.
TEST_F(RepositoryModelTest, DanglingScenesAreRemovedAndSavingIsOffered) {
    for (TQuestionAnswer answer : {TQuestionAnswer::No, TQuestionAnswer::Yes}) {
        const std::string text = Replaced(kDanglingScenes, "VIDEO", Video(Work("match.avi")));
        m_questions->Answer(answer);
        // The controller counts across both rounds, so only the difference made by this round is
        // checked.
        const int saveAsBefore = m_controller.saveAsCalls;
        const std::string path = OpenText(text);

        // Answers and question texts pile up over the rounds, so the latest question is the one
        // from this Open.
        ASSERT_EQ(m_questions->QuestionTexts().back(),
                  "The media index \"" + Q(path) +
                      "\" that You just opened contained errors that have been corrected (3 "
                      "scenes showing missing situations have been deleted). Would You like to "
                      "save the corrected media index?");
        EXPECT_EQ(m_questions->Prompts().back().buttons, TQuestionButtons::YesNo);
        // Only a Yes answer makes the model ask the controller for Save As. The file check below
        // shows that the model writes nothing itself in either round.
        EXPECT_EQ(m_controller.saveAsCalls - saveAsBefore, answer == TQuestionAnswer::Yes ? 1 : 0);
        ASSERT_EQ(Document().Presentations().Items(0)->Scenes().Count(), 1);
        EXPECT_EQ(Document().Presentations().Items(0)->Scenes().Items(0)->Id(), "9");
        EXPECT_EQ(Document().Presentations().Items(1)->Scenes().Count(), 0);
        // The corrections are unsaved, so that closing asks about them.
        EXPECT_TRUE(m_model.IsModified());
        EXPECT_EQ(ReadFile(path), text);
        EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateStored);
    }
}

TEST_F(RepositoryModelTest, SaveAsOfferedAfterRepairWritesTheCorrectedDocument) {
    const std::string text = Replaced(kDanglingScenes, "VIDEO", Video(Work("match.avi")));
    m_questions->Answer(TQuestionAnswer::Yes);
    // The hook runs SaveAs while Open is still in progress, standing in for a user who picks a new
    // file name.
    m_controller.onSaveAs = [this] { m_model.SaveAs(Q(Work("fixed.vmi"))); };
    OpenText(text);
    EXPECT_EQ(m_model.GetFileName(), Q(Work("fixed.vmi")));
    EXPECT_FALSE(m_model.IsModified());
    // The prefix SituationId="9 would match both removed scenes (90 and 91), so its absence shows
    // that both are gone from the written file.
    EXPECT_EQ(ReadFile(Work("fixed.vmi")).find("SituationId=\"9"), std::string::npos);
    EXPECT_NE(ReadFile(Work("fixed.vmi")).find("SituationId=\"6\""), std::string::npos);
}

// ---- Editing ----

TEST_F(RepositoryModelTest, ModifiedFollowsTheCleanStateOfTheUndoStack) {
    const std::string text = Replaced(kDanglingScenes, "VIDEO", Video(Work("match.avi")));
    // Without the dangling scenes the file opens unmodified.
    std::string whole = Replaced(Replaced(text, "SituationId=\"90\"", "SituationId=\"6\""),
                                 "SituationId=\"91\"", "SituationId=\"6\"");
    whole.replace(whole.find("<Presentation Id=\"11\""), std::string::npos, "</MatchStatFile>");
    const std::string path = OpenText(whole);
    m_model.Save(); // in the written form
    // The baseline for later saves is the model's own rewritten text, not the original input.
    const std::string loaded = ReadFile(path);
    QUndoStack& stack = *m_model.GetUndoStack();
    ASSERT_FALSE(m_model.IsModified());
    // Each rename runs as one undoable "Rename" step on the model's own stack, so the model can
    // follow the stack's clean state.
    auto rename = [&](const char* name) {
        TPresentation& presentation = *Document().Presentations().Items(0);
        TDocumentEdit::Perform(stack, "Rename", [&](TEditSteps& steps) {
            steps.Change(presentation, [&] { presentation.SetText(name); });
        });
    };

    rename("Renamed");
    EXPECT_TRUE(m_model.IsModified());
    stack.undo();
    EXPECT_FALSE(m_model.IsModified());
    m_model.Save();
    // Undoing back to the clean point and saving gives the same bytes as before the rename.
    EXPECT_EQ(ReadFile(path), loaded);
    stack.redo();
    EXPECT_TRUE(m_model.IsModified());
    // Saving at the redone state moves the clean point there, which the undo and redo below then
    // measure against.
    m_model.Save();
    EXPECT_FALSE(m_model.IsModified());
    const std::string renamed = ReadFile(path);
    // Back behind the saved state is a change again, and forth to it none.
    stack.undo();
    EXPECT_TRUE(m_model.IsModified());
    stack.redo();
    EXPECT_FALSE(m_model.IsModified());

    // Another document starts with an empty history.
    m_model.NewDocument("New Document");
    // The reference taken above is read again here, relying on the model keeping the same stack
    // object across NewDocument and Open.
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(m_model.IsModified());
    m_model.Open(Q(path));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(Document().Presentations().Items(0)->Text(), "Renamed");
}

// The repairs make the document differ from its file. Undoing a later edit brings the stack back
// to its clean index, yet the model still reports a change. No is answered, so nothing is saved.
TEST_F(RepositoryModelTest, ARepairedDocumentStaysModifiedWhateverIsUndone) {
    const std::string text = Replaced(kDanglingScenes, "VIDEO", Video(Work("match.avi")));
    m_questions->Answer(TQuestionAnswer::No);
    OpenText(text);
    QUndoStack& stack = *m_model.GetUndoStack();
    TPresentation& presentation = *Document().Presentations().Items(0);
    TDocumentEdit::Perform(stack, "Rename", [&](TEditSteps& steps) {
        steps.Change(presentation, [&] { presentation.SetText("Renamed"); });
    });
    stack.undo();
    EXPECT_TRUE(m_model.IsModified());
}

// ---- Recovery ----

// Models over one recovery folder of the test's own, as two runs of the program are.
class RepositoryRecoveryTest : public RepositoryModelTest {
protected:
    // Each call builds a separate model over the same recovery folder inside the test's folder.
    // All of them share m_questions and m_controller, so queued answers go to whichever model asks
    // next.
    std::unique_ptr<TRepositoryModel> Run() {
        auto model = std::make_unique<TRepositoryModel>(m_questions, Q(m_dir.File("recovery")));
        model->SetController(&m_controller);
        return model;
    }
    static void Rename(TRepositoryModel& model, const char* name) {
        TPresentation& presentation = *model.GetDocument()->Presentations().Items(0);
        TDocumentEdit::Perform(*model.GetUndoStack(), "Rename", [&](TEditSteps& steps) {
            steps.Change(presentation, [&] { presentation.SetText(name); });
        });
    }
    // Dates the file seconds from now.
    static void Touch(const QString& path, int seconds) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                     QFileDevice::FileModificationTime));
    }
    // A minimal document with one presentation, "P", and no matches, so opening it asks no media
    // questions.
    std::string Indexed(const std::string& name) {
        const std::string path = Work(name);
        WriteFile(path, "<MatchStatFile NextId=\"9\"><ActorFile Id=\"1\" Rel=\"ActorFile\"/>"
                        "<SituationFile Id=\"2\" Rel=\"SituationFile\"/><Presentation Id=\"3\" "
                        "Rel=\"Presentations\">P</Presentation></MatchStatFile>");
        return path;
    }
};

TEST_F(RepositoryRecoveryTest, UnsavedChangesAreRestoredByTheNextRunUnderTheirDocumentsName) {
    const std::string path = Indexed("cup.vmi");
    auto crashed = Run();
    crashed->Open(Q(path));
    // A recovery path exists as soon as a document is open, before any change is made.
    EXPECT_EQ(crashed->RecoveryPath().isEmpty(), false);
    Rename(*crashed, "Renamed");
    crashed->WriteRecovery();
    ASSERT_TRUE(QFileInfo::exists(crashed->RecoveryPath()));
    // The recovery file holds the full current document text, not only the changes.
    EXPECT_EQ(ReadFile(crashed->RecoveryPath().toStdString()),
              crashed->GetDocument()->SaveToText());
    const QString recovery = crashed->RecoveryPath();
    // Undone back to the saved state there is nothing to keep.
    crashed->GetUndoStack()->undo();
    EXPECT_FALSE(QFileInfo::exists(recovery));
    crashed->GetUndoStack()->redo();
    // The change is redone and written again so a recovery file exists. crashed is never closed,
    // so the file is left as it would be after a crash.
    crashed->WriteRecovery();

    auto next = Run();
    // One Yes is queued for the restore question that the next model asks.
    m_questions->Answer(TQuestionAnswer::Yes);
    ASSERT_TRUE(next->OpenRecovered());
    EXPECT_EQ(m_questions->QuestionTexts().back(),
              "Clipwise was not closed properly. Restore the unsaved changes to \"cup.vmi\"?");
    EXPECT_EQ(next->GetFileName(), Q(path));
    EXPECT_EQ(next->GetState(), TRepositoryModel::kStateStored);
    EXPECT_TRUE(next->IsModified());
    EXPECT_EQ(next->GetDocument()->Presentations().Items(0)->Text(), "Renamed");
    // After restoring, the recovery file is kept until the changes reach the document's own file.
    EXPECT_TRUE(QFileInfo::exists(next->RecoveryPath()));

    // Save writes the changes where they belong and the recovery file goes.
    next->Save();
    EXPECT_NE(ReadFile(path).find(">Renamed<"), std::string::npos);
    EXPECT_FALSE(QFileInfo::exists(next->RecoveryPath()));
    // With the recovery file gone, a further run has nothing to offer.
    EXPECT_FALSE(Run()->OpenRecovered());
}

TEST_F(RepositoryRecoveryTest, DeclinedIsDeletedUnreadableIsKeptAsideAndSavedLaterIsNotOffered) {
    const std::string saved = Indexed("saved.vmi");
    auto first = Run();
    // A document never saved, declined.
    first->NewDocument("New Document");
    // Appends one presentation with the text "Q" through the undo stack, so there is an unsaved
    // change to write to recovery.
    TDocumentEdit::Perform(*first->GetUndoStack(), "Add", [&](TEditSteps& steps) {
        steps.Append<TPresentation>(first->GetDocument()->Presentations(), 1,
                                    [](TPresentation& p, int) { p.SetText("Q"); });
    });
    first->WriteRecovery();
    const QString declined = first->RecoveryPath();
    auto second = Run();
    m_questions->Answer(TQuestionAnswer::No);
    // A declined restore returns false and deletes the recovery file. The question names the
    // unsaved document by the name given to NewDocument.
    EXPECT_FALSE(second->OpenRecovered());
    EXPECT_EQ(m_questions->QuestionTexts().back(),
              "Clipwise was not closed properly. Restore the unsaved changes to \"New Document\"?");
    EXPECT_FALSE(QFileInfo::exists(declined));

    // Changes to a document that was saved again afterwards are not offered.
    first->Open(Q(saved));
    Rename(*first, "Later");
    first->WriteRecovery();
    const QString stale = first->RecoveryPath();
    // Dated a minute back, the recovery file is older than saved.vmi, which Indexed has just
    // written. It is therefore not offered, and it is left in place.
    Touch(stale, -60);
    EXPECT_FALSE(Run()->OpenRecovered());
    EXPECT_TRUE(QFileInfo::exists(stale));

    // One that cannot be read is reported and moved aside, not deleted.
    WriteFile(stale.toStdString(), "<MatchStatFile><Broken>");
    // Dated a minute ahead, the now broken recovery file is newer than the document and is offered
    // again. Yes accepts the restore and Ok acknowledges the report that follows.
    Touch(stale, 60);
    m_questions->Answer(TQuestionAnswer::Yes);
    m_questions->Answer(TQuestionAnswer::Ok);
    auto third = Run();
    EXPECT_FALSE(third->OpenRecovered());
    EXPECT_EQ(third->GetDocument(), nullptr);
    const QString report = m_questions->QuestionTexts().back();
    EXPECT_TRUE(report.startsWith("The unsaved changes to \"saved.vmi\" cannot be restored: "))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith("They are kept in \"" + stale + ".unreadable\"."))
        << report.toStdString();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(stale + ".unreadable"));
    // Both queued answers were used: one for the restore question and one for the report.
    EXPECT_EQ(m_questions->Pending(), 0u);
}

// ---- Open: media location ----

TEST_F(RepositoryModelTest, VideoInTheMediaFolderIsTakenWithoutAQuestion) {
    // The stored Windows path does not exist, but a file of the same name lies in the media
    // folder, so it is taken over without asking.
    Video(Media("final.avi"));
    const std::string path = OpenText(MatchesWithVideos({"D:\\Video\\final.avi"}));

    EXPECT_TRUE(m_questions->Prompts().empty());
    ASSERT_EQ(Document().Matches().Count(), 1);
    EXPECT_EQ(Document().Matches().Items(0)->VideoFilename(), Media("final.avi"));
    // Saved at once.
    EXPECT_FALSE(m_model.IsModified());
    // A separate load from disk shows the new location was written during Open.
    TMatchStatFile reloaded;
    reloaded.LoadFromFile(path);
    EXPECT_EQ(reloaded.Matches().Items(0)->VideoFilename(), Media("final.avi"));
}

// The cases cover a backslash, a forward slash, a drive colon, a UNC path mixing both slashes, and
// no delimiter at all. Each keeps only the text after the last delimiter and finds final.avi in
// the media folder.
TEST_F(RepositoryModelTest, FileNamePartFollowsTheLastDelimiter) {
    struct TCase {
        const char* stored;
        const char* found;
    };
    const TCase cases[] = {
        {"D:\\Video\\final.avi", "final.avi"},
        {"/old/place/final.avi", "final.avi"},
        {"D:final.avi", "final.avi"},
        {"\\\\server\\share/mixed\\final.avi", "final.avi"},
        {"final.avi", "final.avi"},
    };
    Video(Media("final.avi"));
    for (const TCase& c : cases) {
        // Each case overwrites doc.vmi and opens it again in the same model.
        OpenText(MatchesWithVideos({c.stored}));
        EXPECT_EQ(Document().Matches().Items(0)->VideoFilename(), Media(c.found)) << c.stored;
    }
    EXPECT_TRUE(m_questions->Prompts().empty());
}

TEST_F(RepositoryModelTest, DeclinedVideoTakesTheMatchOutWithoutSaving) {
    const std::string text = MatchesWithVideos({"D:\\Video\\final.avi"});
    m_questions->Answer(TQuestionAnswer::No);
    const std::string path = OpenText(text);

    ASSERT_EQ(m_questions->Prompts().size(), 1u);
    // The question names where the file was looked for in the media folder, not the stored D:
    // path.
    EXPECT_EQ(m_questions->Prompts()[0].text, LocationQuestion(Media("final.avi")));
    EXPECT_EQ(m_questions->Prompts()[0].kind, TQuestionKind::Confirmation);
    EXPECT_EQ(m_questions->Prompts()[0].buttons, TQuestionButtons::YesNo);
    // After No, the match is hidden from the session's document while its file keeps it unchanged.
    EXPECT_EQ(Document().Matches().Count(), 0);
    // The match is still in the document, only not shown: nothing is there to save.
    EXPECT_FALSE(m_model.IsModified());
    EXPECT_EQ(ReadFile(path), text);
}

// The scripted sequence is: Yes then a cancelled dialog, which asks again; Yes then a file that
// does not exist, which asks again naming that file; Yes then an existing file, which is accepted.
TEST_F(RepositoryModelTest, CancelledDialogAsksAgainUntilAFileIsFound) {
    const std::string elsewhere = Video(Work("moved.avi"));
    m_questions->Answer(TQuestionAnswer::Yes);
    m_questions->CancelDialog();
    m_questions->Answer(TQuestionAnswer::Yes);
    m_questions->ChooseFile(Q(Work("no-such.avi")));
    m_questions->Answer(TQuestionAnswer::Yes);
    m_questions->ChooseFile(Q(elsewhere));
    const std::string path = OpenText(MatchesWithVideos({"D:\\Video\\final.avi"}));

    EXPECT_EQ(m_questions->Pending(), 0u);
    const std::vector<QString> asked = m_questions->QuestionTexts();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], LocationQuestion(Media("final.avi")));
    EXPECT_EQ(asked[1], LocationQuestion(""));
    EXPECT_EQ(asked[2], LocationQuestion(Work("no-such.avi")));
    // The dialog has no title and no filter, and starts at the path asked about.
    const TUserPrompt& dialog = m_questions->Prompts()[1];
    EXPECT_EQ(dialog.type, TUserPrompt::TType::OpenDialog);
    EXPECT_EQ(dialog.title, "");
    EXPECT_EQ(dialog.filter, "");
    EXPECT_EQ(dialog.fileName, Q(Media("final.avi")));
    // After the cancel there is no path to start from, so the second dialog opens without a file
    // name.
    EXPECT_EQ(m_questions->Prompts()[3].fileName, "");

    EXPECT_EQ(Document().Matches().Items(0)->VideoFilename(), elsewhere);
    TMatchStatFile reloaded;
    reloaded.LoadFromFile(path);
    EXPECT_EQ(reloaded.Matches().Items(0)->VideoFilename(), elsewhere);
}

TEST_F(RepositoryModelTest, EveryWriteKeepsTheDeclinedMatch) {
    Video(Media("second.avi"));
    m_questions->Answer(TQuestionAnswer::No);
    // Only first.avi is missing, so the single No declines match 10. second.avi is found in the
    // media folder, and that relocation is saved during Open.
    const std::string path = OpenText(MatchesWithVideos({"D:\\first.avi", "D:\\second.avi"}));

    // The session no longer shows the declined match...
    ASSERT_EQ(Document().Matches().Count(), 1);
    EXPECT_EQ(Document().Matches().Items(0)->Name(), "Match 20");
    EXPECT_FALSE(m_model.IsModified());
    // ...but the relocation save and a later Save As write it as it was.
    m_model.SaveAs(Q(Work("copy.vmi")));
    // The copy written by SaveAs is byte for byte the file written by the relocation save,
    // declined match included.
    EXPECT_EQ(ReadFile(Work("copy.vmi")), ReadFile(path));
    TMatchStatFile reloaded;
    reloaded.LoadFromFile(Work("copy.vmi"));
    ASSERT_EQ(reloaded.Matches().Count(), 2);
    EXPECT_EQ(reloaded.Matches().Items(0)->Name(), "Match 10");
    // The declined match keeps its original path and its situation in what is written.
    EXPECT_EQ(reloaded.Matches().Items(0)->VideoFilename(), "D:\\first.avi");
    EXPECT_EQ(reloaded.Matches().Items(0)->Situations().Count(), 1);
    EXPECT_EQ(reloaded.Matches().Items(1)->VideoFilename(), Media("second.avi"));
}

TEST_F(RepositoryModelTest, ImportMergesIntoTheDeclinedMatch) {
    m_questions->Answer(TQuestionAnswer::No);
    const std::string text = MatchesWithVideos({"D:\\first.avi"});
    const std::string path = OpenText(text);
    WriteFile(Work("same.vmi"), text);
    // The same match again: nothing to add, so no second question about its video.
    m_model.Import(Q(Work("same.vmi")));
    EXPECT_EQ(m_questions->Pending(), 0u);
    EXPECT_EQ(m_questions->Prompts().size(), 1u);
    EXPECT_EQ(Document().Matches().Count(), 0);
    // Import first writes a backup named after the document with a counter, here
    // doc.vmi_backup_1.vmi, holding the match as it was.
    EXPECT_NE(ReadFile(Work("doc.vmi_backup_1.vmi")).find("Name=\"Match 10\""), std::string::npos);
    TMatchStatFile written;
    written.LoadFromFile(path);
    ASSERT_EQ(written.Matches().Count(), 1);
    EXPECT_EQ(written.Matches().Items(0)->VideoFilename(), "D:\\first.avi");
}

TEST_F(RepositoryModelTest, RelocationsAreOnDiskBeforeTheNextQuestionAndAtTheEnd) {
    // first, second and fourth are found in the media folder. third is missing and answered with
    // Yes and moved.avi.
    Video(Media("first.avi"));
    Video(Media("second.avi"));
    const std::string moved = Video(Work("moved.avi"));
    Video(Media("fourth.avi"));
    m_questions->Answer(TQuestionAnswer::Yes);
    m_questions->ChooseFile(Q(moved));
    std::string onDiskWhenAsked;
    // The hook runs on every prompt but keeps only what was on disk at the first one, the question
    // about third.avi.
    m_questions->whileAsking = [&](const TUserPrompt&) {
        if (onDiskWhenAsked.empty()) {
            onDiskWhenAsked = ReadFile(Work("doc.vmi"));
        }
    };
    const std::string path = OpenText(
        MatchesWithVideos({"D:\\first.avi", "D:\\second.avi", "D:\\third.avi", "D:\\fourth.avi"}));

    // What the user is asked about comes after what was found on the way there.
    EXPECT_NE(onDiskWhenAsked.find(Media("first.avi")), std::string::npos);
    EXPECT_NE(onDiskWhenAsked.find(Media("second.avi")), std::string::npos);
    EXPECT_EQ(onDiskWhenAsked.find(Media("fourth.avi")), std::string::npos);
    EXPECT_FALSE(m_model.IsModified());
    TMatchStatFile reloaded;
    reloaded.LoadFromFile(path);
    ASSERT_EQ(reloaded.Matches().Count(), 4);
    const std::string expected[] = {Media("first.avi"), Media("second.avi"), moved,
                                    Media("fourth.avi")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reloaded.Matches().Items(i)->VideoFilename(), expected[i]) << i;
    }
}

TEST_F(RepositoryModelTest, FailedRelocationSaveStillOpensAndTellsTheUser) {
    Video(Media("first.avi"));
    Video(Media("second.avi"));
    const std::string text = MatchesWithVideos({"D:\\first.avi", "D:\\second.avi"});
    const std::string path = Work("doc.vmi");
    WriteFile(path, text);
    // The single Ok acknowledges the warning about the failed save.
    m_questions->Answer(TQuestionAnswer::Ok);
    {
        // As full as a disk can be: the document cannot be written again.
        testsupport::TFileSizeLimit full(64);
        m_model.Open(Q(path));
    }
    ASSERT_NE(m_model.GetDocument(), nullptr);
    EXPECT_EQ(m_model.GetFileName(), Q(path));
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateStored);
    // The relocations stay in memory unsaved, so the document is open, stored and modified, while
    // its file is unchanged.
    EXPECT_TRUE(m_model.IsModified());
    ASSERT_EQ(Document().Matches().Count(), 2);
    EXPECT_EQ(Document().Matches().Items(1)->VideoFilename(), Media("second.avi"));
    EXPECT_EQ(ReadFile(path), text);
    // Told once, with the file and the reason.
    ASSERT_EQ(m_questions->Prompts().size(), 1u);
    EXPECT_EQ(m_questions->Prompts()[0].kind, TQuestionKind::Warning);
    EXPECT_EQ(m_questions->Prompts()[0].buttons, TQuestionButtons::Ok);
    // The warning names the first relocated media file and carries the save error's reason.
    EXPECT_EQ(m_questions->Prompts()[0].text,
              "The new location of the media file \"" + Q(Media("first.avi")) +
                  "\" could not be saved. Cannot save \"" + Q(path) + "\": File too large.");
    // A failed write leaves no temporary or partial file beside the document.
    EXPECT_EQ(QDir(Q(Work(""))).entryList(QDir::Files), QStringList{"doc.vmi"});
}

TEST_F(RepositoryModelTest, FailedOpenLeavesNoDocumentAndKeepsNameAndState) {
    const std::string good = OpenText(MatchesWithVideos({}));
    // Truncated XML that cannot be parsed.
    WriteFile(Work("bad.vmi"), "<MatchStatFile><Match");
    EXPECT_NE(Message([&] { m_model.Open(Q(Work("bad.vmi"))); }).find("Cannot load"),
              std::string::npos);
    // The earlier document is gone after the failed Open, yet its file name and stored state
    // remain and nothing counts as modified.
    EXPECT_EQ(m_model.GetDocument(), nullptr);
    EXPECT_EQ(m_model.GetFileName(), Q(good));
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateStored);
    EXPECT_FALSE(m_model.IsModified());
}

// ---- New, Save, Close ----

TEST_F(RepositoryModelTest, LifecycleOfStateAndFileName) {
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateNone);
    EXPECT_EQ(m_model.GetDocument(), nullptr);

    m_model.NewDocument(QStringLiteral("New Document"));
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateNew);
    EXPECT_EQ(m_model.GetFileName(), "New Document");
    ASSERT_NE(m_model.GetDocument(), nullptr);
    EXPECT_FALSE(m_model.IsModified());

    // Adding directly, without the undo stack, still marks the document as modified.
    Document().Presentations().Add()->SetText("Mine");
    EXPECT_TRUE(m_model.IsModified());
    m_model.SaveAs(Q(Work("saved.vmi")));
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateStored);
    EXPECT_EQ(m_model.GetFileName(), Q(Work("saved.vmi")));
    EXPECT_FALSE(m_model.IsModified());
    EXPECT_NE(ReadFile(Work("saved.vmi")).find(">Mine</Presentation>"), std::string::npos);

    Document().Presentations().Items(0)->SetDescription("changed");
    // Close discards the unsaved description. It clears the document and the file name but leaves
    // the state at Stored.
    m_model.Close();
    EXPECT_EQ(m_model.GetDocument(), nullptr);
    EXPECT_FALSE(m_model.IsModified());
    EXPECT_EQ(m_model.GetFileName(), "");
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateStored);
}

TEST_F(RepositoryModelTest, FailedSaveAsKeepsTheOldFileName) {
    const std::string path = OpenText(MatchesWithVideos({}));
    Document().Presentations().Add()->SetText("Mine");
    // The folder does not exist, so SaveAs throws, and the model keeps its old name and its
    // unsaved change.
    EXPECT_NE(Message([&] { m_model.SaveAs(Q(Work("no/such/folder/x.vmi"))); }), "(no error)");
    EXPECT_EQ(m_model.GetFileName(), Q(path));
    EXPECT_TRUE(m_model.IsModified());
}

TEST_F(RepositoryModelTest, WithoutADocumentSaveAndImportChangeNothing) {
    const std::vector<std::function<void()>> actions = {
        [&] { m_model.Save(); },
        [&] { m_model.SaveAs(Q(Work("x.vmi"))); },
        [&] { m_model.Import(Q(DataPath("merge-import.vmi"))); },
    };
    // The first round runs before any document was ever open, the second after one was opened and
    // closed. Every action must throw the same message and leave the work folder empty.
    for (int round = 0; round < 2; ++round) {
        for (const auto& action : actions) {
            EXPECT_EQ(Message(action), "No media index is open.");
        }
        EXPECT_EQ(QDir(Q(Work(""))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList());
        // Then the same after a document was open and closed.
        m_model.NewDocument(QStringLiteral("New Document"));
        m_model.Close();
    }
    EXPECT_EQ(m_model.GetFileName(), "");
    // Close keeps the state the document had, here New from NewDocument.
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateNew);
}

// ---- Import ----

class RepositoryImportTest : public RepositoryModelTest {
protected:
    void SetUp() override {
        RepositoryModelTest::SetUp();
        // The target's video lies beside it (the current folder), the new match's in the
        // media folder.
        Video(Work("lions.avi"));
        Video(Media("bears.avi"));
        // The target is a copy of the data file, so each test may change it freely.
        m_target = Work("cup.vmi");
        WriteFile(m_target, ReadFile(DataPath("merge-target.vmi")));
        m_model.Open(Q(m_target));
    }

    std::string m_target;
};

TEST_F(RepositoryImportTest, ImportBacksUpMergesAndSaves) {
    // An existing backup under the first number makes the import take the next free number, 2, and
    // leave the old one alone.
    WriteFile(Work("cup.vmi_backup_1.vmi"), "an older backup");
    Document().Presentations().Items(0)->SetDescription("Unsaved");
    m_model.Import(Q(DataPath("merge-import.vmi")));

    EXPECT_TRUE(m_questions->Prompts().empty());
    EXPECT_EQ(ReadFile(Work("cup.vmi_backup_1.vmi")), "an older backup");
    // The backup holds the unsaved change, the file the merged document.
    EXPECT_EQ(ReadFile(Work("cup.vmi_backup_2.vmi")),
              Replaced(ReadFile(DataPath("merge-target.vmi")), "Description=\"Goals\"",
                       "Description=\"Unsaved\""));
    // Expected file: the reference merge with the unsaved description and with bears.avi moved to
    // its media folder location.
    const std::string merged = Replaced(
        Replaced(ReadFile(DataPath("merge-expected.vmi")), "Description=\"Goals\"",
                 "Description=\"Unsaved\""),
        "VideoFilename=\"D:\\Video\\bears.avi\"", "VideoFilename=\"" + Media("bears.avi") + "\"");
    EXPECT_EQ(ReadFile(m_target), merged);
    EXPECT_FALSE(m_model.IsModified());
    EXPECT_EQ(m_model.GetFileName(), Q(m_target));
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateStored);
}

TEST_F(RepositoryImportTest, ImportIntoANeverSavedDocumentWritesBesideTheCurrentFolder) {
    Video(Media("lions-late.avi"));
    m_model.NewDocument(QStringLiteral("New Document"));
    m_model.Import(Q(DataPath("merge-import.vmi")));

    // A never-saved, empty document is backed up under its name in the current folder, in the
    // written form with CRLF line ends and a leading line break.
    EXPECT_EQ(ReadFile(Work("New Document_backup_1.vmi")),
              "\r\n<MatchStatFile NextId=\"2\">\r\n  <ActorFile Id=\"1\" Rel=\"ActorFile\"/>\r\n"
              "  <SituationFile Id=\"2\" Rel=\"SituationFile\"/>\r\n</MatchStatFile>\r\n");
    TMatchStatFile written;
    // The merged document is written to the plain name "New Document" in the current folder, while
    // the model keeps its New state and name.
    written.LoadFromFile(Work("New Document"));
    EXPECT_EQ(written.Matches().Count(), 2);
    EXPECT_EQ(m_model.GetState(), TRepositoryModel::kStateNew);
    EXPECT_EQ(m_model.GetFileName(), "New Document");
}

TEST_F(RepositoryImportTest, UnreadableImportLeavesTheDocumentAsItWas) {
    Document().Presentations().Items(0)->SetDescription("Unsaved");
    const std::string before = Document().GetXml();
    // A match without its required attributes cannot be read. The absent file fails too.
    WriteFile(Work("broken.vmi"),
              "<MatchStatFile><Match Id=\"1\" Rel=\"Matches\"/></MatchStatFile>");

    for (const std::string& bad : {Work("broken.vmi"), Work("absent.vmi")}) {
        // Each failure reports the import's path and leaves the document text and its unsaved
        // state as they were.
        EXPECT_NE(Message([&] { m_model.Import(Q(bad)); }).find(bad), std::string::npos);
        EXPECT_EQ(Document().GetXml(), before);
        // Still unsaved: the change is in the backup, not in the document's own file.
        EXPECT_TRUE(m_model.IsModified());
    }
    // Each attempt wrote a backup before the import was read, giving two backups for two failures;
    // the target file itself is untouched.
    EXPECT_TRUE(Exists(Work("cup.vmi_backup_1.vmi")));
    EXPECT_TRUE(Exists(Work("cup.vmi_backup_2.vmi")));
    EXPECT_EQ(ReadFile(m_target), ReadFile(DataPath("merge-target.vmi")));
}

TEST_F(RepositoryImportTest, FailedMergeOrSaveTakesTheMergedContentOutAgain) {
    // The scene of this import names a team: the merge fails after it has added a match.
    WriteFile(Work("wrong.vmi"),
              "<MatchStatFile NextId=\"9\"><Match Id=\"3\" Rel=\"Matches\" DateTime=\"07-08-2006 "
              "10:00:00\" Name=\"Other\"><Team Id=\"4\" Rel=\"HomeTeam\">X</Team>"
              "<Team Id=\"5\" Rel=\"GuestTeam\">Y</Team></Match><Presentation Id=\"8\" "
              "Rel=\"Presentations\">P<Scene Id=\"9\" Rel=\"Scenes\" SituationId=\"4\">S</Scene>"
              "</Presentation></MatchStatFile>");
    // Comparisons drop NextId, since a failed merge may leave the id counter moved on while the
    // content is restored.
    const std::regex nextId("NextId=\"[0-9]+\"");
    auto withoutNextId = [&](const std::string& text) {
        return std::regex_replace(text, nextId, "NextId");
    };
    // A failed merge, with unsaved changes and without.
    for (bool unsaved : {true, false}) {
        const std::string original = ReadFile(m_target);
        if (unsaved) {
            Document().Presentations().Items(0)->SetDescription("Unsaved");
        }
        const std::string before = Document().GetXml();
        // The merge fails because scene 9 names id 4, which in wrong.vmi is a team, not a
        // situation.
        EXPECT_NE(Message([&] { m_model.Import(Q(Work("wrong.vmi"))); }).find("not a Situation"),
                  std::string::npos);
        EXPECT_EQ(withoutNextId(Document().GetXml()), withoutNextId(before));
        EXPECT_EQ(m_model.IsModified(), unsaved);
        EXPECT_EQ(ReadFile(m_target), original);
        if (unsaved) {
            m_model.Save();
        }
    }

    // A failed save after a sound merge: the document's file has become a folder.
    const std::string saved = ReadFile(m_target);
    // Replacing the file with a folder of the same name makes the save after a sound merge fail.
    QFile::remove(Q(m_target));
    QDir().mkpath(Q(m_target));
    const std::string before = Document().GetXml();
    EXPECT_NE(Message([&] { m_model.Import(Q(DataPath("merge-import.vmi"))); }), "(no error)");
    EXPECT_EQ(withoutNextId(Document().GetXml()), withoutNextId(before));
    // Rolled back to the target's single match, with nothing unsaved.
    EXPECT_EQ(Document().Matches().Count(), 1);
    EXPECT_FALSE(m_model.IsModified());
    // Backups 1 and 2 came from the two failed merges, so this import's backup is number 3 and
    // holds the last saved text.
    EXPECT_EQ(withoutNextId(ReadFile(Work("cup.vmi_backup_3.vmi"))), withoutNextId(saved));
}

} // namespace
