// The composition root with the whole real object graph: the start-up forms of the command
// line, a document that fails to load, and the window wired to its status bar and help.

#include "MediaIndexViewer.h"
#include "ClipListModel.h"
#include "CodeExchange.h"
#include "DlgMatch.h"
#include "DocumentEdit.h"
#include "FraCode.h"
#include "FrmMediaIndex.h"
#include "IncrementalQueryView.h"
#include "MatchStatFile.h"
#include "MediaDisplay.h"
#include "MediaStatusBar.h"
#include "MediaTestSupport.h"
#include "PresentationPane.h"
#include "QueryFrame.h"
#include "QueryResultIndex.h"
#include "ReelExport.h"
#include "ReelRenderer.h"
#include "ScriptedUserQuestions.h"
#include "SettingsFile.h"
#include "TestSupport.h"
#include "VideoSurface.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs the action as a user does: only while its update handler enables it.
void Trigger(TMediaIndexForm& form, const char* action) {
    // Calling UpdateActions first matters because an action's enabled state is only refreshed
    // there, so a stale state from an earlier step could let a disabled action through. A failed
    // ASSERT here returns from Trigger only, not from the calling test, and the test goes on to
    // its next step.
    form.UpdateActions();
    QAction* a = form.Action(QLatin1String(action));
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
}

class MediaIndexViewerTest : public ::testing::Test {
protected:
    // m_dir is declared before m_user, so the temporary folder exists by the time user.ini is
    // named inside it. Reordering those two fields would hand m_user a folder that is not yet
    // made.
    MediaIndexViewerTest() : m_user(m_dir.File("user.ini")) {
        // The fixture's matches name the small test video where it lies, so no question
        // about a missing video comes up.
        std::string index = testsupport::ReadFile(testsupport::DataPath("views-basic.vmi"));
        const std::string video = testsupport::DataPath("media/bits.mp4");
        // Only the first occurrence of each attribute is replaced, because find runs once per
        // name. If the fixture named cup.mp4 on two matches, the second would keep its old file
        // name.
        for (const std::string name : {"cup.mp4", "league.mp4"}) {
            const std::string attribute = "VideoFilename=\"" + name + "\"";
            const auto at = index.find(attribute);
            if (at != std::string::npos) {
                index.replace(at, attribute.size(), "VideoFilename=\"" + video + "\"");
            }
        }
        // The name holds a blank. Every start-up case therefore passes a path with a space in it
        // and expects it to arrive as one argument.
        indexPath = m_dir.File("Cup Final.vmi");
        testsupport::WriteFile(indexPath, index);
        brokenPath = m_dir.File("broken.vmi");
        // An unclosed root element, so loading this file fails and the viewer must report it.
        testsupport::WriteFile(brokenPath, "<MatchStatFile><Matches>");
    }
    // The administrator settings file lives outside the temporary folder, so each test removes it.
    // A leftover written by the graph-page test would otherwise hide that page in every later
    // test.
    ~MediaIndexViewerTest() override { QFile::remove(TSettingsFile::AdminFileName()); }

    // The program name is put first as the first argument, and the temporary folder is passed as
    // the viewer's third argument. The document is opened by the separate OpenStartUpDocument
    // call, which must follow construction.
    std::unique_ptr<TMediaIndexViewer> Start(const QStringList& arguments) {
        auto viewer = std::make_unique<TMediaIndexViewer>(
            questions, QStringList{QStringLiteral("clipwise")} + arguments, Q(m_dir.Path()));
        viewer->OpenStartUpDocument();
        return viewer;
    }

    testsupport::TTempDir m_dir;
    testsupport::TScopedUserSettings m_user;
    // Answers and file choices are queued on this object before the action that asks. Prompts()
    // records every question and dialog in order. Tests that script answers end by expecting
    // Pending() to be zero.
    std::shared_ptr<TScriptedUserQuestions> questions = std::make_shared<TScriptedUserQuestions>();
    std::string indexPath;
    std::string brokenPath;
};

TEST_F(MediaIndexViewerTest, StartUpOpensTheDocumentOfTheCommandLineElseANewOne) {
    struct TCase {
        const char* label;
        QStringList arguments;
        QString title;
    };
    const QString index = Q(indexPath);
    // The switch and path are one argument with nothing between them. For example, "-O" followed
    // by the path opens it, while "-O " with a blank, a path with "x" appended, or an unknown
    // switch all fall back to a new document.
    const TCase cases[] = {
        {"-o and the path", {QStringLiteral("-o") + index}, index},
        {"-O and the path", {QStringLiteral("-O") + index}, index},
        {"a plain path", {index}, index},
        {"a missing path", {QStringLiteral("-O") + index + "x"}, QStringLiteral("New Document")},
        {"a blank after the switch",
         {QStringLiteral("-O ") + index},
         QStringLiteral("New Document")},
        {"another argument", {QStringLiteral("--verbose")}, QStringLiteral("New Document")},
    };
    for (const TCase& each : cases) {
        // Each case gets its own user settings file. Otherwise the recent-document list left by an
        // earlier case would reopen the index in the cases that expect "New Document", as the next
        // test shows it does.
        testsupport::TScopedUserSettings fresh(m_dir.File(std::string(each.label) + ".ini"));
        auto viewer = Start(each.arguments);
        EXPECT_EQ(viewer->Form()->GetTitle(), each.title) << each.label;
        EXPECT_EQ(viewer->Form()->windowTitle(), "Velmora Clipwise - " + each.title) << each.label;
        // Even the path that does not exist asks nothing; the viewer silently starts a new
        // document.
        EXPECT_TRUE(questions->Prompts().empty()) << each.label;
    }
}

TEST_F(MediaIndexViewerTest, TheMostRecentDocumentOpensWhenTheCommandLineNamesNone) {
    // This first viewer is destroyed at the end of the statement. Its only purpose is to leave the
    // index in m_user's recent-document list for the second start.
    Start({Q(indexPath)});
    auto viewer = Start({});
    EXPECT_EQ(viewer->Form()->GetTitle(), Q(indexPath));
    EXPECT_GT(viewer->Form()->QueryFrame()->QueryResultIndex()->RowCount(), 0);
}

