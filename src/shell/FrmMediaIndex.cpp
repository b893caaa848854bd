/*
 * The program's main window. It puts the query frame and the help pane in a splitter, sets a
 * presentations pane beside the clip list, and adds a status bar, table-built named actions, menus
 * and two toolbars. Commands look up the query controller, its repository controller, the undo
 * stack and the media controller only when they run. SetController and SetUserQuestions come after
 * construction; the second creates code exchange, the match menu and reel export, and lets the
 * code page be built on first show. Whenever the event loop is about to wait, UpdateActions resets
 * every action's state. An application-wide event filter routes Enter, "." and slider focus.
 */
#include "FrmMediaIndex.h"

#include "AccessibleClick.h"
#include "ClipListModel.h"
#include "ClipwiseApplication.h"
#include "CodeExchange.h"
#include "DeferredImages.h"
#include "DocumentEdit.h"
#include "DrawnImages.h"
#include "FraCode.h"
#include "FraHelp.h"
#include "HistoryMenu.h"
#include "MatchMenu.h"
#include "MatchStatFile.h"
#include "MediaDisplay.h"
#include "MediaStatusBar.h"
#include "PresentationPane.h"
#include "QueryFrame.h"
#include "QueryResultIndex.h"
#include "ReelExport.h"
#include "ReelPlan.h"
#include "UntStatistics.h"
#include "VelRegistry.h"
#include "VelUtils.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The settings key for the window's state and bounds and the presentations pane's visibility and
// width; m_registry also reads it for the hidden-view options.
const QString kQueryKey = QStringLiteral("Software\\Velmora\\Clipwise\\Repository\\Query");
// The code buttons' keys, leads, lags and modes, per situation type.
const QString kCodeKey = QStringLiteral("Software\\Velmora\\Clipwise\\Code");
// Defaults for the stored position, used when a window state was stored but no Left or Top value
// was.
constexpr int kDesignLeft = 88;
constexpr int kDesignTop = 230;
// The media controller gives positions and lengths in days, while the time slider counts whole
// seconds.
constexpr int kSecondsPerDay = 86400;

// An image of the desktop's icon theme, else one that Qt's own style carries, so that no
// button is ever blank. The style's is made when first drawn.
QIcon Image(const char* themeName, QStyle::StandardPixmap fallback) {
    // The theme name is tried first. The fallback is only a standard pixmap handed in for when the
    // theme has no such image.
    return QIcon::fromTheme(QLatin1String(themeName), StandardImage(fallback));
}

QIcon Image(const char* themeName, TDrawnImage fallback) {
    return QIcon::fromTheme(QLatin1String(themeName), DrawnImage(fallback));
}

int Seconds(double days) {
    // Rounds to the nearest second: 0.5 days gives 43200, and 1/172800 of a day (half a second)
    // rounds up to 1.
    return static_cast<int>(std::lround(days * kSecondsPerDay));
}

// Widgets that take Enter and "." as typing rather than as playback commands.
bool TakesTyping(QObject* object) {
    // Line edits, combo boxes and spin boxes always count as typing; text and plain text edits
    // count only while they are editable.
    if (qobject_cast<QLineEdit*>(object) || qobject_cast<QComboBox*>(object) ||
        qobject_cast<QAbstractSpinBox*>(object)) {
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(object)) {
        return !edit->isReadOnly();
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object)) {
        return !edit->isReadOnly();
    }
    return false;
}

} // namespace

bool IsMediaIndexFile(const QString& path) {
    // Only the suffix is checked, without regard to case, so "Cup.VMI" and "a.mch" both pass. The
    // file itself is not opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("vmi") || suffix == QLatin1String("mch");
}

// One row of the action table. hint holds the tooltip and the status tip separated by '|', and
// category ends up as the action's "Category" property.
struct TMediaIndexForm::TActionEntry {
    const char* name;
    const char* caption;
    QList<QKeySequence> shortcuts;
    const char* hint;
    const char* category;
    QIcon image;
    bool checkable = false;
};

// The order of the setup calls matters. The client area comes first because later steps reach
// m_frame and the panes. Menus and toolbars look actions up by name, so they follow CreateActions.
// ReadWindowState runs after the toolbars exist.
TMediaIndexForm::TMediaIndexForm(QWidget* parent)
    : QMainWindow(parent), m_registry(std::make_unique<TVelRegistry>(1, kQueryKey)) {
    setObjectName(QStringLiteral("MediaIndexForm"));
    setMinimumSize(600, 450);
    setAcceptDrops(true);
    CreateClientArea();
    CreateActions();
    CreateMenus();
    CreateToolBars();
    SetTitle(QString());
    ReadWindowState();
    // The pane is shown unless a stored value of 0 says otherwise.
    m_presentationPane->setVisible(
        RegistryGet(kQueryKey, QStringLiteral("PresentationsVisible"), 1) != 0);
    const int paneWidth = RegistryGet(kQueryKey, QStringLiteral("PresentationsWidth"), 260);
    // The clip list gets what is left of the design width after the help pane and the
    // presentations pane. std::max keeps that share at zero or above when the stored pane width is
    // large.
    m_presentationsSplitter->setSizes(
        {std::max(0, DesignWidth - HelpWidth - paneWidth), paneWidth});

    // The filter is installed on the whole application, so eventFilter sees the key and focus
    // events of every widget, not only this window's own.
    qApp->installEventFilter(this);
    // Action states are refreshed each time the event loop is about to wait, that is after every
    // batch of events. When the thread has no dispatcher this step is skipped.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { RunCommand([this] { UpdateActions(); }); });
    }
}

TMediaIndexForm::~TMediaIndexForm() {
    // The filter comes off first, so that no event reaches the window while it is being torn down.
    qApp->removeEventFilter(this);
    RunCommand([this] {
        // isVisibleTo counts the pane as visible even while the window itself is hidden or
        // minimized, so the user's choice is stored rather than the window's state.
        RegistryPut(kQueryKey, QStringLiteral("PresentationsVisible"),
                    m_presentationPane->isVisibleTo(this) ? 1 : 0);
        RegistryPut(kQueryKey, QStringLiteral("PresentationsWidth"), m_presentationPane->width());
    });
    WriteWindowState();
}

// --- Layout ------------------------------------------------------------------------------

void TMediaIndexForm::CreateClientArea() {
    m_helpSplitter = new QSplitter(Qt::Horizontal, this);
    m_helpSplitter->setObjectName(QStringLiteral("HelpSplitter"));
    m_helpSplitter->setHandleWidth(3);
    // The query frame takes all the stretch and the help pane keeps its width. Neither side can be
    // dragged down to nothing.
    m_helpSplitter->setChildrenCollapsible(false);
    m_frame = new TQueryFrame(m_helpSplitter);
    m_frame->setObjectName(QStringLiteral("QueryFrame"));
    m_helpFrame = new THelpFrame(m_helpSplitter);
    m_helpSplitter->addWidget(m_frame);
    m_helpSplitter->addWidget(m_helpFrame);
    m_helpSplitter->setStretchFactor(0, 1);
    m_helpSplitter->setStretchFactor(1, 0);
    m_helpSplitter->setSizes({DesignWidth - HelpWidth, HelpWidth});
    // Handle 1 is the divider between the first and the second widget; HelpShown and HelpHidden
    // show and hide this same handle.
    m_helpSplitter->handle(1)->setAccessibleName(QStringLiteral("Help pane divider"));
    setCentralWidget(m_helpSplitter);

    m_statusBar = new TMediaStatusBar(this);
    setStatusBar(m_statusBar);

    // A click on the video toggles between playing and paused, through the same PlayPause as the
    // Enter key.
    m_frame->MediaDisplay()->OnClick = [this] { RunCommand([this] { PlayPause(); }); };

    m_presentationPane = new TPresentationPane;
    // The frame places the pane and returns the splitter it made, which the constructor sizes and
    // the destructor's stored width refers to.
    m_presentationsSplitter = m_frame->PlaceBesideClipList(m_presentationPane);
    m_presentationsSplitter->handle(1)->setAccessibleName(QStringLiteral("Presentations divider"));
    // Edits made in the pane pass their changes on to the query, so the statistics follow.
    m_presentationPane->OnEdited = [this] { RunCommand([this] { RefreshQuery(); }); };
    m_presentationPane->OnExport = [this](int presentation) { ExportPresentation(presentation); };
    m_presentationPane->OnPlay = [this](int presentation) { PlayPresentation(presentation); };
    // Dropped clip data is resolved against the open document; with no document the drop yields no
    // situations.
    m_presentationPane->AcceptClips(TClipListModel::kClipsMimeType, [this](const QMimeData& data) {
        const TMatchStatFile* document = Repository() ? Repository()->GetDocument() : nullptr;
        return document ? TClipListModel::DroppedSituations(data, *document)
                        : std::vector<TSituation*>();
    });
}

