#pragma once
// The content of the query window: four pages (Clips, List, Table, Graph), one visible at a
// time, holding every view of the window and the video pane; the note of the selected clip;
// the fit of the video pane to its panel. The List, Table and Graph pages are built when first
// shown, or when one of their views is asked for; until then stand-ins take their views' part.

#include "Agents.h"

#include "VideoZoom.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QFrame;
class QLayout;
class QSplitter;
class QTextEdit;
class TCategorySelectionComboBox;
class TIncrementalQueryView;
class TLatePage;
class TMediaDisplay;
class TQueryResultGraphView;
class TQueryResultIndex;
class TQueryResultTable;
class TViewStandIn;

class TQueryFrame final : public QWidget, public IQueryView {
    Q_OBJECT
public:
    static constexpr int kPageClips = 1;
    static constexpr int kPageList = 2;
    static constexpr int kPageTable = 3;
    static constexpr int kPageGraph = 4;
    static constexpr int kPageCode = 5;

    explicit TQueryFrame(QWidget* parent = nullptr);
    ~TQueryFrame() override;

    // IQueryView
    void Show() override {}
    int GetDefinitionViewCount() override { return 9; }
    // The view, or its stand-in while its page is not built.
    IQueryDefinitionView* GetDefinitionView(int index) override;
    int GetResultViewCount() override { return 5; }
    IQueryResultView* GetResultView(int index) override;
    void SetTitle(const QString& title) override { m_title = title; }
    QString GetTitle() override { return m_title; }
    IQueryController* GetController() override { return m_controller; }
    // Registers the clip list with the media controller and applies the administrator's
    // hidden columns; called once, before the first document.
    void SetController(IQueryController* controller) override;
    IMediaView* GetMediaView() override { return m_mediaView; }
    IHistoryView* GetHistoryView() override { return nullptr; }
    IHistoryView* GetSecondaryHistoryView() override { return nullptr; }
    IHelpView* GetHelpView() override { return nullptr; }

    // 1 Clips, 2 List, 3 Table, 4 Graph, 5 Code once it is given; another number hides all.
    void ShowPage(int page);
    // The page that tags a match; the video pane moves into videoHolder while it shows.
    void SetCodePage(QWidget* page, QLayout* videoHolder);
    // Puts pane to the right of the clip list on the Clips page, a divider between them
    // ("PresentationsSplitter"), and answers that divider's splitter.
    QSplitter* PlaceBesideClipList(QWidget* pane);
    int GetPage() const { return m_page; }
    void SetMediaView(IMediaView* view) { m_mediaView = view; }

    // Handlers of the components' events.
    void QueryResultIndexSelectSituation(TSituation* situation);
    void HorizontalVideoSplitterMoved();
    void VerticalVideoSplitterMoved();
    void MediaDisplayOpenComplete();

    TMediaDisplay* MediaDisplay() const { return m_mediaDisplay; }
    TQueryResultIndex* QueryResultIndex() const { return m_queryResultIndex; }
    QTextEdit* Note() const { return m_note; }
    // The views of the List, Table and Graph pages: asking for one builds its page.
    TIncrementalQueryView* GeneralProperties();
    TIncrementalQueryView* QuestionProperties();
    TQueryResultTable* QueryResultTable();
    TCategorySelectionComboBox* TablePrimaryCategory();
    TCategorySelectionComboBox* TableSecondarySelection();
    TQueryResultGraphView* QueryResultGraph();
    TCategorySelectionComboBox* PrimaryCategory();
    TCategorySelectionComboBox* SecondaryCategory();
    // Whether that page (2 List, 3 Table, 4 Graph) is built; the Clips page always is.
    bool IsPageBuilt(int page) const;

private:
    // The views whose pages are built late, in the order the frame hands them out.
    enum class TLateView {
        Primary,
        Secondary,
        General,
        Question,
        TablePrimary,
        TableSecondary,
        Table,
        Graph,
        Count
    };

    QWidget* BuildClipsPage();
    void BuildPage(int page);
    void BuildListPage(QWidget& page);
    void BuildTablePage(QWidget& page);
    void BuildGraphPage(QWidget& page);
    // The administrator's hidden columns leave the general properties grid.
    void HideGeneralColumns();
    TViewStandIn& StandIn(TLateView view) const {
        return *m_standIns[static_cast<std::size_t>(view)];
    }
    template <class TInterface, class TView>
    TInterface* ViewOrStandIn(TView* view, TLateView standIn) const;
    // A panel of two category selectors under a header strip with their captions.
    QWidget* BuildSelectorPanel(const QString& name, int height, const QString& stripName,
                                const QString& first, const QString& second,
                                TCategorySelectionComboBox*& primary,
                                TCategorySelectionComboBox*& secondary, const QString& primaryName,
                                const QString& secondaryName);
    void FitVideo(std::optional<TVideoZoom> zoom);
    // On the Code page the picture fits its pane, whichever side is short.
    void FitCodeVideo();
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize PictureSize() const;

    QWidget* m_pages[4] = {};
    TLatePage* m_latePages[3] = {}; // List, Table, Graph
    std::unique_ptr<TViewStandIn> m_standIns[static_cast<std::size_t>(TLateView::Count)];
    QStringList m_hiddenColumns;
    QWidget* m_codePage = nullptr;
    QLayout* m_codeVideoHolder = nullptr;
    int m_page = 0;
    QString m_title;
    IQueryController* m_controller = nullptr;
    IMediaView* m_mediaView = nullptr;

    QSplitter* m_clipsSplitter = nullptr; // VideoTopPanel over the clip list
    QSplitter* m_videoTopPanel = nullptr; // VideoPanel beside Panel4
    QFrame* m_videoPanel = nullptr;
    TMediaDisplay* m_mediaDisplay = nullptr;
    QTextEdit* m_note = nullptr;
    TQueryResultIndex* m_queryResultIndex = nullptr;
    TIncrementalQueryView* m_generalProperties = nullptr;
    TIncrementalQueryView* m_questionProperties = nullptr;
    TQueryResultTable* m_queryResultTable = nullptr;
    TQueryResultGraphView* m_queryResultGraph = nullptr;
    TCategorySelectionComboBox* m_primaryCategory = nullptr;
    TCategorySelectionComboBox* m_secondaryCategory = nullptr;
    TCategorySelectionComboBox* m_tablePrimaryCategory = nullptr;
    TCategorySelectionComboBox* m_tableSecondarySelection = nullptr;
};
