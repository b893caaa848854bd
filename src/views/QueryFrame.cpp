#include "QueryFrame.h"

#include "CategorySelectionComboBox.h"
#include "IncrementalQueryView.h"
#include "MediaDisplay.h"
#include "QueryResultGraphView.h"
#include "QueryResultIndex.h"
#include "QueryResultTable.h"
#include "RtfReader.h"
#include "VelRegistry.h"
#include "ViewStandIn.h"

#include "Situation.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLayout>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The general properties in column order. The question grid gets the same list but, with
// psExclude, does not read it.
const QStringList kGeneralProperties = {"Presentation", "Medium",    "Team",         "Team 1",
                                        "Team 2",       "Clip Type", "Time Interval"};
// The default entry of all four category selectors.
const QString kNoCategorization = QStringLiteral("<No Categorization>");

// A read-only header strip with fixed captions, as the selectors' labels.
QHeaderView* HeaderStrip(const QStringList& captions, int sectionWidth, QWidget* parent) {
    // A model with no rows, used only to supply the captions.
    auto* model = new QStandardItemModel(0, static_cast<int>(captions.size()), parent);
    model->setHorizontalHeaderLabels(captions);
    auto* strip = new QHeaderView(Qt::Horizontal, parent);
    strip->setModel(model);
    strip->setSectionsClickable(false);
    strip->setSectionResizeMode(QHeaderView::Fixed);
    strip->setDefaultSectionSize(sectionWidth);
    strip->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return strip;
}

// Items separated by commas, each may be double-quoted (a doubled quote inside standing for
// one); blanks around an item do not count. A blank inside an item does not split it, so
// that "Team 1,Clip Type" names those two columns and not "Team" as well.
QStringList ReadHiddenColumns(const QString& text) {
    QStringList items;
    QString item;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                item += c;
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    // A trailing item is kept when it is not blank or when earlier items exist. So "a," gives a
    // and an empty item, while an empty or blank text gives no items.
    if (!item.trimmed().isEmpty() || !items.isEmpty()) {
        items << item.trimmed();
    }
    return items;
}

// Sets the object name used to find the widget, with the same text as its accessible name unless
// another is given.
void Name(QWidget* widget, const QString& name, const QString& accessibleName = {}) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName.isEmpty() ? name : accessibleName);
}

} // namespace

// A page whose content is made when it is first shown, or asked for: the window starts on the
// Clips page, and widgets it does not show cost their making, their part in every notification
// and the events the first show sends to every widget.
class TLatePage final : public QWidget {
public:
    TLatePage(QWidget* parent, std::function<void(QWidget&)> build)
        : QWidget(parent), m_build(std::move(build)) {}

    void Build() {
        // std::exchange clears the builder before it runs, so building happens at most once and
        // IsBuilt is already true while it runs.
        if (std::function<void(QWidget&)> build = std::exchange(m_build, nullptr)) {
            // The layout exists before the builder runs, because the builders add their widgets to
            // page.layout().
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            build(*this);
        }
    }
    bool IsBuilt() const { return !m_build; }
    // Made before it shows, so that its content shows with it.
    void setVisible(bool visible) override {
        if (visible) {
            Build();
        }
        QWidget::setVisible(visible);
    }

private:
    std::function<void(QWidget&)> m_build;
};

TQueryFrame::TQueryFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FraQuery"));
    for (auto& standIn : m_standIns) {
        standIn = std::make_unique<TViewStandIn>();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the Clips page is built at once; it is the one shown first.
    m_pages[0] = BuildClipsPage();
    m_latePages[0] = new TLatePage(this, [this](QWidget& page) { BuildListPage(page); });
    Name(m_latePages[0], QStringLiteral("PageList"), tr("List"));
    m_latePages[1] = new TLatePage(this, [this](QWidget& page) { BuildTablePage(page); });
    Name(m_latePages[1], QStringLiteral("PageTable"), tr("Table"));
    m_latePages[2] = new TLatePage(this, [this](QWidget& page) { BuildGraphPage(page); });
    Name(m_latePages[2], QStringLiteral("PageGraph"), tr("Graph"));
    // m_pages holds Clips, then the late pages in List, Table, Graph order.
    std::copy(std::begin(m_latePages), std::end(m_latePages), m_pages + 1);
    for (QWidget* page : m_pages) {
        layout->addWidget(page);
        // Only the Clips page starts visible. Hiding a late page does not build it.
        page->setVisible(page == m_pages[0]);
    }
    // The display made by BuildClipsPage just above.
    m_mediaView = m_mediaDisplay;
}

