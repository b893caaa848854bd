// The main window on its own: the enabling and checking of its actions while playback plays,
// pauses and stops, on each page; the keys; the title; the pages hidden by the administrator;
// the window state; the clipboard.

#include "FrmMediaIndex.h"
#include "IdleMediaController.h"
#include "MediaDisplay.h"
#include "MediaStatusBar.h"
#include "QueryFrame.h"
#include "QueryResultIndex.h"
#include "SettingsFile.h"
#include "TestSupport.h"
#include "VelUtils.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives TMediaIndexForm directly. MakeForm hands its media view a TPlaybackDouble, so action
// states, keys and accessible toggles can be checked against a known playback state and a log of
// the commands the window sends. The fixture points user settings at a file in a temporary
// directory and deletes the administrator settings file after each test, so values written by
// SetAdmin never reach the next test. Playback-dependent action states change only when
// UpdateActions runs, so tests call it before reading or triggering actions. kQueryKey is the
// settings key that the window state and the administrator's hidden pages are read from and
// written to.
const QString kQueryKey = QStringLiteral("Software\\Velmora\\Clipwise\\Repository\\Query");

// Playback as a three-state machine; what the window asks follows the state, what it
// commands is logged.
class TPlaybackDouble final : public TIdleMediaController {
public:
    // Every Is* and Can* answer is derived from this state, so a test can set state directly to
    // stage a scenario without calling Play or Pause.
    enum class TState { Stopped, Playing, Paused };
    TState state = TState::Stopped;
    bool mute = false;
    // Starts at 0.5, so the step test expects 0.25 after one decrease and 1.0 after two increases
    // from there.
    double windSpeed = 0.5;
    int volume = 0;
    // Records only commands: Play, Pause, Stop, mute changes, SetPosition and Next. Volume and
    // wind speed setters and all queries are left out, so an empty log means the window commanded
    // nothing.
    std::vector<std::string> log;

    void Play() override {
        log.push_back("Play");
        state = TState::Playing;
    }
    void Pause() override {
        log.push_back("Pause");
        state = TState::Paused;
    }
    void Stop() override {
        log.push_back("Stop");
        state = TState::Stopped;
    }
    bool IsPlaying() override { return state == TState::Playing; }
    bool IsPaused() override { return state == TState::Paused; }
    bool IsStopped() override { return state == TState::Stopped; }
    // Play is offered while stopped or paused and Pause only while playing. Stop, Next, Previous,
    // fast forward and rewind are offered in any state but Stopped.
    bool CanPlay() override { return state != TState::Playing; }
    bool CanPause() override { return state == TState::Playing; }
    bool CanStop() override { return state != TState::Stopped; }
    bool CanNext() override { return state != TState::Stopped; }
    bool CanPrevious() override { return state != TState::Stopped; }
    bool CanFastForward() override { return state != TState::Stopped; }
    bool CanRewind() override { return state != TState::Stopped; }
    void SetMute(bool on) override {
        log.push_back(on ? "Mute on" : "Mute off");
        mute = on;
    }
    bool GetMute() override { return mute; }
    void SetWindSpeed(double step) override { windSpeed = step; }
    double GetWindSpeed() override { return windSpeed; }
    void SetVolume(int v) override { volume = v; }
    int GetVolume() override { return volume; }
    // Positions are fractions of a day, so multiplying by 86400 gives whole seconds: 95.0/86400
    // logs "SetPosition 95".
    void SetPosition(double position) override {
        log.push_back("SetPosition " + std::to_string(std::lround(position * 86400)));
    }

    // Only logs and leaves the state as it is, so a press after Play shows up as "Play", "Next" in
    // order.
    void Next() override { log.push_back("Next"); }
};

class MediaIndexFormTest : public ::testing::Test {
protected:
    // m_dir is declared before m_user, so it already exists when its File names the user settings
    // file.
    MediaIndexFormTest() : m_user(m_dir.File("user.ini")) {}
    // Without this, a hidden page written by SetAdmin would stay hidden in every later test.
    ~MediaIndexFormTest() override { QFile::remove(TSettingsFile::AdminFileName()); }

