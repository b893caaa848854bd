#pragma once
// The main window and query window: menus, the media and page tool bars, the query frame, the
// help pane and the status bar. Its commands go to the query controller and the media
// controller; their enabled and checked states follow those controllers whenever the user
// interface is idle.

#include "Agents.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QSlider;
class QSplitter;
class QToolBar;
class THelpFrame;
class THistoryMenu;
class TFraCode;
class TMatchMenu;
class TMediaStatusBar;
class TPresentationPane;
class TQueryFrame;
class TCodeExchange;
class TReelExport;
class TVelRegistry;

class TMediaIndexForm final : public QMainWindow,
                              public IQueryView,
                              public IMediaListener,
                              public IHelpListener {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 800;
    static constexpr int DesignHeight = 600;
    static constexpr int HelpWidth = 250;

    explicit TMediaIndexForm(QWidget* parent = nullptr);
    // Writes the window state.
    ~TMediaIndexForm() override;

    // IQueryView
    void Show() override;
    int GetDefinitionViewCount() override;
    IQueryDefinitionView* GetDefinitionView(int index) override;
    int GetResultViewCount() override;
    IQueryResultView* GetResultView(int index) override;
    void SetTitle(const QString& title) override;
    QString GetTitle() override;
    IQueryController* GetController() override;
    void SetController(IQueryController* controller) override;
    IMediaView* GetMediaView() override;
    IHistoryView* GetHistoryView() override;
    IHistoryView* GetSecondaryHistoryView() override { return nullptr; }
    IHelpView* GetHelpView() override;

    // IMediaListener
    // While a presentation plays, its scene list follows the current scene.
    void ClipChanged(int index, int count) override;
    void TimeChanged(double position, double length) override;
    void WindSpeedChanged(double) override {}
    void AudioChanged(bool, int) override {}

    // IHelpListener
    void HelpShown() override;
    void HelpHidden() override;
    void HelpTopicChanged(const QString&) override {}

    // The update handlers of every action; runs whenever the event loop is about to wait.
    void UpdateActions();
    // Where the window's own questions go, File, Export Clips's among them; without them
    // that item stays disabled.
    void SetUserQuestions(std::shared_ptr<IUserQuestions> questions);
    // Shows the window as the stored state says: maximized, or normal.
    void ShowAsStored();
    // Opens a dropped or passed media index as File, Open does, asking about unsaved changes.
    void OpenDroppedFile(const QString& path);
    // "HideTableViewDefault" and "HideGraphViewDefault" of the administrator: 1 hides that
    // page's action with its button, menu item and divider. Part of SetController.
    void ApplyHiddenViews();

    // The action of the given name (VideoPlay, ViewGraph, ...), for the tests and the menus.
    QAction* Action(const QString& name) const;
    TQueryFrame* QueryFrame() const { return m_frame; }
    TMediaStatusBar* StatusBar() const { return m_statusBar; }
    THelpFrame* HelpFrame() const { return m_helpFrame; }
    QSplitter* HelpSplitter() const { return m_helpSplitter; }
    QSlider* TimeTrackBar() const { return m_timeTrackBar; }
    QSlider* VolumeTrackBar() const { return m_volumeTrackBar; }
    QToolBar* PageToolBar() const { return m_pageToolBar; }
    // None before SetUserQuestions.
    TReelExport* ReelExport() const { return m_export.get(); }
    TPresentationPane* PresentationPane() const { return m_presentationPane; }
    // None before SetUserQuestions.
    TMatchMenu* MatchMenu() const { return m_matchMenu; }
    // None before SetUserQuestions.
    TCodeExchange* CodeExchange() const { return m_codes.get(); }
    // None until the Code page is first shown, and without a match agent.
    TFraCode* CodePage() const { return m_codePage; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TActionEntry;
    QAction* AddAction(const TActionEntry& entry);
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateClientArea();
    void ReadWindowState();
    void WriteWindowState();

    // The media controller of the frame's video pane; none before the wiring.
    std::shared_ptr<IMediaController> Media() const;
    // None before the wiring.
    IRepositoryController* Repository();
    QUndoStack* UndoStack();
    // Save, Save As, Undo and Redo, and the "*" of unsaved changes in the caption.
    void UpdateEditActions();
    void RefreshCaption();
    // To the presentation chosen in the pane, else to the one the add-clip agent picks.
    void AddToPresentation(const std::vector<TSituation*>& situations);
    // Add Clip to Presentation opens a submenu of the presentations when there are several.
    void UpdateAddClipMenu();
    // The presentations, most recently added to first, each adding the current clip to itself.
    void RebuildAddClipMenu();
    // The views over the edited document, the user's query kept.
    void RefreshQuery();
    void ExportPresentation(int presentation);
    // Its scenes in scene order, repeats included, in place of the clip list's clips.
    void PlayPresentation(int presentation);
    void ShowPage(int page, const QString& helpContext);
    // The Code page, made now if it is not yet; none where the document cannot be tagged.
    TFraCode* MakeCodePage();
    void PlayPause();
    void ToggleHelp();
    void CopyNote();
    void CopyPicture();
    // The situation set of the clip list; none before the wiring.
    TSituationSet* Clips() const;
    void ExportClips();
    // A file beside the index under its name with that extension, else "Clips" with it.
    QString SuggestedFile(const QString& extension);
    // Where match videos are looked for besides their own paths.
    QString MediaFolder();
    void StepVolume(int direction);
    void SetMuteImage(bool mute);

    std::unique_ptr<TVelRegistry> m_registry;
    bool m_updating = false;
    bool m_restoreMaximized = false;
    bool m_muteImageMuted = false;

    TQueryFrame* m_frame = nullptr;
    TMediaStatusBar* m_statusBar = nullptr;
    THelpFrame* m_helpFrame = nullptr;
    QSplitter* m_helpSplitter = nullptr;
    THistoryMenu* m_fileMenu = nullptr;
    QSlider* m_timeTrackBar = nullptr;
    QSlider* m_volumeTrackBar = nullptr;
    QToolBar* m_mediaToolBar = nullptr;
    QToolBar* m_pageToolBar = nullptr;
    QActionGroup* m_pages = nullptr;
    std::unique_ptr<TReelExport> m_export;
    TPresentationPane* m_presentationPane = nullptr;
    QMenu* m_addClipMenu = nullptr;
    QSplitter* m_presentationsSplitter = nullptr;
    int m_playingPresentation = 0;
    std::unique_ptr<TCodeExchange> m_codes;
    TMatchMenu* m_matchMenu = nullptr;
    TFraCode* m_codePage = nullptr;
    std::unique_ptr<TVelRegistry> m_codeSettings;
    // Until the Code page is first shown and made: building it and filling it with the
    // document's matches would cost every start-up for a page that most sessions never open.
    std::shared_ptr<IUserQuestions> m_codeQuestions;
};

// Whether a file of this name is a media index that the window accepts by drag and drop.
bool IsMediaIndexFile(const QString& path);