QAction* TMediaIndexForm::AddAction(const TActionEntry& entry) {
    auto* action = new QAction(QString::fromUtf8(entry.caption), this);
    action->setObjectName(QLatin1String(entry.name));
    action->setShortcuts(entry.shortcuts);
    const QString hint = QString::fromUtf8(entry.hint);
    // With "Play (Enter)|Plays media" the tooltip becomes "Play (Enter)" and the status tip "Plays
    // media". Without a '|', indexOf gives -1, and both left(-1) and mid(0) return the whole hint.
    const int bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(hint.left(bar));
    action->setStatusTip(hint.mid(bar + 1));
    action->setIcon(entry.image);
    action->setCheckable(entry.checkable);
    action->setProperty("Category", QString::fromUtf8(entry.category));
    // Owned by and added to the window, so its shortcuts work while the window is active and
    // Action finds it as a direct child.
    addAction(action);
    return action;
}

void TMediaIndexForm::CreateActions() {
    using S = QStyle;
    using K = QKeySequence;
    // The table order decides only creation order. Menus and toolbars pick their actions by name
    // below. An empty image leaves the action without an icon.
    const TActionEntry entries[] = {
        {"VideoPlayPause",
         "&Play/Pause",
         {K(Qt::Key_Return), K(Qt::Key_Enter)},
         "Play or Pause|Plays if stopped or paused, pauses if playing",
         "Medie",
         {}},
        {"VideoPlay",
         "&Play",
         {K(Qt::CTRL | Qt::Key_P)},
         "Play (Enter)|Plays media",
         "Medie",
         Image("media-playback-start", S::SP_MediaPlay),
         true},
        {"VideoPause",
         "P&ause",
         {},
         "Pause (Enter)|Pauses media",
         "Medie",
         Image("media-playback-pause", S::SP_MediaPause),
         true},
        {"VideoStop",
         "&Stop",
         {K(Qt::Key_Period)},
         "Stop|Stops media",
         "Medie",
         Image("media-playback-stop", S::SP_MediaStop),
         true},
        {"VideoBackward",
         "&Previous",
         {K(Qt::CTRL | Qt::Key_B)},
         "Previous|Moves to the previous clip",
         "Medie",
         Image("media-skip-backward", S::SP_MediaSkipBackward)},
        {"VideoNext",
         "&Next",
         {K(Qt::CTRL | Qt::Key_F)},
         "Next|Moves to the next clip",
         "Medie",
         Image("media-skip-forward", S::SP_MediaSkipForward)},
        {"VideoRewind",
         "&Rewind",
         {K(Qt::CTRL | Qt::Key_PageDown)},
         "Rewind|Winds backward with a given speed",
         "Medie",
         Image("media-seek-backward", S::SP_MediaSeekBackward)},
        {"VideoFastForward",
         "F&ast Forward",
         {K(Qt::CTRL | Qt::Key_PageUp)},
         "Fast forward|Winds forward with a given speed",
         "Medie",
         Image("media-seek-forward", S::SP_MediaSeekForward)},
        {"VideoStepDecrease",
         "&Slower",
         {K(Qt::SHIFT | Qt::Key_PageDown)},
         "Slower|Decreases the wind speed",
         "Medie",
         // The icon themes name no image for the wind speed.
         DrawnImage(TDrawnImage::Slower)},
        {"VideoStepIncrease",
         "F&aster",
         {K(Qt::SHIFT | Qt::Key_PageUp)},
         "Faster|Increases the wind speed",
         "Medie",
         DrawnImage(TDrawnImage::Faster)},
        {"FileNew",
         "&New",
         {K(Qt::CTRL | Qt::Key_N)},
         "New index|Creates a new, empty index",
         "File",
         Image("document-new", S::SP_FileIcon)},
        {"FileOpen",
         "&Open...",
         {K(Qt::CTRL | Qt::Key_O)},
         "Open index|Opens another index",
         "File",
         Image("document-open", S::SP_DialogOpenButton)},
        {"FileReopen",
         "&Reopen",
         {K(Qt::CTRL | Qt::Key_R)},
         "Reopen index|Opens another index that was recently used",
         "File",
         {}},
        {"FileImport",
         "&Import...",
         {K(Qt::CTRL | Qt::Key_I)},
         "Import index|Imports another index into the index currently open - A backup is "
         "created first",
         "File",
         Image("insert-object", S::SP_FileDialogNewFolder)},
        {"FileSave",
         "&Save",
         {K(Qt::CTRL | Qt::Key_S)},
         "Save index|Saves the index to its file",
         "File",
         Image("document-save", S::SP_DialogSaveButton)},
        {"FileSaveAs",
         "Save &As...",
         {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
         "Save index as|Saves the index to another file",
         "File",
         Image("document-save-as", S::SP_DialogSaveButton)},
        {"FileExportClips",
         "&Export Clips...",
         {},
         "Export clips|Renders the clips of the list, in its order, into one video file",
         "File",
         Image("document-save-as", S::SP_DialogSaveButton)},
        {"FileImportCodes",
         "Import &Codes...",
         {},
         "Import codes|Adds the codes of a Sportscode XML edit list or a BORIS events table to a "
         "match",
         "File",
         {}},
        {"FileExportCodes",
         "Export C&odes...",
         {},
         "Export codes|Writes the clips of the list, in its order, as a Sportscode XML edit list",
         "File",
         {}},
        {"FileExit", "E&xit", {}, "Exit Media Index|Exits the program", "File", {}},
        {"ViewClips",
         "&Clips",
         {},
         "View clips|Displays the clips page listing and showing all clips of the current index",
         "View",
         Image("video-display", S::SP_DesktopIcon),
         true},
        {"ViewFilter",
         "&List",
         {},
         "View filter|Opens the filter page where the clips to view can be selected",
         "View",
         Image("edit-find", S::SP_FileDialogListView),
         true},
        {"ViewStatistics",
         "&Table",
         {},
         "View statistics|Displays the table page showing statistics of the clips of the index",
         "View",
         Image("x-office-spreadsheet", S::SP_FileDialogDetailedView),
         true},
        {"ViewGraph",
         "&Graph",
         {},
         "View graph page|Displays the graph page showing clip statistics in a graphical manner",
         "View",
         Image("utilities-system-monitor", S::SP_ComputerIcon),
         true},
        {"ViewCode",
         "&Code",
         {K(Qt::CTRL | Qt::Key_5)},
         "View code page|Displays the code page, which tags the situations of a match while its "
         "video plays",
         "View",
         Image("media-record", S::SP_DialogApplyButton),
         true},
        {"ViewFullScreen",
         "&Full Screen",
         {K(Qt::Key_F11)},
         "View full page|Enlarges the video pane to the entire screen - use <Esc> to return",
         "View",
         Image("view-fullscreen", S::SP_TitleBarMaxButton)},
        {"VideoMute",
         "&Mute",
         {K(Qt::Key_F8)},
         "Mute|Toggles the sound (on/off)",
         "Medie",
         Image("audio-volume-high", S::SP_MediaVolume)},
        {"VolumeDownAction",
         "&Down",
         {K(Qt::Key_F9)},
         "Volume Down|Turns down the volume",
         "Medie",
         {}},
        {"VolumeUpAction", "&Up", {K(Qt::Key_F10)}, "Volume Up|Turns up the volume", "Medie", {}},
        {"ToolsOptions", "&Options...", {}, "Options|Opens the options dialog", "Tools", {}},
        {"HelpBrowser",
         "&Help Browser",
         {K(Qt::Key_F1)},
         "View help browser|Shows or hides the help browser",
         "Help",
         Image("help-browser", S::SP_DialogHelpButton),
         true},
        {"HelpAbout",
         "&About",
         {},
         "About the program|Shows information about the program",
         "Help",
         {}},
        {"ViewPresentations",
         "&Presentations",
         {},
         "View presentations|Shows or hides the presentations beside the clip list",
         "View",
         {},
         true},
        {"AddAllClipsToPresentation",
         "Add A&ll Clips to Presentation",
         {},
         "Add all clips to presentation|Adds every clip of the list, in its order, to the "
         "presentation",
         "Clip",
         {}},
        {"EditUndo",
         "&Undo",
         {K(Qt::CTRL | Qt::Key_Z)},
         "Undo|Takes back the last change to the index",
         "Edit",
         Image("edit-undo", S::SP_ArrowBack)},
        {"EditRedo",
         "&Redo",
         {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)},
         "Redo|Carries out again the change last taken back",
         "Edit",
         Image("edit-redo", S::SP_ArrowForward)},
        // F8 belongs to Mute alone: Qt fires neither of two actions that share a key.
        {"EditCopyText",
         "Copy &Note",
         {K(Qt::SHIFT | Qt::CTRL | Qt::Key_N)},
         "Copy Text|Copy note text to the clipboard",
         "",
         Image("edit-copy", TDrawnImage::CopyNote)},
        {"EditCopyPicture",
         "Copy &Picture",
         {K(Qt::SHIFT | Qt::CTRL | Qt::Key_P), K(Qt::Key_F7)},
         "Copy Picture|Copy video still to the clipboard",
         "",
         Image("image-x-generic", TDrawnImage::CopyPicture)},
        {"AddClipToPresentation",
         "&Add Clip to Presentation",
         {},
         "Add clip to presentation|Adds the current clip to the presentation last added to",
         "Clip",
         {}},
    };
    // Every action must exist before any connection or menu below looks it up by name.
    for (const TActionEntry& entry : entries) {
        AddAction(entry);
    }

    // Connects the named action's triggered signal to the command, wrapped by Guarded.
    auto on = [this](const char* name, auto command) {
        connect(Action(QLatin1String(name)), &QAction::triggered, this, Guarded(command));
    };
    // Builds a command that calls a no-argument member of the media controller. The controller is
    // looked up when the command runs, and the call is skipped if there is none.
    auto media = [this](void (IMediaController::*operation)()) {
        return [this, operation] {
            if (auto controller = Media()) {
                ((*controller).*operation)();
            }
        };
    };
    on("VideoPlayPause", [this] { PlayPause(); });
    on("VideoPlay", [this] {
        // Playing switches to the Clips page first, where the video shows.
        ShowPage(TQueryFrame::kPageClips, QStringLiteral("Reference\\Clips"));
        if (auto controller = Media()) {
            controller->Play();
        }
    });
    on("VideoPause", media(&IMediaController::Pause));
    on("VideoStop", media(&IMediaController::Stop));
    on("VideoBackward", media(&IMediaController::Previous));
    on("VideoNext", media(&IMediaController::Next));
    on("VideoRewind", media(&IMediaController::Rewind));
    on("VideoFastForward", media(&IMediaController::FastForward));
    on("VideoStepDecrease", [this] {
        if (auto controller = Media()) {
            // Each press halves the current wind speed, for example 4 to 2; Faster below doubles
            // it the same way.
            controller->SetWindSpeed(controller->GetWindSpeed() / 2);
        }
    });
    on("VideoStepIncrease", [this] {
        if (auto controller = Media()) {
            controller->SetWindSpeed(controller->GetWindSpeed() * 2);
        }
    });
    on("FileOpen", [this] {
        if (auto* controller = GetController()) {
            controller->Open();
        }
    });
    on("FileNew", [this] {
        if (IRepositoryController* repository = Repository()) {
            repository->NewDocument();
        }
    });
    on("FileSave", [this] {
        if (IRepositoryController* repository = Repository()) {
            repository->Save();
        }
    });
    on("FileSaveAs", [this] {
        if (IRepositoryController* repository = Repository()) {
            repository->SaveAs();
        }
    });
    on("EditUndo", [this] {
        if (QUndoStack* edits = UndoStack()) {
            edits->undo();
        }
    });
    on("EditRedo", [this] {
        if (QUndoStack* edits = UndoStack()) {
            edits->redo();
        }
    });
    on("FileImport", [this] {
        if (auto* controller = GetController()) {
            controller->Import();
        }
    });
    on("FileExportClips", [this] { ExportClips(); });
    on("FileImportCodes", [this] {
        if (IRepositoryController* repository = Repository(); repository && m_codes) {
            // The selected clip and the media folder go along, so the import can use the current
            // clip and find the match video.
            m_codes->Import(*repository, m_frame->QueryResultIndex()->SelectedSituation(),
                            MediaFolder());
        }
    });
    on("FileExportCodes", [this] {
        if (const TSituationSet* clips = Clips(); clips && m_codes) {
            // The suggested file is the index's own name with .xml, beside it.
            m_codes->Export(*clips, SuggestedFile(QStringLiteral(".xml")));
        }
    });
    // Closing asks about unsaved changes and stops playback; the window state is written
    // when the window goes.
    on("FileExit", [this] {
        // close() returns false when closeEvent ignored the close, so a cancelled unsaved-changes
        // question keeps the program running.
        if (close()) {
            QCoreApplication::exit(0);
        }
    });
    on("ViewClips",
       [this] { ShowPage(TQueryFrame::kPageClips, QStringLiteral("Reference\\Clips")); });
    on("ViewFilter",
       [this] { ShowPage(TQueryFrame::kPageList, QStringLiteral("Reference\\List")); });
    on("ViewStatistics",
       [this] { ShowPage(TQueryFrame::kPageTable, QStringLiteral("Reference\\Table")); });
    on("ViewGraph",
       [this] { ShowPage(TQueryFrame::kPageGraph, QStringLiteral("Reference\\Graph")); });
    on("ViewCode", [this] { ShowPage(TQueryFrame::kPageCode, QStringLiteral("Tagging")); });
    on("ViewFullScreen", [this] { m_frame->MediaDisplay()->SetFullScreenMode(true); });
    on("VideoMute", [this] {
        if (auto controller = Media()) {
            controller->SetMute(!controller->GetMute());
        }
    });
    on("VolumeDownAction", [this] { StepVolume(-1); });
    on("VolumeUpAction", [this] { StepVolume(1); });
    on("ToolsOptions", [this] {
        if (auto* controller = GetController()) {
            controller->ShowOptions();
        }
    });
    on("HelpBrowser", [this] { ToggleHelp(); });
    on("HelpAbout", [this] {
        if (auto* controller = GetController()) {
            controller->ShowAbout();
        }
    });
    on("EditCopyText", [this] { CopyNote(); });
    on("EditCopyPicture", [this] { CopyPicture(); });
    on("AddClipToPresentation", [this] {
        TSituation* situation = m_frame->QueryResultIndex()->SelectedSituation();
        if (situation) {
            AddToPresentation({situation});
        }
    });
    on("AddAllClipsToPresentation", [this] {
        const TSituationSet* clips = Clips();
        std::vector<TSituation*> all;
        // The clips are collected in the list's sorted order. With no result the vector stays
        // empty and AddToPresentation returns at once.
        for (int i = 0; clips && i < clips->SortedCount(); ++i) {
            all.push_back(clips->SortedItem(i));
        }
        AddToPresentation(all);
    });
    on("ViewPresentations", [this] {
        // Qt flips the checked state before triggered fires, so the pane takes the new state.
        m_presentationPane->setVisible(Action(QStringLiteral("ViewPresentations"))->isChecked());
    });

    // A QActionGroup is exclusive by default, so checking one page unchecks the other four.
    m_pages = new QActionGroup(this);
    for (const char* name :
         {"ViewClips", "ViewFilter", "ViewStatistics", "ViewGraph", "ViewCode"}) {
        m_pages->addAction(Action(QLatin1String(name)));
    }
    // These stay disabled until the first UpdateActions pass decides on them.
    for (const char* name : {"FileOpen", "FileExportClips", "VideoPlay", "VideoPause", "VideoStop",
                             "VideoBackward", "VideoNext", "VideoRewind", "VideoFastForward",
                             "ViewFullScreen", "EditCopyText", "EditCopyPicture"}) {
        Action(QLatin1String(name))->setEnabled(false);
    }
    Action(QStringLiteral("ViewClips"))->setChecked(true);
    // Out of sight until the update handlers find an agent to carry it out.
    Action(QStringLiteral("AddClipToPresentation"))->setVisible(false);
}