    // In a void helper a failed ASSERT returns only from the helper, and the calling test goes on.
    void SetAdmin(const QString& name, int value) {
        ASSERT_TRUE(TSettingsFile(TSettingsFile::AdminFileName(), kQueryKey).Write(name, value));
    }

    // The controller is shared with the fixture, so a test can change playback->state and read the
    // log while the form holds it.
    std::unique_ptr<TMediaIndexForm> MakeForm() {
        auto form = std::make_unique<TMediaIndexForm>();
        form->GetMediaView()->SetController(playback);
        return form;
    }

    // What the update handlers say, action by action: "E" enabled, "C" checked.
    static std::string States(TMediaIndexForm& form, const std::vector<const char*>& names) {
        // Refreshing first makes the result follow the current playback state. For example,
        // {"VideoPlay", "VideoPause"} while playing gives "-C E- ".
        form.UpdateActions();
        std::string states;
        for (const char* name : names) {
            QAction* action = form.Action(QLatin1String(name));
            states += action->isEnabled() ? "E" : "-";
            states += action->isChecked() ? "C" : "-";
            states += " ";
        }
        return states;
    }

    testsupport::TTempDir m_dir;
    testsupport::TScopedUserSettings m_user;
    std::shared_ptr<TPlaybackDouble> playback = std::make_shared<TPlaybackDouble>();
};

TEST_F(MediaIndexFormTest, ActionsStartAsDeclaredAndFollowPlaybackWhenIdle) {
    TMediaIndexForm form;
    // No controller is set and UpdateActions has not run, so these are the states the actions were
    // declared with.
    for (const char* name :
         {"FileOpen", "VideoPlay", "VideoPause", "VideoStop", "VideoBackward", "VideoNext",
          "VideoRewind", "VideoFastForward", "ViewFullScreen", "EditCopyText", "EditCopyPicture"}) {
        EXPECT_FALSE(form.Action(QLatin1String(name))->isEnabled()) << name;
    }
    EXPECT_TRUE(form.Action("ViewClips")->isChecked());
    EXPECT_FALSE(form.Action("AddClipToPresentation")->isVisible());

    form.GetMediaView()->SetController(playback);
    form.QueryFrame()->ShowPage(TQueryFrame::kPageClips);
    const std::vector<const char*> names = {"VideoPlay",      "VideoPause",     "VideoStop",
                                            "VideoNext",      "ViewFullScreen", "EditCopyText",
                                            "EditCopyPicture"};
    struct TCase {
        TPlaybackDouble::TState state;
        std::string expected;
        bool timeBar;
    };
    // Columns follow names. The action of the current state is checked and disabled (Play while
    // playing, Pause while paused, Stop while stopped). Stop, Next and full screen are enabled
    // only while not stopped, copy text always, and copy picture only while paused.
    const TCase cases[] = {
        {TPlaybackDouble::TState::Stopped, "E- -- -C -- -- E- -- ", false},
        {TPlaybackDouble::TState::Playing, "-C E- E- E- E- E- -- ", true},
        {TPlaybackDouble::TState::Paused, "E- -C E- E- E- E- E- ", true},
    };
    for (const TCase& each : cases) {
        playback->state = each.state;
        EXPECT_EQ(States(form, names), each.expected) << static_cast<int>(each.state);
        EXPECT_EQ(form.TimeTrackBar()->isEnabled(), each.timeBar);
    }
    // FileOpen is disabled at construction and enabled by the first UpdateActions.
    EXPECT_TRUE(form.Action("FileOpen")->isEnabled());
}