TQueryFrame::~TQueryFrame() = default;

QWidget* TQueryFrame::BuildClipsPage() {
    auto* page = new QWidget(this);
    Name(page, QStringLiteral("PageClips"), tr("Clips"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    m_clipsSplitter = new QSplitter(Qt::Vertical, page);
    m_clipsSplitter->setHandleWidth(3);
    m_clipsSplitter->setChildrenCollapsible(false);
    layout->addWidget(m_clipsSplitter);

    m_videoTopPanel = new QSplitter(Qt::Horizontal, m_clipsSplitter);
    Name(m_videoTopPanel, QStringLiteral("VideoTopPanel"));
    m_videoTopPanel->setHandleWidth(3);
    m_videoTopPanel->setChildrenCollapsible(false);

    m_videoPanel = new QFrame(m_videoTopPanel);
    Name(m_videoPanel, QStringLiteral("VideoPanel"), tr("Video"));
    m_videoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_videoPanel->setLineWidth(2);
    auto* videoLayout = new QVBoxLayout(m_videoPanel);
    videoLayout->setContentsMargins(0, 0, 0, 0);
    m_mediaDisplay = new TMediaDisplay(m_videoPanel);
    Name(m_mediaDisplay, QStringLiteral("MediaDisplay"), tr("Video display"));
    videoLayout->addWidget(m_mediaDisplay);
    // Refits the zoom once a video has opened and its picture size is known.
    m_mediaDisplay->OnOpenComplete = [this] { MediaDisplayOpenComplete(); };
    // The pane fits the picture to its panel through the zoom, which needs the custom size.
    m_mediaDisplay->SetDisplaySize(TDisplaySize::mpCustomSize);

    auto* notePanel = new QFrame(m_videoTopPanel);
    Name(notePanel, QStringLiteral("Panel4"), tr("Note"));
    notePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    notePanel->setLineWidth(2);
    auto* noteLayout = new QVBoxLayout(notePanel);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(0);
    QHeaderView* noteHeader = HeaderStrip({tr("Note")}, 100, notePanel);
    Name(noteHeader, QStringLiteral("HeaderControl1"), tr("Note"));
    noteHeader->setStretchLastSection(true);
    noteHeader->setFixedHeight(noteHeader->sizeHint().height());
    noteLayout->addWidget(noteHeader);
    m_note = new QTextEdit(notePanel);
    Name(m_note, QStringLiteral("Note"), tr("Note"));
    m_note->setReadOnly(true);
    m_note->setFrameShape(QFrame::NoFrame);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    noteLayout->addWidget(m_note);

    m_videoTopPanel->addWidget(m_videoPanel);
    m_videoTopPanel->addWidget(notePanel);
    // Extra width goes to the note and not to the video panel.
    m_videoTopPanel->setStretchFactor(1, 1);
    m_videoTopPanel->setSizes({393, 400});
    m_videoTopPanel->handle(1)->setObjectName(QStringLiteral("VerticalVideoSplitter"));
    // Moving the handle between video and note refits the zoom to the panel's new width.
    connect(m_videoTopPanel, &QSplitter::splitterMoved, this,
            [this] { VerticalVideoSplitterMoved(); });

    m_queryResultIndex = new TQueryResultIndex(m_clipsSplitter);
    Name(m_queryResultIndex, QStringLiteral("QueryResultIndex"), tr("Clips"));
    m_queryResultIndex->OnSelectSituation = [this](TSituation* situation) {
        QueryResultIndexSelectSituation(situation);
    };
    m_clipsSplitter->addWidget(m_videoTopPanel);
    m_clipsSplitter->addWidget(m_queryResultIndex);
    m_clipsSplitter->setStretchFactor(1, 1);
    m_clipsSplitter->setSizes({258, 300});
    m_clipsSplitter->handle(1)->setObjectName(QStringLiteral("HorizontalVideoSplitter"));
    // Moving the handle between the top panes and the clip list refits the zoom to the new height.
    connect(m_clipsSplitter, &QSplitter::splitterMoved, this,
            [this] { HorizontalVideoSplitterMoved(); });
    return page;
}

// Clips is always built. The three late pages report their TLatePage, and any other number, the
// code page included, reports false.
bool TQueryFrame::IsPageBuilt(int page) const {
    if (page >= kPageList && page <= kPageGraph) {
        return m_latePages[page - kPageList]->IsBuilt();
    }
    return page == kPageClips;
}

void TQueryFrame::BuildPage(int page) {
    // Page must be one of the late pages, since it indexes m_latePages directly.
    m_latePages[page - kPageList]->Build();
}

TIncrementalQueryView* TQueryFrame::GeneralProperties() {
    // The view pointer is null until its page is built, so each getter builds the page first. This
    // lets callers reach a view before the page has ever been shown.
    BuildPage(kPageList);
    return m_generalProperties;
}

TIncrementalQueryView* TQueryFrame::QuestionProperties() {
    BuildPage(kPageList);
    return m_questionProperties;
}

TQueryResultTable* TQueryFrame::QueryResultTable() {
    BuildPage(kPageTable);
    return m_queryResultTable;
}

TCategorySelectionComboBox* TQueryFrame::TablePrimaryCategory() {
    BuildPage(kPageTable);
    return m_tablePrimaryCategory;
}

TCategorySelectionComboBox* TQueryFrame::TableSecondarySelection() {
    BuildPage(kPageTable);
    return m_tableSecondarySelection;
}

TQueryResultGraphView* TQueryFrame::QueryResultGraph() {
    BuildPage(kPageGraph);
    return m_queryResultGraph;
}

TCategorySelectionComboBox* TQueryFrame::PrimaryCategory() {
    BuildPage(kPageGraph);
    return m_primaryCategory;
}

TCategorySelectionComboBox* TQueryFrame::SecondaryCategory() {
    BuildPage(kPageGraph);
    return m_secondaryCategory;
}

void TQueryFrame::BuildListPage(QWidget& page) {
    auto* splitter = new QSplitter(Qt::Vertical, &page);
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);
    page.layout()->addWidget(splitter);
    m_generalProperties = new TIncrementalQueryView(splitter);
    Name(m_generalProperties, QStringLiteral("GeneralProperties"), tr("General properties"));
    m_generalProperties->Properties = kGeneralProperties;
    m_generalProperties->PropertiesSelection = TPropertiesSelection::psInclude;
    m_questionProperties = new TIncrementalQueryView(splitter);
    Name(m_questionProperties, QStringLiteral("QuestionProperties"), tr("Question properties"));
    m_questionProperties->Properties = kGeneralProperties;
    // psExclude makes this grid list question properties taken from the document and not the fixed
    // list.
    m_questionProperties->PropertiesSelection = TPropertiesSelection::psExclude;
    splitter->addWidget(m_generalProperties);
    splitter->addWidget(m_questionProperties);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({213, 300});
    splitter->handle(1)->setObjectName(QStringLiteral("Splitter10"));
    // Hidden columns read by an earlier SetController are applied here because the grid did not
    // exist then. SetController applies them itself once the page is built.
    HideGeneralColumns();
    StandIn(TLateView::General).Attach(*m_generalProperties);
    StandIn(TLateView::Question).Attach(*m_questionProperties);
}

QWidget* TQueryFrame::BuildSelectorPanel(const QString& name, int height, const QString& stripName,
                                         const QString& first, const QString& second,
                                         TCategorySelectionComboBox*& primary,
                                         TCategorySelectionComboBox*& secondary,
                                         const QString& primaryName, const QString& secondaryName) {
    // The panel has no layout: its parts are placed by fixed geometry. It is made without a
    // parent, and the caller reparents it. The secondary selector starts at x 200, under the
    // second 200-wide caption.
    auto* panel = new QWidget;
    Name(panel, name);
    QHeaderView* strip = HeaderStrip({first, second}, 200, panel);
    Name(strip, stripName, first + " / " + second);
    // Only labels: it takes no clicks, but reads as clearly as the rest.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    strip->setFocusPolicy(Qt::NoFocus);
    const int stripHeight = strip->sizeHint().height();
    strip->setGeometry(0, 0, 400, stripHeight);
    primary = new TCategorySelectionComboBox(panel);
    Name(primary, primaryName, first);
    primary->CategorizationPriority = TCategorizationPriority::cpPrimary;
    primary->DefaultText = kNoCategorization;
    secondary = new TCategorySelectionComboBox(panel);
    Name(secondary, secondaryName, second);
    secondary->CategorizationPriority = TCategorizationPriority::cpSecondary;
    secondary->DefaultText = kNoCategorization;
    const int comboHeight = primary->sizeHint().height();
    primary->setGeometry(0, stripHeight, 204, comboHeight);
    secondary->setGeometry(200, stripHeight, 204, comboHeight);
    // The height is the larger of the given one and what the parts need: with a 20-pixel strip and
    // a 22-pixel box, max(41, 44) gives 44.
    panel->setFixedHeight(std::max(height, stripHeight + comboHeight + 2));
    return panel;
}

void TQueryFrame::BuildTablePage(QWidget& page) {
    QWidget* panel = BuildSelectorPanel(
        QStringLiteral("Panel1"), 41, QStringLiteral("ListView2"), tr("Rows"), tr("Columns"),
        m_tablePrimaryCategory, m_tableSecondarySelection, QStringLiteral("TablePrimaryCategory"),
        QStringLiteral("TableSecondarySelection"));
    panel->setParent(&page);
    // The cast holds because TLatePage::Build creates a QVBoxLayout before calling this builder.
    auto* layout = static_cast<QVBoxLayout*>(page.layout());
    layout->addWidget(panel);
    m_queryResultTable = new TQueryResultTable(&page);
    Name(m_queryResultTable, QStringLiteral("QueryResultTable"), tr("Statistics table"));
    layout->addWidget(m_queryResultTable, 1);
    StandIn(TLateView::TablePrimary).Attach(*m_tablePrimaryCategory);
    StandIn(TLateView::TableSecondary).Attach(*m_tableSecondarySelection);
    StandIn(TLateView::Table).Attach(*m_queryResultTable);
}

void TQueryFrame::BuildGraphPage(QWidget& page) {
    QWidget* panel =
        BuildSelectorPanel(QStringLiteral("GraphTopPanel"), 43, QStringLiteral("ListView1"),
                           tr("X-Axis"), tr("Z-Axis"), m_primaryCategory, m_secondaryCategory,
                           QStringLiteral("PrimaryCategory"), QStringLiteral("SecondaryCategory"));
    panel->setParent(&page);
    auto* layout = static_cast<QVBoxLayout*>(page.layout());
    layout->addWidget(panel);
    m_queryResultGraph = new TQueryResultGraphView(&page);
    Name(m_queryResultGraph, QStringLiteral("QueryResultGraph"), tr("Graph"));
    layout->addWidget(m_queryResultGraph, 1);
    StandIn(TLateView::Primary).Attach(*m_primaryCategory);
    StandIn(TLateView::Secondary).Attach(*m_secondaryCategory);
    StandIn(TLateView::Graph).Attach(*m_queryResultGraph);
}

template <class TInterface, class TView>
TInterface* TQueryFrame::ViewOrStandIn(TView* view, TLateView standIn) const {
    if (view) {
        return view;
    }
    return &StandIn(standIn);
}

IQueryDefinitionView* TQueryFrame::GetDefinitionView(int index) {
    switch (index) {
    case 0:
        return ViewOrStandIn<IQueryDefinitionView>(m_primaryCategory, TLateView::Primary);
    case 1:
        return ViewOrStandIn<IQueryDefinitionView>(m_secondaryCategory, TLateView::Secondary);
    case 2:
        return ViewOrStandIn<IQueryDefinitionView>(m_generalProperties, TLateView::General);
    case 3:
        return ViewOrStandIn<IQueryDefinitionView>(m_questionProperties, TLateView::Question);
    case 5:
        return ViewOrStandIn<IQueryDefinitionView>(m_tablePrimaryCategory, TLateView::TablePrimary);
    case 6:
        return ViewOrStandIn<IQueryDefinitionView>(m_tableSecondarySelection,
                                                   TLateView::TableSecondary);
    case 7:
        return ViewOrStandIn<IQueryDefinitionView>(m_queryResultTable, TLateView::Table);
    case 8:
        return ViewOrStandIn<IQueryDefinitionView>(m_queryResultGraph, TLateView::Graph);
    // Other indexes give null.
    default:
        return nullptr;
    }
}

IQueryResultView* TQueryFrame::GetResultView(int index) {
    switch (index) {
    case 0:
        return ViewOrStandIn<IQueryResultView>(m_generalProperties, TLateView::General);
    case 1:
        return ViewOrStandIn<IQueryResultView>(m_questionProperties, TLateView::Question);
    case 2:
        return ViewOrStandIn<IQueryResultView>(m_queryResultGraph, TLateView::Graph);
    case 3:
        return ViewOrStandIn<IQueryResultView>(m_queryResultTable, TLateView::Table);
    case 4:
        return m_queryResultIndex;
    default:
        return nullptr;
    }
}

void TQueryFrame::SetController(IQueryController* controller) {
    // The settings key is derived from the product name that the repository controller reports.
    const QString product = controller->GetRepositoryController()->GetProductName();
    TVelRegistry settings(TVelRegistry::AdminRoot,
                          "Software\\Velmora\\" + product + "\\Repository\\Query");
    m_controller = controller;
    controller->AddMediaListener(m_queryResultIndex);
    // An empty or missing value gives no hidden columns.
    m_hiddenColumns = ReadHiddenColumns(settings.ReadString("HiddenColumnsDefault", ""));
    // A hidden Team, matched ignoring case, turns off the clip list's team columns.
    if (m_hiddenColumns.contains(QStringLiteral("Team"), Qt::CaseInsensitive)) {
        m_queryResultIndex->SetShowTeamColumns(false);
    }
    if (m_generalProperties) {
        HideGeneralColumns();
    }
    // Set in the constructor, so the clip list receives the display's media controller.
    if (m_mediaView) {
        m_queryResultIndex->SetMediaController(m_mediaView->GetController());
    }
}

void TQueryFrame::HideGeneralColumns() {
    // Requires the List page to be built. Each hidden name removes at most the first property
    // matching it, ignoring case, and unknown names change nothing. The grid's columns follow at
    // its next build.
    QStringList& general = m_generalProperties->Properties;
    for (const QString& item : m_hiddenColumns) {
        const auto found = std::find_if(general.begin(), general.end(), [&](const QString& name) {
            return name.compare(item, Qt::CaseInsensitive) == 0;
        });
        if (found != general.end()) {
            general.erase(found);
        }
    }
}

QSplitter* TQueryFrame::PlaceBesideClipList(QWidget* pane) {
    // Puts a new horizontal splitter where the clip list was, with the clip list on the left and
    // the pane on the right. Only the clip list stretches.
    auto* beside = new QSplitter(Qt::Horizontal);
    beside->setObjectName(QStringLiteral("PresentationsSplitter"));
    beside->setHandleWidth(3);
    beside->setChildrenCollapsible(false);
    m_clipsSplitter->replaceWidget(m_clipsSplitter->indexOf(m_queryResultIndex), beside);
    beside->addWidget(m_queryResultIndex);
    beside->addWidget(pane);
    beside->setStretchFactor(0, 1);
    beside->setStretchFactor(1, 0);
    m_clipsSplitter->setStretchFactor(m_clipsSplitter->indexOf(beside), 1);
    // The clip list is reparented twice on the way, which leaves it hidden, so it is shown again.
    m_queryResultIndex->show();
    return beside;
}

void TQueryFrame::ShowPage(int page) {
    if (page == m_page) {
        return;
    }
    // Every built-in page is hidden first, and only the requested one is shown again below.
    for (QWidget* widget : m_pages) {
        widget->hide();
    }
    if (m_codePage) {
        m_codePage->hide();
        // The one video pane goes where the page that shows it is.
        QLayout* home = page == kPageCode ? m_codeVideoHolder : m_videoPanel->layout();
        // The display moves only when it is not already in the target layout. It is taken out of
        // both layouts so that it ends up in exactly one.
        if (home->indexOf(m_mediaDisplay) < 0) {
            m_videoPanel->layout()->removeWidget(m_mediaDisplay);
            m_codeVideoHolder->removeWidget(m_mediaDisplay);
            home->addWidget(m_mediaDisplay);
            m_mediaDisplay->show();
        }
    }
    // The previous page is kept so that leaving the code page can refit the video.
    const int previous = std::exchange(m_page, page);
    if (page >= kPageClips && page <= kPageGraph) {
        m_pages[page - 1]->show();
    } else if (page == kPageCode && m_codePage) {
        m_codePage->show();
    }
    if (page == kPageCode) {
        // On the code page the zoom fits the holder's area.
        FitCodeVideo();
    } else if (previous == kPageCode) {
        VerticalVideoSplitterMoved(); // back in its panel on the Clips page
    }
}

void TQueryFrame::SetCodePage(QWidget* page, QLayout* videoHolder) {
    // The code page is added last to the frame's layout and is visible only if it is already the
    // current page.
    m_codePage = page;
    m_codeVideoHolder = videoHolder;
    layout()->addWidget(page);
    page->setVisible(m_page == kPageCode);
    if (QWidget* pane = videoHolder->parentWidget()) {
        // The filter refits the video whenever the holder's widget is resized.
        pane->installEventFilter(this);
    }
}

void TQueryFrame::FitCodeVideo() {
    // Works only while the code page is shown and its holder has a widget.
    QWidget* pane = m_codeVideoHolder ? m_codeVideoHolder->parentWidget() : nullptr;
    if (!pane || m_page != kPageCode) {
        return;
    }
    const QRect area = pane->contentsRect();
    // Each axis leaves a 4-pixel margin.
    const std::optional<TVideoZoom> byWidth = ZoomToWidth(area.width() - 4, PictureSize());
    const std::optional<TVideoZoom> byHeight = ZoomToHeight(area.height() - 4, PictureSize());
    // The smaller zoom is used, so the picture fits both ways. Nothing changes while either zoom
    // is unknown.
    if (byWidth && byHeight) {
        m_mediaDisplay->SetZoomSize(std::min(byWidth->zoom, byHeight->zoom));
    }
}

bool TQueryFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && m_codeVideoHolder &&
        watched == m_codeVideoHolder->parentWidget()) {
        FitCodeVideo();
    }
    // The event still goes on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