void TMediaIndexForm::CreateMenus() {
    // A name starting with '-' adds a separator; every other name must belong to an action made
    // above.
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (*name == '-') {
                menu->addSeparator();
            } else {
                menu->addAction(Action(QLatin1String(name)));
            }
        }
    };
    auto named = [this](const char* title, const char* name) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
        menu->setObjectName(QLatin1String(name));
        return menu;
    };

    m_fileMenu = new THistoryMenu(QStringLiteral("&File"), this);
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    m_fileMenu->SetHistoryItemIndex(2);
    add(m_fileMenu,
        {"FileNew", "FileOpen", "FileReopen", "FileImport", "-", "FileSave", "FileSaveAs", "-",
         "FileExportClips", "FileImportCodes", "FileExportCodes", "-", "FileExit"});
    // The File menu is a THistoryMenu made by hand rather than through named, and is added to the
    // bar afterwards.
    menuBar()->addMenu(m_fileMenu);

    QMenu* edit = named("&Edit", "EditMenu");
    add(edit, {"EditUndo", "EditRedo", "-", "EditCopyText", "EditCopyPicture", "-",
               "AddClipToPresentation", "AddAllClipsToPresentation"});
    add(named("&View", "ViewMenu"),
        {"ViewClips", "ViewFilter", "ViewStatistics", "ViewGraph", "ViewCode", "-",
         "ViewPresentations", "ViewFullScreen", "-", "HelpBrowser"});
    add(named("&Tools", "ToolsMenu"), {"ToolsOptions"});
    QMenu* play = named("&Play", "PlayMenu");
    add(play, {"VideoPlayPause", "VideoStop", "-", "VideoBackward", "VideoNext", "-", "VideoRewind",
               "VideoFastForward", "-", "VideoStepDecrease", "VideoStepIncrease", "-"});
    // Volume hangs at the end of the Play menu, after the trailing separator.
    QMenu* volume = play->addMenu(QStringLiteral("&Volume"));
    volume->setObjectName(QStringLiteral("VolumeMenu"));
    add(volume, {"VolumeUpAction", "VolumeDownAction", "VideoMute"});
    add(named("&Help", "HelpMainMenu"), {"HelpBrowser", "-", "HelpAbout"});

    // The clip list's right-click menu holds only the add-to-presentation action.
    auto* clipMenu = new QMenu(this);
    clipMenu->setObjectName(QStringLiteral("ClipPopupMenu"));
    add(clipMenu, {"AddClipToPresentation"});

    // Presentations come and go between idle updates: both menus decide again as they open.
    m_addClipMenu = new QMenu(this);
    m_addClipMenu->setObjectName(QStringLiteral("AddClipToPresentationMenu"));
    connect(m_addClipMenu, &QMenu::aboutToShow, this, [this] { RebuildAddClipMenu(); });
    // The Edit menu and the popup both decide, just before they open, whether the add action
    // carries the presentation submenu.
    for (QMenu* menu : {edit, clipMenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateAddClipMenu(); });
    }
    QTreeView* clips = m_frame->QueryResultIndex();
    clips->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(clips, &QWidget::customContextMenuRequested, this, [clips, clipMenu](QPoint at) {
        // The popup's first action is AddClipToPresentation, which UpdateEditActions shows only
        // when a presentation agent exists. Without one, a right click opens nothing.
        if (clipMenu->actions().first()->isVisible()) {
            clipMenu->popup(clips->viewport()->mapToGlobal(at));
        }
    });
}