TEST_F(MediaIndexFormTest, LeavingTheClipsPageWhilePlayingPausesAtTheNextIdleUpdate) {
    auto form = MakeForm();
    form->UpdateActions();
    form->Action("VideoPlay")->trigger();
    EXPECT_EQ(form->QueryFrame()->GetPage(), TQueryFrame::kPageClips);
    ASSERT_TRUE(playback->IsPlaying());

    // Switching to the filter page while playing does not pause at once.
    form->Action("ViewFilter")->trigger();
    EXPECT_TRUE(playback->IsPlaying()) << "only the idle update pauses";
    // States runs UpdateActions, and that is where the pause happens. Off the clips page both copy
    // actions are disabled.
    EXPECT_EQ(States(*form, {"ViewClips", "ViewFilter", "EditCopyText", "EditCopyPicture"}),
              "E- EC -- -- ");
    EXPECT_TRUE(playback->IsPaused());

    form->Action("ViewClips")->trigger();
    form->UpdateActions();
    EXPECT_TRUE(playback->IsPaused()) << "coming back does not resume";
    // Copy picture is enabled again because playback is still paused.
    EXPECT_EQ(States(*form, {"ViewStatistics", "ViewGraph", "EditCopyPicture"}), "E- E- E- ");
}

TEST_F(MediaIndexFormTest, KeysPlayPauseStopMuteAndStepTheVolume) {
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    form->UpdateActions();

    // Return plays and keypad Enter pauses. The same controller handles both, so which key acted
    // shows in the resulting state.
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_TRUE(playback->IsPlaying());
    QTest::keyClick(form.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(playback->IsPaused());
    // Refreshes the action states after playing and pausing, before Period stops.
    form->UpdateActions();
    QTest::keyClick(form.get(), Qt::Key_Period);
    EXPECT_TRUE(playback->IsStopped());

    // F8 mutes and does not copy the note.
    QGuiApplication::clipboard()->setText("before");
    form->QueryFrame()->Note()->setPlainText("the note");
    QTest::keyClick(form.get(), Qt::Key_F8);
    EXPECT_TRUE(playback->mute);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    // Each F10 raises the volume by 100 and each F9 lowers it by 100, on the slider and the
    // controller alike. Two F9 presses from volume + 100 end at volume - 100.
    const int volume = form->VolumeTrackBar()->value();
    QTest::keyClick(form.get(), Qt::Key_F10);
    EXPECT_EQ(form->VolumeTrackBar()->value(), volume + 100);
    EXPECT_EQ(playback->volume, volume + 100);
    QTest::keyClick(form.get(), Qt::Key_F9);
    QTest::keyClick(form.get(), Qt::Key_F9);
    EXPECT_EQ(playback->volume, volume - 100);

    // The track bars hand the keyboard on to the clip list.
    form->TimeTrackBar()->setFocus();
    EXPECT_EQ(QApplication::focusWidget(),
              static_cast<QWidget*>(form->QueryFrame()->QueryResultIndex()));

    form->Action("VideoStepDecrease")->trigger();
    EXPECT_DOUBLE_EQ(playback->windSpeed, 0.25);
    form->Action("VideoStepIncrease")->trigger();
    form->Action("VideoStepIncrease")->trigger();
    EXPECT_DOUBLE_EQ(playback->windSpeed, 1.0);
}

TEST_F(MediaIndexFormTest, EnterAndPeriodInACategorySelectorAreTyping) {
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->QueryFrame()->ShowPage(TQueryFrame::kPageTable);
    // On the table page the first combo box found is the category selector.
    auto* selector = form->QueryFrame()->findChild<QComboBox*>();
    ASSERT_NE(selector, nullptr);
    selector->setFocus();
    QTest::keyClick(selector, Qt::Key_Return);
    QTest::keyClick(selector, Qt::Key_Period);
    // An empty log shows that neither key reached Play or Stop while the selector had focus.
    EXPECT_TRUE(playback->log.empty());
}

TEST_F(MediaIndexFormTest, TimeTrackBarFollowsThePlayerWithoutSeekingAndSeeksWhenMoved) {
    auto form = MakeForm();
    // Position and length are fractions of a day. 30/86400 and 5400/86400 become value 30 and
    // maximum 5400, in seconds.
    form->TimeChanged(30.0 / 86400, 5400.0 / 86400);
    EXPECT_EQ(form->TimeTrackBar()->maximum(), 5400);
    EXPECT_EQ(form->TimeTrackBar()->value(), 30);
    // Following the player must not echo back as a seek.
    EXPECT_TRUE(playback->log.empty());
    // A user move, by contrast, issues exactly one SetPosition in seconds.
    form->TimeTrackBar()->setValue(95);
    EXPECT_EQ(playback->log, std::vector<std::string>{"SetPosition 95"});
}

TEST_F(MediaIndexFormTest, TitleIsTheProductAndTheDocumentName) {
    TMediaIndexForm form;
    form.SetTitle("New Document");
    // The title is the product prefix, " - " and the document name, while GetTitle returns the
    // name alone.
    EXPECT_EQ(form.windowTitle(), "Velmora Clipwise - New Document");
    EXPECT_EQ(form.GetTitle(), "New Document");
    form.SetTitle("");
    // An empty name still keeps the separator.
    EXPECT_EQ(form.windowTitle(), "Velmora Clipwise - ");
}

TEST_F(MediaIndexFormTest, HideGraphViewDefaultOneHidesTheGraphButtonItsDividerAndItsItem) {
    struct TCase {
        int value;
        bool shown;
    };
    // Only value 1 hides the page; 2 and 0 both leave it shown.
    for (const TCase& each : {TCase{1, false}, TCase{2, true}, TCase{0, true}}) {
        SetAdmin("HideGraphViewDefault", each.value);
        TMediaIndexForm form;
        form.ApplyHiddenViews();
        EXPECT_EQ(form.Action("ViewGraph")->isVisible(), each.shown) << each.value;
        QToolBar* pages = form.PageToolBar();
        int separators = 0;
        for (QAction* action : pages->actions()) {
            separators += action->isSeparator() && action->isVisible();
        }
        EXPECT_EQ(separators, each.shown ? 4 : 3) << each.value; // five pages, the Code page last
        // The last visible item of the bar is a button, never a divider.
        QAction* last = nullptr;
        // Overwritten on each visible action, so it ends as the last one shown.
        for (QAction* action : pages->actions()) {
            if (action->isVisible()) {
                last = action;
            }
        }
        ASSERT_NE(last, nullptr);
        EXPECT_FALSE(last->isSeparator());
    }
}

TEST_F(MediaIndexFormTest, WindowStateIsWrittenAtDestructionAndReadAtCreation) {
    QScreen* screen = QGuiApplication::primaryScreen();
    {
        TMediaIndexForm first;
        // With no stored state the window opens at 800 by 600, centered on the primary screen's
        // available area.
        EXPECT_EQ(first.size(), QSize(800, 600));
        EXPECT_EQ(first.geometry().center(), screen->availableGeometry().center());
        first.show();
        first.setGeometry(40, 50, 700, 500);
    }
    // Destruction wrote the state: 0 after a normal window here, and 2 after the maximized one
    // below.
    EXPECT_EQ(RegistryGet(kQueryKey, "WindowState", -1), 0);
    EXPECT_EQ(RegistryGet(kQueryKey, "Width", 0), 700);
    {
        TMediaIndexForm later;
        // Geometry is restored at construction, before ShowAsStored, which applies only the stored
        // maximized state.
        EXPECT_EQ(later.geometry(), QRect(40, 50, 700, 500));
        later.ShowAsStored();
        EXPECT_FALSE(later.isMaximized());
        later.showMaximized();
    }
    EXPECT_EQ(RegistryGet(kQueryKey, "WindowState", -1), 2);
    {
        TMediaIndexForm maximized;
        maximized.ShowAsStored();
        EXPECT_TRUE(maximized.isMaximized());
    }
    // Stored minimized, or somewhere no screen shows: it opens normal, on the screen.
    RegistryPut(kQueryKey, "WindowState", 1);
    // A left edge of 50000 puts the stored window outside the available area.
    RegistryPut(kQueryKey, "Left", 50000);
    {
        TMediaIndexForm minimized;
        minimized.ShowAsStored();
        EXPECT_FALSE(minimized.isMinimized());
        EXPECT_TRUE(screen->availableGeometry().intersects(minimized.geometry()));
    }
}

TEST_F(MediaIndexFormTest, CopyPictureKeepsTheClipboardWithoutAFrameAndCopyNoteCopiesTheNote) {
    auto form = MakeForm();
    QGuiApplication::clipboard()->setText("kept");
    // No UpdateActions runs here, so the copy actions are still disabled as declared and must be
    // enabled by hand before trigger has an effect.
    form->Action("EditCopyPicture")->setEnabled(true);
    form->Action("EditCopyPicture")->trigger();
    // With no frame to copy, the clipboard keeps its text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");

    form->QueryFrame()->Note()->setPlainText("Corner kick, header wide");
    form->Action("EditCopyText")->setEnabled(true);
    form->Action("EditCopyText")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Corner kick, header wide");
}

TEST_F(MediaIndexFormTest, HelpPaneShownAndHiddenTakesItsDividerAlong) {
    TMediaIndexForm form;
    form.show();
    form.HelpHidden();
    // Handle 1 is the divider between the first two panes; QSplitter never shows handle 0.
    EXPECT_FALSE(form.HelpSplitter()->handle(1)->isVisible());
    form.HelpShown();
    EXPECT_TRUE(form.HelpSplitter()->handle(1)->isVisible());
}

TEST_F(MediaIndexFormTest, ActionsCarryTheirHintsAndTheHintShowsInTheStatusBar) {
    TMediaIndexForm form;
    QAction* reopen = form.Action("FileReopen");
    EXPECT_EQ(reopen->toolTip(), "Reopen index");
    EXPECT_EQ(reopen->statusTip(), "Opens another index that was recently used");
    EXPECT_EQ(form.Action("VideoMute")->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F8)});
    EXPECT_EQ(form.Action("EditCopyText")->shortcuts(),
              QList<QKeySequence>{QKeySequence("Shift+Ctrl+N")});
    // Only direct child actions with both a tooltip and a name must carry a Category property; any
    // other action is skipped.
    for (QAction* action : form.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        if (action->toolTip().isEmpty() || action->objectName().isEmpty()) {
            continue;
        }
        EXPECT_FALSE(action->property("Category").isNull()) << action->objectName().toStdString();
    }
    form.show();
    QStatusTipEvent tip("Plays media");
    // A status tip event sent to the window shows in the status bar, and an empty one clears it.
    QApplication::sendEvent(&form, &tip);
    EXPECT_EQ(form.StatusBar()->currentMessage(), "Plays media");
    QStatusTipEvent none("");
    QApplication::sendEvent(&form, &none);
    EXPECT_EQ(form.StatusBar()->currentMessage(), "");
}