TEST_F(MediaIndexViewerTest, ADocumentThatFailsToLoadIsReportedAndANewDocumentFollows) {
    // The Ok is queued ahead of time so the load warning is dismissed without a user.
    questions->Answer(TQuestionAnswer::Ok);
    auto viewer = Start({QStringLiteral("-O") + Q(brokenPath)});
    ASSERT_EQ(questions->Prompts().size(), 1u);
    EXPECT_EQ(questions->Prompts()[0].kind, TQuestionKind::Warning);
    EXPECT_FALSE(questions->Prompts()[0].text.isEmpty());
    EXPECT_EQ(viewer->Form()->GetTitle(), "New Document");
    // Zero pending answers shows the warning consumed the queued Ok, which means exactly one
    // question was asked.
    EXPECT_EQ(questions->Pending(), 0u);
}

TEST_F(MediaIndexViewerTest, TheWindowIsWiredToItsStatusBarClipListAndMediaController) {
    auto viewer = Start({Q(indexPath)});
    TMediaIndexForm* form = viewer->Form();
    ASSERT_NE(form, nullptr);
    // Ten definition views are counted, and the last of them, index 9, is the status bar itself.
    EXPECT_EQ(form->GetDefinitionViewCount(), 10);
    EXPECT_EQ(form->GetDefinitionView(9), form->StatusBar());
    EXPECT_NE(form->GetMediaView()->GetController(), nullptr);
    EXPECT_EQ(form->QueryFrame()->GetPage(), TQueryFrame::kPageClips);

    // The clip list selects its first clip; the media controller tells the status bar.
    const int rows = form->QueryFrame()->QueryResultIndex()->RowCount();
    ASSERT_GT(rows, 0);
    TMediaStatusBar* bar = form->StatusBar();
    EXPECT_EQ(bar->PanelText(TMediaStatusBar::CurrentClip), " Current clip: 1 ");
    EXPECT_EQ(bar->PanelText(TMediaStatusBar::ClipCount), QString(" No of clips: %1 ").arg(rows));
    EXPECT_EQ(bar->PanelText(TMediaStatusBar::WindSpeed), " Wind speed: 0:03:200 ");
    EXPECT_EQ(bar->PanelText(TMediaStatusBar::Filter), "  ");

    form->UpdateActions();
    EXPECT_TRUE(form->Action("VideoPlay")->isEnabled());
    EXPECT_TRUE(form->Action("EditCopyText")->isEnabled());
    EXPECT_FALSE(form->Action("EditCopyPicture")->isEnabled());
}

// Builds one Situation element whose times are formatted from whole seconds as minutes and
// seconds. For example, 75 gives 75 / 60 = 1 and 75 % 60 = 15, so "00:01:15". Minutes are not
// carried into hours.
std::string SituationXml(int id, int fromSecond, int toSecond) {
    auto time = [](int second) {
        char text[32];
        std::snprintf(text, sizeof text, "30-12-1899 00:%02d:%02d", second / 60, second % 60);
        return std::string(text);
    };
    // TeamId 11 is the home team, Lions, in the document that ClipsOfTheTestVideo builds.
    return "<Situation Id=\"" + std::to_string(id) +
           "\" Rel=\"Situations\" TeamId=\"11\" StartingTime=\"" + time(fromSecond) +
           "\" EndingTime=\"" + time(toSecond) + "\">Attack</Situation>";
}

// Clips of the test video, whose frames show their own numbers: by default three of one
// second each.
std::string ClipsOfTheTestVideo(const std::string& situations = SituationXml(20, 0, 1) +
                                                                SituationXml(30, 1, 2) +
                                                                SituationXml(40, 2, 3)) {
    // Builds a document with one match, Id 10, whose video is the test video, with teams 11 (home)
    // and 12 (guest). The situations passed in go inside that match, before its closing tag.
    return "<MatchStatFile NextId=\"100\"><ActorFile Id=\"1\" Rel=\"ActorFile\"/>"
           "<SituationFile Id=\"2\" Rel=\"SituationFile\"><SituationDscr Id=\"3\" "
           "Rel=\"Situations\">Attack</SituationDscr></SituationFile>"
           "<Match Id=\"10\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" Name=\"Cup\" "
           "Result=\"2:1\" VideoFilename=\"" +
           testsupport::DataPath("media/bits.mp4") +
           "\">"
           "<Team Id=\"11\" Rel=\"HomeTeam\">Lions</Team><Team Id=\"12\" Rel=\"GuestTeam\">"
           "Tigers</Team>" +
           situations + "</Match></MatchStatFile>";
}

TEST_F(MediaIndexViewerTest, TheWindowPlaysStepsCopiesAndGoesFullScreenWithTheRealVideo) {
    const std::string path = m_dir.File("clips.vmi");
    testsupport::WriteFile(path, ClipsOfTheTestVideo());
    auto viewer = Start({Q(path)});
    TMediaIndexForm* form = viewer->Form();
    form->show();
    const std::shared_ptr<IMediaController> media = form->GetMediaView()->GetController();
    TMediaStatusBar* bar = form->StatusBar();
    // Every action in this test goes through Trigger, so each one must be enabled at the moment it
    // runs.
    const auto run = [form](const char* action) { Trigger(*form, action); };

    run("VideoPlay");
    // Playback starts asynchronously, so the test polls for the state change. A false result means
    // the wait gave up.
    ASSERT_TRUE(mediatest::WaitUntil([&] { return media->IsPlaying(); }));
    run("VideoNext");
    ASSERT_TRUE(mediatest::WaitUntil(
        [&] { return bar->PanelText(TMediaStatusBar::CurrentClip) == " Current clip: 2 "; }));
    run("VideoPause");
    ASSERT_TRUE(mediatest::WaitUntil([&] { return media->IsPaused(); }));

    // The still on the clipboard is the frame on screen: once the paused picture has caught
    // up with the seek, one of the second clip's.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    int frame = -1;
    // The copy is repeated inside the wait because the paused picture can still lag behind the
    // seek. The accepted range covers the second clip's second with one frame of slack on each
    // side. At 25 frames per second, for instance, that would be frames 24 through 51.
    EXPECT_TRUE(mediatest::WaitUntil([&] {
        run("EditCopyPicture");
        frame = mediatest::FrameNumber(QGuiApplication::clipboard()->image());
        return frame >= mediatest::kFramesPerSecond - 1 &&
               frame <= 2 * mediatest::kFramesPerSecond + 1;
    })) << "last frame copied: "
        << frame;

    // A click on the picture plays again; Previous goes back to the first clip.
    TVideoSurface* surface = form->findChild<TVideoSurface*>();
    ASSERT_NE(surface, nullptr);
    // The click lands near the top-left corner, inside the picture.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(mediatest::WaitUntil([&] { return media->IsPlaying(); }));
    run("VideoBackward");
    ASSERT_TRUE(mediatest::WaitUntil(
        [&] { return bar->PanelText(TMediaStatusBar::CurrentClip) == " Current clip: 1 "; }));

    // Full Screen shows the picture alone; Esc brings it back into the window.
    run("ViewFullScreen");
    ASSERT_TRUE(media->GetFullScreen());
    QWidget* full = nullptr;
    // The full-screen picture is a separate top-level surface. The loop keeps the last one that is
    // both a window and visible.
    for (TVideoSurface* candidate : form->findChildren<TVideoSurface*>()) {
        if (candidate->isWindow() && candidate->isVisible()) {
            full = candidate;
        }
    }
    ASSERT_NE(full, nullptr);
    QTest::keyClick(full, Qt::Key_Escape);
    EXPECT_TRUE(mediatest::WaitUntil([&] { return !media->GetFullScreen(); }));
    // Escape hides the full-screen surface; it is not destroyed, which is why isVisible can still
    // be checked on the same pointer.
    EXPECT_FALSE(full->isVisible());
    run("VideoStop");
}