void TMediaIndexForm::CreateToolBars() {
    m_mediaToolBar = addToolBar(QStringLiteral("Media"));
    m_mediaToolBar->setObjectName(QStringLiteral("MediaToolBar"));
    m_mediaToolBar->setMovable(false);
    auto add = [](QToolBar* bar, std::initializer_list<const char*> names, QWidget* owner) {
        for (const char* name : names) {
            if (*name == '-') {
                bar->addSeparator();
            } else {
                // findChild here searches recursively, unlike Action, which looks only at direct
                // children.
                bar->addAction(owner->findChild<QAction*>(QLatin1String(name)));
            }
        }
    };

    m_timeTrackBar = new QSlider(Qt::Horizontal, m_mediaToolBar);
    m_timeTrackBar->setObjectName(QStringLiteral("TimeTrackBar"));
    m_timeTrackBar->setAccessibleName(QStringLiteral("Playback position"));
    m_timeTrackBar->setFixedWidth(200);
    // Stays empty and disabled until TimeChanged sets a maximum and UpdateActions finds the media
    // not stopped.
    m_timeTrackBar->setRange(0, 0);
    m_timeTrackBar->setSingleStep(5);
    m_timeTrackBar->setPageStep(10);
    m_timeTrackBar->setEnabled(false);
    m_volumeTrackBar = new QSlider(Qt::Horizontal, m_mediaToolBar);
    m_volumeTrackBar->setObjectName(QStringLiteral("VolumeTrackBar"));
    m_volumeTrackBar->setAccessibleName(QStringLiteral("Volume"));
    m_volumeTrackBar->setFixedWidth(100);
    // The value goes to SetVolume unchanged: the volume starts at -600 within -3000 to 0, and each
    // step is 100.
    m_volumeTrackBar->setRange(-3000, 0);
    m_volumeTrackBar->setValue(-600);
    m_volumeTrackBar->setSingleStep(100);
    m_volumeTrackBar->setPageStep(200);
    for (QSlider* bar : {m_timeTrackBar, m_volumeTrackBar}) {
        // The window filters the sliders' focus events, so that focusing them passes the keyboard
        // back to the clip list.
        bar->installEventFilter(this);
    }
    connect(m_timeTrackBar, &QSlider::valueChanged, this, [this](int seconds) {
        // TimeChanged sets the value while m_updating is true. Without this check, every position
        // report would seek the media back to the position it had just reported.
        if (m_updating) {
            return;
        }
        RunCommand([this, seconds] {
            if (auto controller = Media()) {
                // 90 seconds becomes 90 / 86400 of a day, the unit the controller uses.
                controller->SetPosition(static_cast<double>(seconds) / kSecondsPerDay);
            }
        });
    });
    connect(m_volumeTrackBar, &QSlider::valueChanged, this, [this](int volume) {
        RunCommand([this, volume] {
            if (auto controller = Media()) {
                controller->SetVolume(volume);
            }
        });
    });

    add(m_mediaToolBar,
        {"VideoPlay", "VideoPause", "VideoStop", "-", "VideoBackward", "VideoNext", "-",
         "VideoRewind"},
        this);
    m_mediaToolBar->addWidget(m_timeTrackBar);
    add(m_mediaToolBar,
        {"VideoFastForward", "-", "VideoStepDecrease", "VideoStepIncrease", "-", "ViewFullScreen",
         "-", "VideoMute"},
        this);
    m_mediaToolBar->addWidget(m_volumeTrackBar);
    add(m_mediaToolBar, {"-", "EditCopyPicture", "EditCopyText"}, this);

    addToolBarBreak();
    m_pageToolBar = addToolBar(QStringLiteral("Pages"));
    m_pageToolBar->setObjectName(QStringLiteral("PageToolBar"));
    m_pageToolBar->setMovable(false);
    m_pageToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Small images beside the captions, as menus show them: the style keeps one picture of that
    // size for each, and some have no larger one.
    m_pageToolBar->setIconSize(QSize(16, 16));
    add(m_pageToolBar,
        {"ViewClips", "-", "ViewFilter", "-", "ViewStatistics", "-", "ViewGraph", "-", "ViewCode"},
        this);

    m_mediaToolBar->setAccessibleName(QStringLiteral("Playback"));
    m_pageToolBar->setAccessibleName(QStringLiteral("Pages"));
    // Buttons without their own accessible name get the caption with '&' removed, for example
    // "F&ast Forward" becomes "Fast Forward". Widget actions such as the sliders keep the names
    // set above.
    for (QToolBar* bar : {m_mediaToolBar, m_pageToolBar}) {
        for (QAction* action : bar->actions()) {
            QWidget* widget = bar->widgetForAction(action);
            if (!widget) {
                continue;
            }
            if (widget->accessibleName().isEmpty() && !action->text().isEmpty()) {
                widget->setAccessibleName(QString(action->text()).remove(QLatin1Char('&')));
            }
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                ClickOnAccessibleAction(button);
            }
        }
    }
}