TEST_F(MediaIndexFormTest, PageButtonsToggledByAssistiveTechnologyDoWhatAClickDoes) {
    auto form = MakeForm();
    form->show();
    form->UpdateActions();
    QToolBar* bar = form->PageToolBar();
    struct TCase {
        const char* action;
        int page;
    };
    // The Clips button last: toggling the checked button keeps its page and its check.
    const TCase cases[] = {{"ViewFilter", TQueryFrame::kPageList},
                           {"ViewStatistics", TQueryFrame::kPageTable},
                           {"ViewGraph", TQueryFrame::kPageGraph},
                           {"ViewClips", TQueryFrame::kPageClips},
                           {"ViewClips", TQueryFrame::kPageClips}};
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.action);
        QAction* action = form->Action(QLatin1String(each.action));
        // Page actions appear on the bar as checkable buttons, and the accessible toggle is sent
        // to that button rather than to the action.
        auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(form->QueryFrame()->GetPage(), each.page);
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(button->isChecked());
        EXPECT_TRUE(accessible->state().checked);
        // The page buttons are exclusive: after each toggle only the button of the toggled action
        // reads as checked.
        for (QAction* other : {form->Action("ViewClips"), form->Action("ViewFilter"),
                               form->Action("ViewStatistics"), form->Action("ViewGraph")}) {
            EXPECT_EQ(bar->widgetForAction(other)->property("checked").toBool(), other == action)
                << other->objectName().toStdString();
        }
    }

    // The playback buttons too: Play toggled plays, Next pressed goes on.
    QToolBar* media = form->findChild<QToolBar*>("MediaToolBar");
    ASSERT_NE(media, nullptr);
    QAccessibleInterface* play =
        QAccessible::queryAccessibleInterface(media->widgetForAction(form->Action("VideoPlay")));
    // Play is checkable and answers to toggle, while Next is pressed. UpdateActions in between
    // enables Next, because CanNext is true once playback is no longer stopped.
    play->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(playback->IsPlaying());
    form->UpdateActions();
    QAccessibleInterface* next =
        QAccessible::queryAccessibleInterface(media->widgetForAction(form->Action("VideoNext")));
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(playback->log, (std::vector<std::string>{"Play", "Next"}));
}