TEST_F(MediaIndexViewerTest, APresentationPlaysItsScenesInOrderRepeatsIncludedAndStopReturns) {
    const std::string path = m_dir.File("clips.vmi");
    testsupport::WriteFile(path, ClipsOfTheTestVideo());
    auto viewer = Start({Q(path)});
    TMediaIndexForm* form = viewer->Form();
    form->show();
    const std::shared_ptr<IMediaController> media = form->GetMediaView()->GetController();
    IRepositoryController* repository = form->GetController()->GetRepositoryController();
    const std::shared_ptr<IPresentationAgent> presentations = repository->GetPresentationAgent();
    TMatchStatFile& document = *repository->GetDocument();
    // FindById takes the Id as text. The dynamic_cast yields null if that Id belongs to something
    // that is not a situation.
    auto situation = [&](const char* id) {
        return dynamic_cast<TSituation*>(document.FindById(id));
    };
    // The third clip, the first, the third again.
    presentations->NewPresentation("Review", "");
    // The scenes are situations 40, 20 and 40, whose clips start at 2, 0 and 2 seconds of the test
    // video.
    presentations->AddClips(1, {situation("40"), situation("20"), situation("40")});
    TPresentationPane* pane = form->PresentationPane();
    ASSERT_EQ(pane->CurrentPresentation(), 1);
    TQueryResultIndex* clips = form->QueryFrame()->QueryResultIndex();
    TSituation* listed = clips->SelectedSituation();

    pane->UpdateActions();
    pane->Action("PresentationPlay")->trigger();
    ASSERT_TRUE(mediatest::WaitUntil([&] { return media->IsPlaying(); }));
    EXPECT_TRUE(media->IsPlayingSequence());
    // Playing a presentation selects its current scene in the pane, starting with scene 0.
    EXPECT_EQ(pane->SelectedScenes(), std::vector<int>{0});
    // Paused, Next moves scene by scene without the clock moving on by itself.
    media->Pause();
    const auto frameShown = [&] {
        QImage image;
        form->QueryFrame()->MediaDisplay()->CaptureFrame(image);
        return mediatest::FrameNumber(image);
    };
    // Scene by scene: the clip of the test video shown (its second), and the scene selected.
    const std::pair<int, int> scenes[] = {{0, 2}, {1, 0}, {2, 2}};
    for (const std::pair<int, int>& each : scenes) {
        const int scene = each.first;
        const int second = each.second;
        // Scene 0 is already reached by Play; only the later scenes are reached with Next.
        if (scene > 0) {
            form->UpdateActions();
            form->Action("VideoNext")->trigger();
        }
        ASSERT_TRUE(mediatest::WaitUntil([&] { return media->GetClipIndex() == scene; }));
        EXPECT_EQ(pane->SelectedScenes(), std::vector<int>{scene});
        // Integer division turns the captured frame number into the second it belongs to. Polling
        // covers the delay between reaching a clip and the paused picture showing it.
        ASSERT_TRUE(mediatest::WaitUntil([&] {
            return frameShown() / mediatest::kFramesPerSecond == second;
        })) << "scene "
            << scene;
    }
    // The clip list kept its row all along.
    EXPECT_EQ(clips->SelectedSituation(), listed);

    form->UpdateActions();
    form->Action("VideoStop")->trigger();
    // After Stop the controller has left sequence mode.
    EXPECT_FALSE(media->IsPlayingSequence());
    EXPECT_EQ(media->GetClipCount(), 3);
    EXPECT_EQ(clips->SelectedSituation(), listed);
}