void TMediaIndexForm::ApplyHiddenViews() {
    // Only a stored value of exactly 1 hides a page; any other value shows it.
    const bool hideTable = m_registry->ReadInteger(QStringLiteral("HideTableViewDefault"), 0) == 1;
    const bool hideGraph = m_registry->ReadInteger(QStringLiteral("HideGraphViewDefault"), 0) == 1;
    Action(QStringLiteral("ViewStatistics"))->setVisible(!hideTable);
    Action(QStringLiteral("ViewGraph"))->setVisible(!hideGraph);
    // A divider stays only between two visible buttons, so a hidden page takes its divider
    // with it.
    bool seenButton = false;
    QAction* pending = nullptr;
    // Every separator is hidden first. The first separator after a shown button waits as pending
    // and is shown only when another shown button follows. With the Table page hidden this gives
    // Clips | Filter | Graph | Code, and trailing separators stay hidden.
    for (QAction* action : m_pageToolBar->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (seenButton && !pending) {
                pending = action;
            }
        } else if (action->isVisible()) {
            if (pending) {
                pending->setVisible(true);
                pending = nullptr;
            }
            seenButton = true;
        }
    }
}

// --- Window state ------------------------------------------------------------------------

void TMediaIndexForm::ReadWindowState() {
    // The design size is set first, so that rect().center() gives the right offset when the window
    // is centred.
    resize(DesignWidth, DesignHeight);
    const int state = RegistryGet(kQueryKey, QStringLiteral("WindowState"), -1);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 by 768 area at the origin stands in as the available area.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // No stored state (-1) means a first start: the window is centred on the primary screen at
    // design size.
    if (state < 0) {
        move(available.center() - rect().center());
        return;
    }
    QRect bounds(RegistryGet(kQueryKey, QStringLiteral("Left"), kDesignLeft),
                 RegistryGet(kQueryKey, QStringLiteral("Top"), kDesignTop),
                 RegistryGet(kQueryKey, QStringLiteral("Width"), DesignWidth),
                 RegistryGet(kQueryKey, QStringLiteral("Height"), DesignHeight));
    // A stored size smaller than minimumSize (600 by 450) is raised to it.
    bounds.setSize(bounds.size().expandedTo(minimumSize()));
    bool onScreen = false;
    for (QScreen* each : QGuiApplication::screens()) {
        // Any overlap with any screen's available area is enough to keep the stored place.
        onScreen = onScreen || each->availableGeometry().intersects(bounds);
    }
    if (!onScreen) {
        // The screen it was closed on is gone: bring it back where the user can reach it.
        bounds.setSize(bounds.size().boundedTo(available.size()));
        bounds.moveCenter(available.center());
    }
    setGeometry(bounds);
    // A window restored minimized looks as if the program had not started: it opens normal.
    m_restoreMaximized = state == 2;
}

void TMediaIndexForm::WriteWindowState() {
    try {
        const bool maximized = isMaximized();
        // States are stored as 0 for normal, 1 for minimized and 2 for maximized.
        const int state = maximized ? 2 : (isMinimized() ? 1 : 0);
        RegistryPut(kQueryKey, QStringLiteral("WindowState"), state);
        // A maximized window keeps the bounds it stored last, so restoring it later gives back the
        // normal geometry and not the maximized size.
        if (!maximized) {
            const QRect bounds = geometry();
            RegistryPut(kQueryKey, QStringLiteral("Left"), bounds.left());
            RegistryPut(kQueryKey, QStringLiteral("Top"), bounds.top());
            RegistryPut(kQueryKey, QStringLiteral("Width"), bounds.width());
            RegistryPut(kQueryKey, QStringLiteral("Height"), bounds.height());
        }
    } catch (const std::exception&) {
        // A write error ends the writes; the window goes all the same.
    }
}

void TMediaIndexForm::ShowAsStored() {
    if (m_restoreMaximized) {
        showMaximized();
    } else {
        show();
    }
}

// --- IQueryView --------------------------------------------------------------------------

void TMediaIndexForm::Show() {
    ShowAsStored();
}

int TMediaIndexForm::GetDefinitionViewCount() {
    // The status bar is added as one more definition view after the frame's own, so the count is
    // the frame's plus one.
    return m_frame->GetDefinitionViewCount() + 1;
}

IQueryDefinitionView* TMediaIndexForm::GetDefinitionView(int index) {
    // The index just past the frame's views, that is the frame's count, selects the status bar.
    if (index == m_frame->GetDefinitionViewCount()) {
        return m_statusBar;
    }
    return m_frame->GetDefinitionView(index);
}

int TMediaIndexForm::GetResultViewCount() {
    return m_frame->GetResultViewCount();
}

IQueryResultView* TMediaIndexForm::GetResultView(int index) {
    return m_frame->GetResultView(index);
}

void TMediaIndexForm::SetTitle(const QString& title) {
    m_frame->SetTitle(title);
    RefreshCaption();
    // A title comes with every document opened, created or closed.
    m_presentationPane->Refresh();
    if (m_codePage) {
        m_codePage->MatchesChanged();
    }
}