// Whether a user acts on it: a control by its role, or anything that takes the focus.
bool IsControl(QAccessibleInterface* accessible) {
    switch (accessible->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::PageTabList:
    case QAccessible::Link:
        return true;
    // A role not listed still counts if it can take focus, so a focusable custom widget must also
    // carry a name.
    default:
        return accessible->state().focusable;
    }
}

// Every control below root, disabled ones too.
void CollectControls(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& controls) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // Null and invisible children are skipped together with everything below them.
        if (!child || child->state().invisible) {
            continue;
        }
        // A control's own children are still searched, so buttons inside a control container are
        // reached too.
        if (IsControl(child)) {
            controls.push_back(child);
        }
        // Item views expose their cells from the model; their tests look at them.
        if (!child->tableInterface()) {
            CollectControls(child, controls);
        }
    }
}

// Builds a failure message from the class name, object name and numeric role, or "(no object)"
// when no QObject backs the interface.
std::string Describe(QAccessibleInterface* control) {
    QObject* object = control->object();
    return (object ? object->metaObject()->className() + std::string(" ") +
                         object->objectName().toStdString()
                   : std::string("(no object)")) +
           " role " + std::to_string(control->role());
}

TEST_F(MediaIndexFormTest, EveryControlOfTheToolBarsAndPagesHasAnAccessibleNameAndRole) {
    auto form = MakeForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->UpdateActions();
    std::vector<QAccessibleInterface*> controls;
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
        // Each tool bar itself must carry an accessible name as well.
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        CollectControls(accessible, controls);
    }
    const std::size_t onToolBars = controls.size();
    // At least 20 controls across the tool bars, disabled ones included.
    EXPECT_GE(onToolBars, 20u);
    for (int page : {TQueryFrame::kPageClips, TQueryFrame::kPageList, TQueryFrame::kPageTable,
                     TQueryFrame::kPageGraph}) {
        // Each page is shown before it is collected, because controls on hidden pages are
        // invisible and would be skipped.
        form->QueryFrame()->ShowPage(page);
        CollectControls(QAccessible::queryAccessibleInterface(form->QueryFrame()), controls);
    }
    EXPECT_GT(controls.size(), onToolBars);
    for (QAccessibleInterface* control : controls) {
        // Trimming makes a name of only spaces fail too. NoRole and Client are both rejected, so
        // each control has to report a specific role.
        EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty()) << Describe(control);
        EXPECT_NE(control->role(), QAccessible::NoRole) << Describe(control);
        EXPECT_NE(control->role(), QAccessible::Client) << Describe(control);
    }
}

TEST(MediaIndexFile, OnlyVmiAndMchAreMediaIndexes) {
    EXPECT_TRUE(IsMediaIndexFile("/data/Cup.vmi"));
    // The extension match ignores case, so .MCH counts.
    EXPECT_TRUE(IsMediaIndexFile("/data/Cup.MCH"));
    EXPECT_FALSE(IsMediaIndexFile("/data/Cup.mp4"));
    // A bare file name "vmi" with no dot is not an index.
    EXPECT_FALSE(IsMediaIndexFile("/data/vmi"));
}

} // namespace