// File, Export Clips on a document of clips of the test video; the reel goes to a folder of
// its own, so that what the export leaves there can be listed.
class ExportClipsTest : public MediaIndexViewerTest {
protected:
    // The viewer is kept in m_viewer so it outlives this call. The output folder is created after
    // the document opens, so the test can assert exactly what an export leaves in it.
    TMediaIndexForm* Open(const std::string& situations) {
        const std::string path = m_dir.File("clips.vmi");
        testsupport::WriteFile(path, ClipsOfTheTestVideo(situations));
        m_viewer = Start({Q(path)});
        QDir().mkpath(OutFolder());
        return m_viewer->Form();
    }
    QString OutFolder() const { return Q(m_dir.File("out")); }
    // Joins with '/', which Qt accepts as a path separator on every platform.
    QString Out(const QString& name) const { return OutFolder() + u'/' + name; }
    QStringList OutFiles() const {
        // Hidden files are listed too, sorted by name, so a temporary file whose name starts with
        // a dot would still be seen.
        return QDir(OutFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    void Export() { Trigger(*m_viewer->Form(), "FileExportClips"); }

    // Members of this derived fixture are destroyed before the base fixture's members. The viewer
    // is therefore gone before the temporary folder and settings are removed.
    std::unique_ptr<TMediaIndexViewer> m_viewer;
};

TEST_F(ExportClipsTest, RendersTheListIntoTheChosenFileAndReportsTheClipsLeftOut) {
    // The fourth clip starts after the end of the 4 s video.
    TMediaIndexForm* form = Open(SituationXml(20, 0, 1) + SituationXml(30, 1, 2) +
                                 SituationXml(40, 2, 3) + SituationXml(50, 10, 11));
    const QString reel = Out(QStringLiteral("reel.webm"));
    // Two answers are queued: the file for the save dialog and the Ok for the report that follows
    // the render.
    questions->ChooseFile(reel);
    questions->Answer(TQuestionAnswer::Ok);
    Export();

    // The first prompt is the save dialog. Its suggested name is the document's name with the
    // default extension: clips.vmi becomes clips.webm in the same folder.
    const TUserPrompt& dialog = questions->Prompts().at(0);
    EXPECT_EQ(dialog.type, TUserPrompt::TType::SaveDialog);
    EXPECT_TRUE(dialog.filter.contains("*.webm") && dialog.filter.contains("*.mp4"))
        << dialog.filter.toStdString();
    EXPECT_EQ(dialog.defaultExtension, "webm");
    EXPECT_EQ(dialog.fileName, Q(m_dir.File("clips.webm")));

    // The window goes on while GStreamer renders: the dialog follows without holding it.
    QProgressDialog* progress = form->ReelExport()->Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(progress->isModal());
    form->UpdateActions();
    // While a render runs, the export action is disabled, so a second export cannot be started on
    // top of the first.
    EXPECT_FALSE(form->Action(QStringLiteral("FileExportClips"))->isEnabled());

    // The long timeout allows for real encoding; the report is the second prompt after the save
    // dialog.
    ASSERT_TRUE(mediatest::WaitUntil([&] { return questions->Prompts().size() == 2; }, 120'000));
    const TUserPrompt& report = questions->Prompts()[1];
    EXPECT_EQ(report.kind, TQuestionKind::Warning);
    // Three clips go out. Situation 50, at 10–11 s, starts past the end of the 4 s video, so the
    // report names it as left out while the clips that were exported are not listed.
    EXPECT_TRUE(report.text.contains("Exported 3 clips to \"" + reel + "\""))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("situation 50")) << report.text.toStdString();
    EXPECT_FALSE(report.text.contains("situation 40")) << report.text.toStdString();
    // The progress dialog is released once the render ends.
    EXPECT_EQ(form->ReelExport()->Progress(), nullptr);

    // A subtitle file with the reel's base name is written next to the video. Counting "-->"
    // counts its cue timings, one per exported clip.
    EXPECT_EQ(OutFiles(), QStringList({"reel.vtt", "reel.webm"}));
    const std::optional<std::int64_t> length = TReelRenderer::VideoLengthMs(reel);
    ASSERT_TRUE(length.has_value());
    // Three one-second clips give about 3000 ms of reel; 200 ms either way is allowed.
    EXPECT_NEAR(static_cast<double>(*length), 3000.0, 200.0);
    EXPECT_EQ(Q(testsupport::ReadFile(Out("reel.vtt").toStdString())).count(QStringLiteral("-->")),
              3);
    form->UpdateActions();
    EXPECT_TRUE(form->Action(QStringLiteral("FileExportClips"))->isEnabled());
}

TEST_F(ExportClipsTest, IsDisabledWhileTheFilterLeavesNoClips) {
    // Situation 30 is a corner by team 12, the guests, Tigers.
    TMediaIndexForm* form = Open(SituationXml(20, 0, 1) +
                                 "<Situation Id=\"30\" Rel=\"Situations\" TeamId=\"12\" "
                                 "StartingTime=\"30-12-1899 00:00:01\" EndingTime=\"30-12-1899 "
                                 "00:00:02\">Corner</Situation>");
    // View 9 is the status bar, as the wiring test shows. Its definition model is the filter used
    // here.
    const std::shared_ptr<IQueryDefinitionModel> definition =
        form->GetDefinitionView(9)->GetDefinitionModel();
    ASSERT_NE(definition, nullptr);
    QAction* action = form->Action(QStringLiteral("FileExportClips"));
    auto enabled = [&] {
        form->UpdateActions();
        return action->isEnabled();
    };
    auto* list = form->findChild<TQueryResultIndex*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(enabled());
    // Filtering on the corner clip type still leaves one row, so export stays enabled.
    definition->ToggleValue(QStringLiteral("Clip Type"), QStringLiteral("Corner"));
    EXPECT_TRUE(enabled());
    // The corner is the guests': corners of the home team leave nothing.
    definition->ToggleValue(QStringLiteral("Team"), QStringLiteral("Lions"));
    ASSERT_EQ(list->RowCount(), 0);
    EXPECT_FALSE(enabled());
    action->trigger(); // a shortcut pressed before the next update asks nothing
    EXPECT_TRUE(questions->Prompts().empty());
    // Toggling the same value a second time removes it from the filter, leaving the corner-only
    // filter and its one row.
    definition->ToggleValue(QStringLiteral("Team"), QStringLiteral("Lions"));
    EXPECT_EQ(list->RowCount(), 1);
    EXPECT_TRUE(enabled());
}

TEST_F(ExportClipsTest, AMatchThatNamesNoVideoIsAskedNothingAndItsClipsArePassedOver) {
    // Starts from a single clip of the test video at 0–1 s, in match 10.
    std::string xml = ClipsOfTheTestVideo(SituationXml(20, 0, 1));
    const std::string friendly =
        "<Match Id=\"60\" Rel=\"Matches\" DateTime=\"06-08-2006 15:30:00\" Name=\"Friendly\" "
        "VideoFilename=\"\"><Team Id=\"61\" Rel=\"HomeTeam\">Hawks</Team><Team Id=\"62\" "
        "Rel=\"GuestTeam\">Owls</Team><Situation Id=\"70\" Rel=\"Situations\" TeamId=\"61\" "
        "StartingTime=\"30-12-1899 00:00:01\" EndingTime=\"30-12-1899 00:00:02\">Attack"
        "</Situation></Match>";
    // rfind locates the root's closing tag, so the second match lands inside the root element,
    // after the first match.
    xml.insert(xml.rfind("</MatchStatFile>"), friendly);
    const std::string path = m_dir.File("clips.vmi");
    testsupport::WriteFile(path, xml);
    m_viewer = Start({Q(path)});
    QDir().mkpath(OutFolder());
    TMediaIndexForm* form = m_viewer->Form();
    // Opening asked nothing, and both matches' clips are listed.
    EXPECT_TRUE(questions->Prompts().empty());
    TQueryResultIndex* list = form->QueryFrame()->QueryResultIndex();
    ASSERT_EQ(list->RowCount(), 2);

    // Playing its clip passes over it, and the status bar says why.
    int row = 0;
    // Column 1 holds the match name. The loop stops at the row belonging to the match with no
    // video.
    while (list->Text(row, 1) != "Friendly") {
        ++row;
    }
    form->GetMediaView()->GetController()->PlayClip(row);
    // The status bar message has no closing full stop when a clip is played. The export message
    // further on has one.
    EXPECT_EQ(form->StatusBar()->currentMessage(), "No video for match Friendly");
    form->GetMediaView()->GetController()->Stop();

    // Export leaves it out with the same words, in the status bar and the report.
    questions->ChooseFile(Out(QStringLiteral("reel.webm")));
    questions->Answer(TQuestionAnswer::Ok);
    Export();
    EXPECT_EQ(form->StatusBar()->currentMessage(), "No video for match Friendly.");
    ASSERT_TRUE(mediatest::WaitUntil([&] { return questions->Prompts().size() == 2; }, 120'000));
    // One clip was exported, so the report uses the singular "clip".
    EXPECT_TRUE(questions->Prompts()[1].text.contains("Exported 1 clip to"))
        << questions->Prompts()[1].text.toStdString();
    EXPECT_TRUE(questions->Prompts()[1].text.contains("No video for match Friendly."))
        << questions->Prompts()[1].text.toStdString();
}

TEST_F(ExportClipsTest, CancelInTheProgressDialogLeavesNoFileBehind) {
    // A minute of reel: long enough to be cancelled half way.
    std::string situations;
    // Twenty clips of 0–3 s each make a 60 s reel.
    for (int i = 0; i < 20; ++i) {
        situations += SituationXml(20 + i, 0, 3);
    }
    TMediaIndexForm* form = Open(situations);
    questions->ChooseFile(Out(QStringLiteral("reel.webm")));
    Export();
    QProgressDialog* progress = form->ReelExport()->Progress();
    ASSERT_NE(progress, nullptr);
    // Waiting for the first progress step ensures the render has really started before cancelling.
    ASSERT_TRUE(mediatest::WaitUntil([&] { return progress->value() >= 1; }));
    // At that point only the temporary output file exists.
    EXPECT_EQ(OutFiles().size(), 1) << OutFiles().join(' ').toStdString(); // the temporary file

    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Processing events lets the cancel be handled before the state is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->ReelExport()->IsRunning());
    EXPECT_EQ(form->ReelExport()->Progress(), nullptr);
    // After the cancel, neither the temporary file nor the chosen reel file is left behind.
    EXPECT_EQ(OutFiles(), QStringList());
    EXPECT_EQ(questions->Prompts().size(), 1u); // the save dialog; a cancel needs no message
}

// File, Import Codes and Export Codes on a document of clips of the test video.
TEST_F(ExportClipsTest, CodesComeInAsOneUndoableEditAndTheListGoesOutAsAnEditList) {
    TMediaIndexForm* form = Open(SituationXml(20, 0, 1) + SituationXml(30, 1, 2));
    TQueryResultIndex* list = form->QueryFrame()->QueryResultIndex();
    IRepositoryController* repository = form->GetController()->GetRepositoryController();
    // The undo stack is taken from the repository controller, which is where the import is
    // expected to push its single command.
    QUndoStack* stack = repository->GetUndoStack();
    TMatchStatFile* document = repository->GetDocument();
    TCodeExchange* codes = form->CodeExchange();
    ASSERT_NE(codes, nullptr);
    const auto run = [form](const char* action) { Trigger(*form, action); };
    // The same code file is imported twice, first into the existing match and then into a new one.
    const QString edits = Q(testsupport::DataPath("codes/sportscode-tolerant.xml"));
    ASSERT_EQ(list->RowCount(), 2);

    // Into the current clip's match, whose 4 s video cuts off what lies past its end.
    questions->ChooseFile(edits);
    questions->Answer(TQuestionAnswer::Ok);
    // runTargetDialog stands in for running the target dialog: it receives the dialog and returns
    // its result code. Match 0 is expected here, which is the current clip's match.
    codes->runTargetDialog = [](TDlgImportCodes& dialog) {
        EXPECT_EQ(dialog.Match(), 0);
        return static_cast<int>(QDialog::Accepted);
    };
    run("FileImportCodes");
    // The prompts so far are the open-file dialog and then the import report.
    ASSERT_EQ(questions->Prompts().size(), 2u);
    const TUserPrompt& refused = questions->Prompts()[1];
    EXPECT_EQ(refused.kind, TQuestionKind::Warning);
    // Every instance in the code file is refused against match 10, because its 4 s video ends
    // before the instances start, so the list keeps its two rows.
    EXPECT_TRUE(refused.text.startsWith("Added 0 situations")) << refused.text.toStdString();
    EXPECT_TRUE(refused.text.contains("Instance 1: The clip starts after the end of its video."))
        << refused.text.toStdString();
    EXPECT_EQ(list->RowCount(), 2);

    // Into a new match from the match dialog: the match and its situations are one edit.
    questions->ChooseFile(edits);
    questions->Answer(TQuestionAnswer::Ok);
    codes->runTargetDialog = [](TDlgImportCodes& dialog) {
        // SetMatch(-1) chooses a new match, which makes the import run the match dialog next.
        dialog.SetMatch(-1);
        return static_cast<int>(QDialog::Accepted);
    };
    // The match dialog is answered with the two team names and a video file name, then accepted.
    codes->runMatchDialog = [](TDlgMatch& dialog) {
        TMatchFacts facts;
        facts.home = "Lions";
        facts.guest = "Tigers";
        facts.videoFilename = "absent.mp4";
        dialog.SetFacts(facts);
        return static_cast<int>(QDialog::Accepted);
    };
    const int before = stack->count();
    run("FileImportCodes");
    const TUserPrompt& added = questions->Prompts().back();
    EXPECT_TRUE(added.text.startsWith("Added 2 situations from \"sportscode-tolerant.xml\" to the "
                                      "match \"Lions - Tigers\"."))
        << added.text.toStdString();
    EXPECT_TRUE(added.text.contains("5 could not be used")) << added.text.toStdString();
    // The new match and its situations form a single command on the stack, so one undo removes
    // both.
    EXPECT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->undoText(), "Import Codes from \"sportscode-tolerant.xml\"");
    EXPECT_EQ(document->Matches().Count(), 2);
    EXPECT_EQ(list->RowCount(), 4);
    // Undoing removes the new match; the list drops back from 4 rows to the original 2.
    stack->undo();
    EXPECT_EQ(document->Matches().Count(), 1);
    EXPECT_EQ(list->RowCount(), 2);
    stack->redo();
    EXPECT_EQ(list->RowCount(), 4);

    // Out: the four clips of the list, in its order, as an edit list.
    questions->ChooseFile(Out(QStringLiteral("codes.xml")));
    questions->Answer(TQuestionAnswer::Ok);
    run("FileExportCodes");
    const TUserPrompt& exported = questions->Prompts().back();
    // The export report counts the clips written and quotes the full output path.
    EXPECT_EQ(exported.text, "Exported 4 clips to \"" + Out(QStringLiteral("codes.xml")) + "\".");
    const QString xml = Q(testsupport::ReadFile(Out(QStringLiteral("codes.xml")).toStdString()));
    // One instance is written per listed clip, four in all.
    EXPECT_EQ(xml.count(QStringLiteral("<instance>")), 4);
    // Every instance carries a group named Match, so the four instances, drawn from two matches,
    // give four such groups.
    EXPECT_EQ(xml.count(QStringLiteral("<group>Match</group>")), 4); // two matches
    EXPECT_EQ(questions->Pending(), 0u);
}

TEST_F(ExportClipsTest, ACancelledSaveDialogDoesNothingAndAFileThatCannotBeWrittenIsExplained) {
    TMediaIndexForm* form = Open(SituationXml(20, 0, 1));
    // The save dialog is cancelled, so the only prompt is the dialog itself and no render starts.
    questions->CancelDialog();
    Export();
    EXPECT_EQ(questions->Prompts().size(), 1u);
    EXPECT_FALSE(form->ReelExport()->IsRunning());
    EXPECT_EQ(form->ReelExport()->Progress(), nullptr);

    struct TCase {
        QString output;
        const char* says;
    };
    // An unsupported extension is refused with a message naming the allowed ones. A folder that
    // does not exist is explained with the system's own error text.
    const TCase cases[] = {
        {Out(QStringLiteral("reel.avi")), ".webm or .mp4"},
        {Out(QStringLiteral("missing/reel.webm")), "No such file or directory"},
    };
    for (const TCase& each : cases) {
        questions->ChooseFile(each.output);
        questions->Answer(TQuestionAnswer::Ok);
        Export();
        const TUserPrompt& message = questions->Prompts().back();
        EXPECT_EQ(message.kind, TQuestionKind::Warning) << each.says;
        EXPECT_TRUE(message.text.contains(each.says)) << message.text.toStdString();
        EXPECT_FALSE(form->ReelExport()->IsRunning());
    }
    EXPECT_EQ(questions->Pending(), 0u);
    // Neither refused case left any file in the output folder.
    EXPECT_EQ(OutFiles(), QStringList());
}

TEST_F(MediaIndexViewerTest, TheAdministratorHidesTheGraphPageBeforeTheWindowShows) {
    // The administrator file is written before the viewer starts, so the setting is already in
    // place when the window is built. The fixture's destructor removes this file afterwards.
    ASSERT_TRUE(TSettingsFile(TSettingsFile::AdminFileName(),
                              "Software\\Velmora\\Clipwise\\Repository\\Query")
                    .Write("HideGraphViewDefault", 1));
    auto viewer = Start({});
    EXPECT_FALSE(viewer->Form()->Action("ViewGraph")->isVisible());
    EXPECT_TRUE(viewer->Form()->Action("ViewStatistics")->isVisible());
}

TEST_F(MediaIndexViewerTest, AMediaIndexDroppedOnTheWindowOpensAndOtherFilesAreRefused) {
    auto viewer = Start({});
    TMediaIndexForm* form = viewer->Form();
    form->show();
    // The QMimeData lives on the stack for the whole lambda, so it outlives both the enter event
    // and the drop event. A refused enter event returns false without sending the drop.
    auto drop = [form](const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Q(path))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(form, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form, &dropped);
        return true;
    };
    const std::string video = testsupport::DataPath("media/bits.mp4");
    // A video file is refused at drag-enter, so the window stays on a new document.
    EXPECT_FALSE(drop(video));
    EXPECT_EQ(form->GetTitle(), "New Document");
    EXPECT_TRUE(drop(indexPath));
    EXPECT_EQ(form->GetTitle(), Q(indexPath));
    EXPECT_TRUE(questions->Prompts().empty());
}

TEST_F(MediaIndexViewerTest, WithoutAMediaBackendTheProgramSaysWhatToInstallAndEnds) {
    // Points the media backend variable at a name that does not exist, so no backend can load.
    qputenv("QT_MEDIA_BACKEND", "none-such");
    questions->Answer(TQuestionAnswer::Ok);
    const int status = RunMediaIndexViewer(questions);
    // Unset again before any check that could end the test, so the later tests get the default
    // backend.
    qunsetenv("QT_MEDIA_BACKEND");
    EXPECT_EQ(status, 1);
    ASSERT_EQ(questions->Prompts().size(), 1u);
    EXPECT_TRUE(questions->Prompts()[0].text.contains("gstreamer", Qt::CaseInsensitive))
        << questions->Prompts()[0].text.toStdString();
}

TEST_F(MediaIndexViewerTest, EveryWayOfLeavingAModifiedDocumentAsksAndCancelKeepsEverything) {
    auto viewer = Start({Q("-O" + indexPath)});
    TMediaIndexForm* form = viewer->Form();
    form->show();
    IRepositoryController* repository = form->GetController()->GetRepositoryController();
    TMatchStatFile* document = repository->GetDocument();
    TPresentation& best = *document->Presentations().Items(0);
    // The rename runs as one undoable edit. From then on the document counts as modified against
    // its loaded state.
    TDocumentEdit::Perform(
        *repository->GetUndoStack(), QStringLiteral("Rename \"Best\""),
        [&](TEditSteps& steps) { steps.Change(best, [&] { best.SetText("Top"); }); });
    form->UpdateActions();
    // A trailing "*" in the title marks unsaved changes.
    const QString title = "Velmora Clipwise - " + Q(indexPath) + "*";
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(form->Action("EditUndo")->text(), "&Undo Rename \"Best\"");
    EXPECT_TRUE(form->Action("FileSave")->isEnabled());

    QMenu* reopen = form->Action("FileReopen")->menu();
    // Six ways of leaving the document, each run once with a Cancel queued before it. Every one
    // must ask the same question and must leave the window, the document and the edit untouched.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"close the window", [&] { form->close(); }},
        {"File, Exit", [&] { form->Action("FileExit")->trigger(); }},
        {"File, New", [&] { form->Action("FileNew")->trigger(); }},
        {"File, Open", [&] { form->Action("FileOpen")->trigger(); }},
        {"File, Reopen", [&] { reopen->actions().first()->trigger(); }},
        {"drop", [&] { form->OpenDroppedFile(Q(indexPath)); }},
    };
    ASSERT_NE(reopen, nullptr);
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        const std::size_t asked = questions->Prompts().size();
        // The Cancel is queued before each way of leaving, so the save question meets it at once.
        questions->Answer(TQuestionAnswer::Cancel);
        leave();
        ASSERT_EQ(questions->Prompts().size(), asked + 1);
        EXPECT_EQ(questions->Prompts().back().text, "Save changes to the open document?");
        EXPECT_EQ(questions->Prompts().back().buttons, TQuestionButtons::YesNoCancel);
        EXPECT_TRUE(form->isVisible());
        // The repository still holds the same document object, so nothing was reloaded or
        // replaced.
        EXPECT_EQ(repository->GetDocument(), document);
        EXPECT_EQ(best.Text(), "Top");
        form->UpdateActions();
        EXPECT_EQ(form->windowTitle(), title);
    }
    EXPECT_EQ(questions->Pending(), 0u);