void TMediaIndexForm::RefreshCaption() {
    // Unsaved changes show as "*" behind the file name.
    const TMatchStatFile* document = Repository() ? Repository()->GetDocument() : nullptr;
    const bool modified = document && document->Modified();
    // With title "Cup.vmi" and unsaved changes this gives "Velmora Clipwise - Cup.vmi*". The title
    // is set only when it differs, because this runs on every idle pass through UpdateEditActions.
    const QString caption = QStringLiteral("Velmora Clipwise - ") + m_frame->GetTitle() +
                            (modified ? QStringLiteral("*") : QString());
    if (caption != windowTitle()) {
        setWindowTitle(caption);
    }
}

QString TMediaIndexForm::GetTitle() {
    return m_frame->GetTitle();
}

IQueryController* TMediaIndexForm::GetController() {
    return m_frame->GetController();
}

void TMediaIndexForm::SetController(IQueryController* controller) {
    // Hidden views are applied before the frame takes the controller. The controller is
    // dereferenced here, so it must not be null.
    ApplyHiddenViews();
    m_frame->SetController(controller);
    controller->AddMediaListener(m_statusBar);
    controller->AddMediaListener(this);
    controller->AddHelpListener(this);
    // The pane was opened or closed before the window listened: the divider follows it now.
    if (controller->IsHelpVisible()) {
        HelpShown();
    } else {
        HelpHidden();
    }
    // Going to the Clips page also sets the help context for that page.
    ShowPage(TQueryFrame::kPageClips, QStringLiteral("Reference\\Clips"));
}

IMediaView* TMediaIndexForm::GetMediaView() {
    return m_frame->GetMediaView();
}

IHistoryView* TMediaIndexForm::GetHistoryView() {
    return m_fileMenu;
}

IHelpView* TMediaIndexForm::GetHelpView() {
    return m_helpFrame;
}

// --- Listeners ---------------------------------------------------------------------------

void TMediaIndexForm::TimeChanged(double position, double length) {
    // setMaximum can clamp the value and emit valueChanged, just as setValue does, so both sit
    // inside the flag. A length of 0.02 days gives a maximum of 1728 seconds.
    m_updating = true;
    m_timeTrackBar->setMaximum(Seconds(length));
    m_timeTrackBar->setValue(Seconds(position));
    m_updating = false;
}

void TMediaIndexForm::HelpShown() {
    m_helpSplitter->handle(1)->show();
}

void TMediaIndexForm::HelpHidden() {
    m_helpSplitter->handle(1)->hide();
}

// --- Commands ----------------------------------------------------------------------------

IRepositoryController* TMediaIndexForm::Repository() {
    // Null when no controller is set yet; each caller below checks for that.
    IQueryController* controller = GetController();
    return controller ? controller->GetRepositoryController() : nullptr;
}

QUndoStack* TMediaIndexForm::UndoStack() {
    IRepositoryController* repository = Repository();
    return repository ? repository->GetUndoStack() : nullptr;
}

std::shared_ptr<IMediaController> TMediaIndexForm::Media() const {
    IMediaView* view = m_frame->GetMediaView();
    return view ? view->GetController() : nullptr;
}

TFraCode* TMediaIndexForm::MakeCodePage() {
    // The page is built at most once, and only when SetUserQuestions left questions for it.
    // std::exchange hands them to the page and clears m_codeQuestions, so from then on the
    // ViewCode action depends on m_codePage alone. Repository() is dereferenced, and
    // SetUserQuestions sets m_codeQuestions only while a repository controller with a match agent
    // exists.
    if (!m_codePage && m_codeQuestions) {
        m_codeSettings = std::make_unique<TVelRegistry>(TVelRegistry::UserRoot, kCodeKey);
        m_codePage = new TFraCode(
            *Repository(), m_codeSettings.get(), std::exchange(m_codeQuestions, nullptr),
            [this] { return Media(); }, RunCommand, m_frame);
        m_frame->SetCodePage(m_codePage, m_codePage->VideoHolder());
        m_codePage->SetRateControl([this](double rate) { m_frame->MediaDisplay()->SetRate(rate); });
        connect(m_codePage, &TFraCode::Message, this,
                [this](const QString& text) { m_statusBar->ShowHint(text); });
        m_codePage->MatchesChanged();
    }
    return m_codePage;
}

void TMediaIndexForm::ShowPage(int page, const QString& helpContext) {
    // If the code page cannot be built, the page stays as it is and the help context is not
    // changed.
    if (page == TQueryFrame::kPageCode && !MakeCodePage()) {
        return;
    }
    // The current page is read before switching, so the code page is deactivated when it is left
    // and activated when it is entered. Going from Code to Code does neither.
    const bool coding = m_frame->GetPage() == TQueryFrame::kPageCode;
    if (coding && page != TQueryFrame::kPageCode) {
        m_codePage->Deactivate();
    }
    m_frame->ShowPage(page);
    if (!coding && page == TQueryFrame::kPageCode) {
        m_codePage->Activate();
    }
    if (auto* controller = GetController()) {
        controller->SetHelpContext(helpContext);
    }
}

void TMediaIndexForm::PlayPause() {
    if (auto controller = Media()) {
        if (controller->IsPlaying()) {
            controller->Pause();
        } else {
            controller->Play();
        }
    }
}

void TMediaIndexForm::ToggleHelp() {
    IQueryController* controller = GetController();
    if (!controller) {
        return;
    }
    if (controller->IsHelpVisible()) {
        controller->HideHelp();
        return;
    }
    controller->ShowHelp();
    // The divider goes to the pane's left edge, the pane at its own width.
    const int pane = m_helpFrame->width() > 0 && m_helpFrame->width() < m_helpSplitter->width()
                         ? std::max(m_helpFrame->width(), HelpWidth)
                         : HelpWidth;
    const int total = m_helpSplitter->width() - m_helpSplitter->handleWidth();
    m_helpSplitter->setSizes({std::max(0, total - pane), pane});
}

void TMediaIndexForm::CopyNote() {
    // The note's plain text is copied, without any formatting it may have.
    QGuiApplication::clipboard()->setText(m_frame->Note()->toPlainText());
}

void TMediaIndexForm::CopyPicture() {
    QImage frame;
    // Without a captured frame the clipboard keeps what it holds.
    if (m_frame->MediaDisplay()->CaptureFrame(frame) && !frame.isNull()) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setImage(frame);
    }
}

TSituationSet* TMediaIndexForm::Clips() const {
    // The situation set lives in the result model; without a model there are no clips, and the
    // export and add actions stay disabled.
    const std::shared_ptr<IQueryResultModel> result = m_frame->QueryResultIndex()->GetResultModel();
    return result ? &result->GetSituationSet() : nullptr;
}

void TMediaIndexForm::ExportClips() {
    TSituationSet* clips = Clips();
    IQueryController* controller = GetController();
    // Needs the exporter made by SetUserQuestions, a result and a controller; otherwise the
    // command does nothing.
    if (!m_export || !clips || !controller) {
        return;
    }
    m_export->Start(*clips, MediaFolder(), SuggestedFile(QStringLiteral(".webm")));
}

QString TMediaIndexForm::MediaFolder() {
    // Videos are looked for where playback looks for them.
    IQueryController* controller = GetController();
    const std::shared_ptr<IOptionsModel> options =
        controller ? controller->GetOptionsModel() : nullptr;
    return options ? options->GetMediaFolder() : QString();
}

QString TMediaIndexForm::SuggestedFile(const QString& extension) {
    // The first choice: beside the index, under its name.
    const QFileInfo index(GetTitle());
    // For an existing index "/data/Cup.final.vmi" this gives "/data/Cup.final.webm". When the
    // title names no file, for example a document never saved, it gives the bare "Clips.webm".
    return index.isFile() ? index.absolutePath() + u'/' + index.completeBaseName() + extension
                          : QStringLiteral("Clips") + extension;
}