void TQueryFrame::QueryResultIndexSelectSituation(TSituation* situation) {
    // No situation, for example when the selection is cleared, empties the note.
    if (!situation) {
        m_note->clear();
        return;
    }
    LoadNote(*m_note->document(), situation->Note());
}

QSize TQueryFrame::PictureSize() const {
    return {m_mediaDisplay->ImageSourceWidth(), m_mediaDisplay->ImageSourceHeight()};
}

void TQueryFrame::FitVideo(std::optional<TVideoZoom> zoom) {
    if (!zoom) {
        return; // no picture size is known while no video is open
    }
    // The top area gets the zoom's height and the clip list the rest of the previous total: a
    // total of 558 and topHeight 300 give 300 and 258. The video and note panes are split the same
    // way by panelWidth.
    const int total = m_clipsSplitter->sizes().value(0) + m_clipsSplitter->sizes().value(1);
    m_clipsSplitter->setSizes({zoom->topHeight, std::max(0, total - zoom->topHeight)});
    const int width = m_videoTopPanel->sizes().value(0) + m_videoTopPanel->sizes().value(1);
    m_videoTopPanel->setSizes({zoom->panelWidth, std::max(0, width - zoom->panelWidth)});
    m_mediaDisplay->SetZoomSize(zoom->zoom);
}

void TQueryFrame::VerticalVideoSplitterMoved() {
    // A moved vertical handle changes the panel's width, so the zoom is chosen to fit that width.
    FitVideo(ZoomToWidth(m_videoPanel->contentsRect().width(), PictureSize()));
}

void TQueryFrame::MediaDisplayOpenComplete() {
    // The fit follows wherever the display currently sits.
    if (m_page == kPageCode) {
        FitCodeVideo();
        return;
    }
    VerticalVideoSplitterMoved();
}

void TQueryFrame::HorizontalVideoSplitterMoved() {
    // A moved horizontal handle changes the panel's height, so the zoom is chosen to fit that
    // height.
    FitVideo(ZoomToHeight(m_videoPanel->contentsRect().height(), PictureSize()));
}