    // Undone back to the loaded state there is nothing to ask about.
    form->Action("EditUndo")->trigger();
    form->UpdateActions();
    EXPECT_EQ(form->windowTitle(), "Velmora Clipwise - " + Q(indexPath));
    EXPECT_FALSE(form->Action("EditUndo")->isEnabled());
    EXPECT_EQ(form->Action("EditRedo")->text(), "&Redo Rename \"Best\"");
    const std::size_t asked = questions->Prompts().size();
    // close returns true without a new prompt, which shows no save question was asked.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(questions->Prompts().size(), asked);
}

TEST_F(MediaIndexViewerTest, TheCurrentClipGoesToAPresentationFromThePopupMenuAndUndoTakesItOut) {
    auto viewer = Start({Q("-O" + indexPath)});
    TMediaIndexForm* form = viewer->Form();
    form->show();
    form->UpdateActions();
    QAction* add = form->Action("AddClipToPresentation");
    EXPECT_TRUE(add->isVisible());
    EXPECT_EQ(add->text(), "&Add Clip to Presentation");

    TQueryResultIndex* clips = form->QueryFrame()->QueryResultIndex();
    // Makes row 0 current so the add action has a clip to work on.
    clips->setCurrentIndex(clips->model()->index(0, 0));
    TSituation* situation = clips->SelectedSituation();
    ASSERT_NE(situation, nullptr);
    form->UpdateActions();
    ASSERT_TRUE(add->isEnabled());
    QMenu* popup = form->findChild<QMenu*>("ClipPopupMenu");
    ASSERT_NE(popup, nullptr);
    // One presentation: nothing to choose, the item adds at once.
    EXPECT_EQ(add->menu<QMenu*>(), nullptr);
    // The popup menu's first entry is the add action.
    popup->actions().first()->trigger();

    TPresentation& best = *viewer->Form()->GetController()->GetDocument()->Presentations().Items(0);
    // The fixture's "Best" starts with one scene, and the new clip is appended after it.
    ASSERT_EQ(best.Scenes().Count(), 2);
    EXPECT_EQ(best.Scenes().Items(1)->Situation(), situation);
    form->UpdateActions();
    EXPECT_EQ(form->Action("EditUndo")->text(), "&Undo Add Clip to \"Best\"");
    // The "*" shows the added clip counts as an unsaved change, and the undo that follows clears
    // it.
    EXPECT_TRUE(form->windowTitle().endsWith("*"));
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(best.Scenes().Count(), 1);
    form->UpdateActions();
    EXPECT_FALSE(form->windowTitle().endsWith("*"));
}