void TMediaIndexForm::StepVolume(int direction) {
    // setValue clamps to the slider's range, so a step up at 0 stays at 0. The change reaches the
    // media through the slider's valueChanged connection.
    m_volumeTrackBar->setValue(m_volumeTrackBar->value() +
                               direction * m_volumeTrackBar->singleStep());
}

void TMediaIndexForm::SetMuteImage(bool mute) {
    // Called on every idle pass, so the icon is looked up again only when the mute state actually
    // changes.
    if (mute == m_muteImageMuted) {
        return;
    }
    m_muteImageMuted = mute;
    Action(QStringLiteral("VideoMute"))
        ->setIcon(mute ? Image("audio-volume-muted", QStyle::SP_MediaVolumeMuted)
                       : Image("audio-volume-high", QStyle::SP_MediaVolume));
}

void TMediaIndexForm::SetUserQuestions(std::shared_ptr<IUserQuestions> questions) {
    // Any earlier match menu is deleted, so a second call replaces it instead of adding one more.
    delete m_matchMenu;
    m_matchMenu = nullptr;
    if (questions) {
        // Beside the menus of the open document, before Tools.
        m_matchMenu = new TMatchMenu(
            [this] { return Repository(); }, questions,
            [this] { return m_frame->QueryResultIndex()->SelectedSituation(); }, RunCommand, this);
        // Depends on CreateMenus having named the Tools menu "ToolsMenu".
        menuBar()->insertMenu(findChild<QMenu*>(QStringLiteral("ToolsMenu"))->menuAction(),
                              m_matchMenu);
    }
    // A null questions service removes the match menu, code exchange and reel export, and with
    // them their actions' enabled state.
    m_codes = questions ? std::make_unique<TCodeExchange>(this, questions) : nullptr;
    if (!m_codePage && questions && Repository() && Repository()->GetMatchAgent()) {
        m_codeQuestions = questions; // the page is made when first shown
    }
    // The agents exist by now: the repository controller made them after the window.
    m_presentationPane->SetController(Repository(), questions);
    // questions is moved into the exporter last, because every step above still needs it.
    m_export = questions ? std::make_unique<TReelExport>(this, std::move(questions)) : nullptr;
}

void TMediaIndexForm::AddToPresentation(const std::vector<TSituation*>& situations) {
    IRepositoryController* repository = Repository();
    const std::shared_ptr<IPresentationAgent> presentations =
        repository ? repository->GetPresentationAgent() : nullptr;
    // With no presentation agent, or nothing to add, nothing happens.
    if (!presentations || situations.empty()) {
        return;
    }
    if (presentations->GetPresentationCount() == 0) {
        // The message reaches the caller as a std::runtime_error.
        throw std::runtime_error(
            "The index has no presentation yet: make one with New Presentation in the "
            "Presentations pane.");
    }
    // The presentation chosen in the pane, else the one last added to.
    if (const int chosen = m_presentationPane->CurrentPresentation(); chosen > 0) {
        presentations->AddClips(chosen, situations);
    } else if (situations.size() == 1) {
        repository->AddClipToPresentation(situations.front());
    } else {
        presentations->AddClips(1, situations);
    }
}

void TMediaIndexForm::UpdateAddClipMenu() {
    IRepositoryController* repository = Repository();
    const std::shared_ptr<IPresentationAgent> presentations =
        repository ? repository->GetPresentationAgent() : nullptr;
    // With one presentation there is nothing to choose; without any the action explains.
    QMenu* wanted =
        presentations && presentations->GetPresentationCount() > 1 ? m_addClipMenu : nullptr;
    QAction* add = Action(QStringLiteral("AddClipToPresentation"));
    // setMenu is called only on a change, since this runs each time the Edit menu or the popup
    // opens.
    if (add->menu<QMenu*>() != wanted) {
        add->setMenu(wanted);
    }
}