TEST_F(MediaIndexViewerTest, WithSeveralPresentationsASubmenuOffersThemMostRecentlyUsedFirst) {
    auto viewer = Start({Q("-O" + indexPath)});
    TMediaIndexForm* form = viewer->Form();
    form->show();
    IRepositoryController* repository = form->GetController()->GetRepositoryController();
    const std::shared_ptr<IPresentationAgent> presentations = repository->GetPresentationAgent();
    TMatchStatFile& document = *repository->GetDocument();
    // "Best" comes first in the document; "Set pieces", added to last, comes first in the menu.
    ASSERT_EQ(presentations->NewPresentation("Set pieces", ""), 2);
    // Adding to "Set pieces" makes it the most recently used presentation.
    presentations->AddClips(2, {dynamic_cast<TSituation*>(document.FindById("30"))});
    QUndoStack* stack = repository->GetUndoStack();
    // The command count is recorded here, before the clip is added through the menu, to check that
    // the menu adds exactly one command.
    const int edits = stack->count();

    TQueryResultIndex* clips = form->QueryFrame()->QueryResultIndex();
    clips->setCurrentIndex(clips->model()->index(0, 0));
    TSituation* situation = clips->SelectedSituation();
    ASSERT_NE(situation, nullptr);
    form->UpdateActions();
    QAction* add = form->Action("AddClipToPresentation");
    EXPECT_EQ(add->text(), "&Add Clip to Presentation");
    ASSERT_TRUE(add->isEnabled());

    // The clip list's popup menu, as a right-click opens it, then its submenu.
    QMenu* popup = form->findChild<QMenu*>("ClipPopupMenu");
    ASSERT_NE(popup, nullptr);
    // Emitting the context menu signal at the current row's centre opens the popup the way a
    // right-click does.
    emit clips->customContextMenuRequested(clips->visualRect(clips->currentIndex()).center());
    ASSERT_TRUE(popup->isVisible());
    QMenu* submenu = add->menu<QMenu*>();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(popup->actions().first(), add);
    // Pops the submenu up, reads its entries in order, then hides it again, so the order checked
    // is the order a user would see.
    auto shown = [&] {
        submenu->popup(popup->geometry().topRight());
        QStringList names;
        for (const QAction* item : submenu->actions()) {
            names << item->text();
        }
        submenu->hide();
        return names;
    };
    EXPECT_EQ(shown(), (QStringList{"Set pieces", "Best"}));
    popup->hide();

    // Choosing "Best" adds the current clip there, as one command, and puts it first.
    TPresentation& best = *document.Presentations().Items(0);
    TPresentation& setPieces = *document.Presentations().Items(1);
    submenu->popup(popup->geometry().topRight());
    // Entry 1 is "Best", because "Set pieces" is listed first at this point.
    submenu->actions().at(1)->trigger();
    submenu->hide();
    ASSERT_EQ(best.Scenes().Count(), 2);
    EXPECT_EQ(best.Scenes().Items(1)->Situation(), situation);
    EXPECT_EQ(setPieces.Scenes().Count(), 1);
    EXPECT_EQ(stack->count(), edits + 1);
    // After the add, "Best" has become the most recently used presentation and moves to the front.
    EXPECT_EQ(shown(), (QStringList{"Best", "Set pieces"}));

    form->UpdateActions();
    EXPECT_EQ(form->Action("EditUndo")->text(), "&Undo Add Clip to \"Best\"");
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(best.Scenes().Count(), 1);
    EXPECT_EQ(setPieces.Scenes().Count(), 1);

    // Back to one presentation: the action adds directly again.
    for (int undo = 0; undo < 2; ++undo) {
        form->UpdateActions();
        form->Action("EditUndo")->trigger();
    }
    ASSERT_EQ(presentations->GetPresentationCount(), 1);
    form->UpdateActions();
    EXPECT_EQ(add->menu<QMenu*>(), nullptr);
}