void TMediaIndexForm::RebuildAddClipMenu() {
    m_addClipMenu->clear();
    IRepositoryController* repository = Repository();
    const std::shared_ptr<IPresentationAgent> presentations =
        repository ? repository->GetPresentationAgent() : nullptr;
    if (!presentations) {
        return;
    }
    // The pane's names, so that two presentations of one name are told apart alike.
    const QAbstractItemModel* names = m_presentationPane->PresentationModel();
    // Numbers start at 1 while model rows start at 0, so number 3 reads row 2. An empty name in
    // the pane falls back to the presentation's own text.
    for (const int number : presentations->GetRecentPresentations()) {
        QString name = names->index(number - 1, 0).data().toString();
        if (const TPresentation* presentation = presentations->GetPresentation(number);
            name.isEmpty() && presentation) {
            name = QString::fromStdString(std::string(presentation->Text()));
        }
        // '&' is doubled so that a name like "A&B" shows as written instead of making B a
        // mnemonic.
        QAction* item = m_addClipMenu->addAction(name.replace(u'&', QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, Guarded([this, number] {
                    // The selected clip is read when the item is triggered, not when the menu is
                    // built.
                    TSituation* situation = m_frame->QueryResultIndex()->SelectedSituation();
                    IRepositoryController* repository = Repository();
                    if (situation && repository && repository->GetPresentationAgent()) {
                        repository->GetPresentationAgent()->AddClips(number, {situation});
                    }
                }));
    }
}

void TMediaIndexForm::RefreshQuery() {
    // The statistics follow what the edits changed; the user's query stays.
    IQueryController* controller = GetController();
    IRepositoryController* repository = Repository();
    QUndoStack* stack = repository ? repository->GetUndoStack() : nullptr;
    if (!controller || !stack || !repository->GetDocument()) {
        return;
    }
    // Takes the changes collected in the journal of the undo stack and hands them to the
    // controller only when there are any.
    const TDocumentChanges changes = TEditJournal::Of(*stack).Take();
    if (!changes.Empty()) {
        controller->DocumentEdited(changes);
    }
}

void TMediaIndexForm::PlayPresentation(int presentation) {
    IRepositoryController* repository = Repository();
    const std::shared_ptr<IPresentationAgent> presentations =
        repository ? repository->GetPresentationAgent() : nullptr;
    const TPresentation* chosen =
        presentations ? presentations->GetPresentation(presentation) : nullptr;
    const std::shared_ptr<IMediaController> media = Media();
    if (!chosen || !media) {
        return;
    }
    std::vector<TSituation*> scenes;
    // Scenes without a situation are left out of the sequence.
    for (const TScene* scene : chosen->Scenes()) {
        if (TSituation* situation = scene->Situation()) {
            scenes.push_back(situation);
        }
    }
    ShowPage(TQueryFrame::kPageClips, QStringLiteral("Reference\\Clips"));
    // The number is remembered so that ClipChanged follows along only while the pane shows the
    // same presentation.
    m_playingPresentation = presentation;
    media->SetClipSequence(scenes);
}

void TMediaIndexForm::ClipChanged(int index, int) {
    const std::shared_ptr<IMediaController> media = Media();
    // The scene is selected only while a sequence plays and the pane shows the presentation that
    // is playing. A negative index is ignored.
    if (media && media->IsPlayingSequence() &&
        m_presentationPane->CurrentPresentation() == m_playingPresentation && index >= 0) {
        m_presentationPane->SelectScene(index);
    }
}

void TMediaIndexForm::ExportPresentation(int presentation) {
    IRepositoryController* repository = Repository();
    const std::shared_ptr<IPresentationAgent> presentations =
        repository ? repository->GetPresentationAgent() : nullptr;
    const TPresentation* chosen =
        presentations ? presentations->GetPresentation(presentation) : nullptr;
    if (!m_export || !chosen) {
        return;
    }
    const std::shared_ptr<IOptionsModel> options = GetController()->GetOptionsModel();
    const QString name = QString::fromStdString(std::string(chosen->Text()));
    const QFileInfo index(GetTitle());
    // For index "/data/Cup.vmi" and presentation "Attack" this gives "/data/Attack.webm". An
    // unnamed presentation becomes "Presentation.webm", and with no index file the name stands
    // without a folder.
    const QString suggested = (index.isFile() ? index.absolutePath() + u'/' : QString()) +
                              (name.isEmpty() ? QStringLiteral("Presentation") : name) +
                              QStringLiteral(".webm");
    m_export->Start(ReelSourcesOf(*chosen), options ? options->GetMediaFolder() : QString(),
                    suggested);
}

void TMediaIndexForm::OpenDroppedFile(const QString& path) {
    RunCommand([this, path] {
        IQueryController* controller = GetController();
        if (!controller) {
            return;
        }
        IRepositoryController* repository = controller->GetRepositoryController();
        // CloseDocument asks about unsaved changes; a cancel keeps the open document.
        if (repository && repository->CloseDocument()) {
            repository->OpenFile(path);
        }
    });
}

QAction* TMediaIndexForm::Action(const QString& name) const {
    // Only actions owned directly by the window are searched; the result is null if no action has
    // the name.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// --- Update handlers ---------------------------------------------------------------------

void TMediaIndexForm::UpdateActions() {
    // Runs whenever the event loop is about to wait, so each check here must stay cheap.
    if (m_matchMenu) {
        m_matchMenu->Update();
    }
    const std::shared_ptr<IMediaController> media = Media();
    IQueryController* controller = GetController();
    const int page = m_frame->GetPage();
    const bool clips = page == TQueryFrame::kPageClips;
    const bool playing = media && media->IsPlaying();
    const bool paused = media && media->IsPaused();

    auto set = [this](const char* name, bool enabled) {
        Action(QLatin1String(name))->setEnabled(enabled);
    };
    auto check = [this](const char* name, bool checked) {
        Action(QLatin1String(name))->setChecked(checked);
    };

    check("VideoPlay", playing);
    set("VideoPlay", media && media->CanPlay());
    // The position slider works in any media state except stopped.
    m_timeTrackBar->setEnabled(media && !media->IsStopped());
    check("VideoPause", paused);
    set("VideoPause", media && media->CanPause());
    check("VideoStop", media && media->IsStopped());
    set("VideoStop", media && media->CanStop());
    set("VideoBackward", media && media->CanPrevious());
    set("VideoNext", media && media->CanNext());
    set("VideoRewind", media && media->CanRewind());
    set("VideoFastForward", media && media->CanFastForward());
    set("FileOpen", true);
    UpdateEditActions();
    const TSituationSet* result = Clips();
    set("FileExportClips",
        m_export && !m_export->IsRunning() && result && result->SortedCount() > 0);
    IRepositoryController* repository = Repository();
    set("FileImportCodes", m_codes && repository && repository->GetDocument());
    set("FileExportCodes", m_codes && result && result->SortedCount() > 0);

    check("ViewClips", clips);
    check("ViewFilter", page == TQueryFrame::kPageList);
    check("ViewStatistics", page == TQueryFrame::kPageTable);
    check("ViewGraph", page == TQueryFrame::kPageGraph);
    check("ViewCode", page == TQueryFrame::kPageCode);
    set("ViewCode", m_codePage != nullptr || m_codeQuestions != nullptr);
    // Playback belongs to the Clips and Code pages: leaving them pauses.
    if (!clips && page != TQueryFrame::kPageCode && playing) {
        media->Pause();
    }
    set("ViewFullScreen", clips && (playing || paused));
    // A missing media controller counts as not muted.
    SetMuteImage(media && media->GetMute());
    check("HelpBrowser", controller && controller->IsHelpVisible());
    set("EditCopyText", clips);
    set("EditCopyPicture", clips && media && media->IsPaused());
    set("AddClipToPresentation", m_frame->QueryResultIndex()->SelectedSituation() != nullptr);
    set("AddAllClipsToPresentation", result && result->SortedCount() > 0);
    check("ViewPresentations", m_presentationPane->isVisibleTo(this));
}

void TMediaIndexForm::UpdateEditActions() {
    IRepositoryController* repository = Repository();
    const TMatchStatFile* document = repository ? repository->GetDocument() : nullptr;
    // A document that was never saved has no file of its title's name.
    Action(QStringLiteral("FileSave"))
        ->setEnabled(document && (document->Modified() || !QFileInfo(GetTitle()).isFile()));
    Action(QStringLiteral("FileSaveAs"))->setEnabled(document != nullptr);
    // Adding clips needs the agents that the repository controller was given.
    const bool presentations = repository && repository->GetPresentationAgent();
    for (const char* name : {"AddClipToPresentation", "AddAllClipsToPresentation"}) {
        // Both add actions show only while a presentation agent exists.
        Action(QLatin1String(name))->setVisible(presentations);
    }
    UpdateAddClipMenu();
    QUndoStack* edits = UndoStack();
    auto follow = [this](const char* name, const QString& caption, bool can, const QString& what) {
        QAction* action = Action(QLatin1String(name));
        // With an undo text such as "Add clip" the caption becomes "&Undo Add clip"; with nothing
        // to undo it is plain "&Undo" and the action is disabled.
        const QString text = can ? caption + u' ' + what : caption;
        if (action->text() != text) {
            action->setText(text);
        }
        action->setEnabled(can);
    };
    follow("EditUndo", QStringLiteral("&Undo"), edits && edits->canUndo(),
           edits ? edits->undoText() : QString());
    follow("EditRedo", QStringLiteral("&Redo"), edits && edits->canRedo(),
           edits ? edits->redoText() : QString());
    // The caption is refreshed here, so the "*" follows the document's modified state on every
    // idle pass.
    RefreshCaption();
}

// --- Events ------------------------------------------------------------------------------

bool TMediaIndexForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Status tips go to the media status bar. Returning true keeps QMainWindow from also
        // handling them.
        m_statusBar->ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMediaIndexForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && TakesTyping(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Enter, Return and "." are kept back; other shortcuts still fire while a text field
        // has the focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Period) {
            // The key goes to the widget as typing, not to the playback shortcut.
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn &&
        (watched == m_timeTrackBar || watched == m_volumeTrackBar)) {
        // The keyboard always works on the clip list.
        m_frame->QueryResultIndex()->setFocus(Qt::OtherFocusReason);
    }
    // Every event still continues to its target; only the accepted shortcut overrides above are
    // stopped.
    return QMainWindow::eventFilter(watched, event);
}

void TMediaIndexForm::closeEvent(QCloseEvent* event) {
    // Leaving the document asks about its unsaved changes; a cancel keeps the window open.
    bool leave = true;
    // leave is captured by reference and stays true when there is no repository, so the window
    // then closes without asking.
    RunCommand([this, &leave] {
        if (IRepositoryController* repository = Repository()) {
            leave = repository->CloseDocument();
        }
    });
    if (!leave) {
        event->ignore();
        return;
    }
    // Playback stops only once the close is certain.
    RunCommand([this] {
        if (auto controller = Media()) {
            controller->Stop();
        }
    });
    event->accept();
}

void TMediaIndexForm::dragEnterEvent(QDragEnterEvent* event) {
    // The drag is accepted if any dropped URL is a local index file; otherwise it is left
    // unaccepted and shows as refused.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile() && IsMediaIndexFile(url.toLocalFile())) {
            event->acceptProposedAction();
            return;
        }
    }
}

void TMediaIndexForm::dropEvent(QDropEvent* event) {
    // Only the first local index file among the dropped URLs is opened; the rest are ignored.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile() && IsMediaIndexFile(url.toLocalFile())) {
            event->acceptProposedAction();
            OpenDroppedFile(url.toLocalFile());
            return;
        }
    }
}