TEST_F(MediaIndexViewerTest, AClipRowDraggedOntoAPresentationIsAddedToIt) {
    auto viewer = Start({Q("-O" + indexPath)});
    TMediaIndexForm* form = viewer->Form();
    TQueryResultIndex* clips = form->QueryFrame()->QueryResultIndex();
    const QModelIndex row = clips->model()->index(2, 0);
    ASSERT_TRUE(clips->model()->flags(row) & Qt::ItemIsDragEnabled);
    // The clip model turns row 2 into drag data; the unique_ptr releases that data after the drop.
    std::unique_ptr<QMimeData> dragged(clips->model()->mimeData({row}));
    QAbstractItemModel* presentations = form->PresentationPane()->PresentationModel();
    // A row and column of -1 with a valid parent index mean the drop lands on presentation 0
    // itself rather than between rows.
    ASSERT_TRUE(presentations->dropMimeData(dragged.get(), Qt::CopyAction, -1, -1,
                                            presentations->index(0, 0)));
    TPresentation& best = *form->GetController()->GetDocument()->Presentations().Items(0);
    ASSERT_EQ(best.Scenes().Count(), 2);
    // The dropped clip becomes the second scene, pointing at the same situation as row 2 of the
    // list.
    EXPECT_EQ(best.Scenes().Items(1)->Situation(),
              static_cast<TClipListModel*>(clips->model())->Situation(2));
}

TEST_F(MediaIndexViewerTest, ATagOnTheCodePageShowsAtOnceInTheClipListKeepingTheFilter) {
    auto viewer = Start({Q("-O" + indexPath)});
    TMediaIndexForm* form = viewer->Form();
    form->show();
    IRepositoryController* repository = form->GetController()->GetRepositoryController();
    ASSERT_NE(repository->GetMatchAgent(), nullptr);
    std::shared_ptr<IQueryDefinitionModel> definition =
        form->QueryFrame()->GeneralProperties()->GetDefinitionModel();
    // Filters the list to attacks before tagging, so the check below shows the filter survives the
    // new clip.
    definition->ToggleValue("Clip Type", "Attack");
    TQueryResultIndex* clips = form->QueryFrame()->QueryResultIndex();
    const int attacks = clips->RowCount();
    ASSERT_GT(attacks, 0);

    // Made when first shown, with the matches of the document opened before.
    EXPECT_EQ(form->CodePage(), nullptr);
    form->Action("ViewCode")->trigger();
    ASSERT_NE(form->CodePage(), nullptr);
    EXPECT_TRUE(form->CodePage()->isVisible());
    form->CodePage()->PressCode("Attack", false);
    // The definition model is read again after the tag, so the check runs on the model the frame
    // holds now.
    definition = form->QueryFrame()->GeneralProperties()->GetDefinitionModel();
    EXPECT_TRUE(definition->IsValueSelected("Clip Type", "Attack"));
    // The tagged Attack appears at once as one more row that still passes the filter.
    EXPECT_EQ(clips->RowCount(), attacks + 1);
    // Undoing the tag removes that row again.
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(clips->RowCount(), attacks);
    // Back on the Clips page, the clips play again.
    form->Action("ViewClips")->trigger();
    EXPECT_EQ(form->QueryFrame()->MediaDisplay()->GetController()->GetMode(), 1);
}

TEST(WithOpenSwitch, APlainPathOfAnExistingFileGainsTheSwitch) {
    testsupport::TTempDir dir;
    const QString file = Q(dir.File("a.vmi"));
    testsupport::WriteFile(dir.File("a.vmi"), "x");
    const QString program = QStringLiteral("clipwise");
    // A plain path of an existing file gains "-O" as a prefix. A path that already carries "-o" is
    // left as it is.
    EXPECT_EQ(WithOpenSwitch({program, file}), (QStringList{program, "-O" + file}));
    EXPECT_EQ(WithOpenSwitch({program, "-o" + file}), (QStringList{program, "-o" + file}));
    // A path that does not exist, a folder, or no argument at all leave the list unchanged.
    EXPECT_EQ(WithOpenSwitch({program, file + "x"}), (QStringList{program, file + "x"}));
    EXPECT_EQ(WithOpenSwitch({program, Q(dir.Path())}), (QStringList{program, Q(dir.Path())}));
    EXPECT_EQ(WithOpenSwitch({program}), QStringList{program});
}

} // namespace
