/*
 * Keeps a tree view of clip rows in step with a query result and a media controller. The result
 * model's observer calls rebuild or patch the TClipListModel rows, grow the column widths and move
 * the selection without reaching the user-selection path; m_quiet counts these nested quiet
 * sections. A selection the user makes goes through UserSelected to the controller, and the
 * controller's ClipChanged moves the selection back as it plays on. Between fills, column widths
 * only grow. They are measured from cached text widths, and per-situation flags let situations
 * already measured in the same table be skipped.
 */
#include "QueryResultIndex.h"

#include "ClipListModel.h"
#include "Observing.h"
#include "SituationTable.h"
#include "UntStatistics.h"

#include "Situation.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

// A cell of one line of plain text, drawn as the style draws it but without the style's general
// text layout, which measures and lays the text out twice per cell: the list paints every
// visible cell at each scroll. A cell with the focus frame, an icon, a check box or wrapped
// text is left to the styled delegate.
class TClipCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only a cell that the styled delegate would draw as a plain panel plus one line of text takes
    // this path. Focus, editing, wrapped text, icons, check boxes and cell backgrounds fall back,
    // so they look as the style makes them.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const auto others = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDecoration |
                            QStyleOptionViewItem::HasCheckIndicator;
        if ((cell.features & others) ||
            (cell.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
            cell.backgroundBrush.style() != Qt::NoBrush) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget* view = cell.widget;
        // The option's widget decides the style; a cell painted without a widget uses the
        // application style.
        const QStyle* style = view ? view->style() : QApplication::style();
        // The panel carries the selection and hover background. It is drawn before the empty-text
        // check, so a selected row stays highlighted across empty cells too.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, view);
        if (cell.text.isEmpty()) {
            return;
        }
        // Disabled cells use the disabled colours; enabled cells use Normal in an active window
        // and Inactive otherwise.
        QPalette::ColorGroup group = QPalette::Disabled;
        if (cell.state & QStyle::State_Enabled) {
            group = cell.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
        }
        // The text is inset on each side by the style's focus-frame margin plus one pixel: with a
        // margin of 2, the text area is 6 pixels narrower than the cell.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect area = cell.rect.adjusted(margin, 0, -margin, 0);
        painter->save();
        // Clipping to the cell keeps glyph overhang out of the next column. Save and restore keep
        // this clip, font and pen from carrying over to the next cell.
        painter->setClipRect(cell.rect);
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        // The text is elided to the inset width with the cell's own elide mode, and the alignment
        // is mirrored for right-to-left layouts.
        painter->drawText(area,
                          int(QStyle::visualAlignment(cell.direction, cell.displayAlignment)) |
                              Qt::TextSingleLine,
                          cell.fontMetrics.elidedText(cell.text, cell.textElideMode, area.width()));
        painter->restore();
    }
};

} // namespace

TQueryResultIndex::TQueryResultIndex(QWidget* parent)
    : QTreeView(parent), m_rows(new TClipListModel(this)) {
    setModel(m_rows);
    // The delegate is parented to the view and serves every column.
    setItemDelegate(new TClipCellDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are dragged onto a presentation; nothing is dropped here.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // The view itself never sorts; a header click asks the result model to sort instead, which is
    // why the header stays clickable.
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(10);
    connect(header(), &QHeaderView::sectionClicked, this, &TQueryResultIndex::HeaderClicked);
    // Clicking the selected row changes no selection: the click itself plays it.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The press record is taken and reset in one step, so a later click without a matching
        // press never plays a row.
        const int pressed = std::exchange(m_pressedSelectedRow, -1);
        if (index.isValid() && index.row() == pressed) {
            PlayFromStart(pressed);
        }
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            PlayFromStart(index.row());
        }
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Selection changes the code makes itself run with m_quiet above zero and stop here. Only
        // a change the user makes reaches UserSelected, with the first selected row.
        if (m_quiet > 0) {
            return;
        }
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (!rows.isEmpty()) {
            UserSelected(rows.first().row());
        }
    });
    LayColumns();
}

TQueryResultIndex::~TQueryResultIndex() {
    // Unregisters this view from the result model and, if one was set, from the media controller,
    // so neither calls into a destroyed view.
    StopObserving(m_result, static_cast<IQueryResultObserver*>(this));
    if (m_mediaController) {
        m_mediaController->RemoveListener(this);
    }
}

bool TQueryResultIndex::ShowMediaColumns() const {
    return m_rows->Rows().ShowMediaColumns();
}

void TQueryResultIndex::SetShowMediaColumns(bool show) {
    // Only switching the media columns off does anything; asking to show them again changes
    // nothing. The grown widths and measured flags are dropped because the fixed columns change.
    if (show != ShowMediaColumns() && !show) {
        m_rows->SetFixedColumns(false, ShowTeamColumns());
        m_grownWidths.clear();
        ForgetMeasured();
        LayColumns();
    }
}

bool TQueryResultIndex::ShowTeamColumns() const {
    return m_rows->Rows().ShowTeamColumns();
}

void TQueryResultIndex::SetShowTeamColumns(bool show) {
    // As with the media columns, only switching off acts, and the widths and measured flags start
    // anew.
    if (show != ShowTeamColumns() && !show) {
        m_rows->SetFixedColumns(ShowMediaColumns(), false);
        m_grownWidths.clear();
        ForgetMeasured();
        LayColumns();
    }
}

TSituation* TQueryResultIndex::SelectedSituation() const {
    // With single selection at most one row is selected; an empty selection gives null.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_rows->Situation(rows.first().row());
}

int TQueryResultIndex::RowCount() const {
    return m_rows->RowCount();
}

QStringList TQueryResultIndex::Captions() const {
    QStringList captions;
    for (int c = 0; c < m_rows->ColumnCount(); ++c) {
        captions << m_rows->Caption(c);
    }
    return captions;
}

QString TQueryResultIndex::Text(int row, int column) const {
    return m_rows->Text(row, column);
}

TSituation* TQueryResultIndex::Situation(int row) const {
    return m_rows->Situation(row);
}

void TQueryResultIndex::SetResultModel(std::shared_ptr<IQueryResultModel> model) {
    Observe(m_result, std::move(model), static_cast<IQueryResultObserver*>(this));
}

void TQueryResultIndex::QueryModelChanged(IQueryModel&) {
    // Clearing the rows drops the selection, and the quiet count keeps that from reaching
    // UserSelected. The rows, cached text widths and widest digit belong to the old statistics and
    // are all dropped.
    ++m_quiet;
    m_rows->Clear();
    m_textWidths.clear();
    m_widestDigit = QChar();
    ForgetMeasured();
    // The next fill then starts at the first row, even if its situation numbers match the old
    // ones.
    m_sameStatistics = false;
    LayColumns();
    --m_quiet;
}

void TQueryResultIndex::SetMediaController(std::shared_ptr<IMediaController> mediaController) {
    m_mediaController = std::move(mediaController);
}

void TQueryResultIndex::Fill(IQueryResultModel& model) {
    ++m_quiet;
    // Painting is off while the rows are replaced and the columns regrown, so the view paints once
    // at the end.
    setUpdatesEnabled(false);
    // An edit that leaves the rows as they were (a clip added to a presentation, a note)
    // keeps the current row; anything else starts at the first.
    const std::vector<int> before = m_rows->Rows().Ordinals();
    const QModelIndex current = selectionModel()->currentIndex();
    m_rows->Fill(model.GetSituationSet());
    LayColumns();
    // The range from 0 to RowCount - 1 makes WidenColumns take its whole-list path; with no rows
    // it is 0 to -1 and nothing is measured.
    WidenColumns(0, m_rows->RowCount() - 1);
    // Example: after a note edit the ordinals are unchanged and m_sameStatistics is true, so
    // current row 5 stays selected. The first fill after QueryModelChanged finds m_sameStatistics
    // false and selects row 0 whatever the ordinals are.
    const bool same = m_sameStatistics && m_rows->Rows().Ordinals() == before;
    m_sameStatistics = true;
    SelectQuietly(same && current.isValid() ? current.row() : 0);
    setUpdatesEnabled(true);
    --m_quiet;
}

// Fixed columns keep the widths they have grown to; question columns start anew.
void TQueryResultIndex::LayColumns() {
    TClipListRows& rows = m_rows->Rows();
    const int fixed = rows.FixedColumnCount();
    // The vector is cut to the fixed columns, so each question column is laid at its initial
    // width, as is a fixed column whose width is still zero. Example: with 6 fixed and 3 question
    // columns, 6 kept widths are followed by 3 initial ones.
    m_grownWidths.resize(static_cast<std::size_t>(fixed));
    for (int c = 0; c < rows.ColumnCount(); ++c) {
        if (c >= static_cast<int>(m_grownWidths.size())) {
            m_grownWidths.push_back(rows.InitialWidth(c));
        } else if (m_grownWidths[static_cast<std::size_t>(c)] == 0) {
            m_grownWidths[static_cast<std::size_t>(c)] = rows.InitialWidth(c);
        }
        header()->resizeSection(c, m_grownWidths[static_cast<std::size_t>(c)]);
    }
}

// Each column grows to its widest text plus 16 pixels and never shrinks. A full fill
// measures each distinct text once; a single row only its own texts.
void TQueryResultIndex::WidenColumns(int firstRow, int lastRow) {
    // An empty range measures nothing, including the 0 to -1 range of an empty fill.
    if (lastRow < firstRow) {
        return;
    }
    TClipListRows& rows = m_rows->Rows();
    // Columns beyond the grown widths get their initial widths before any measuring, so the
    // indexing below stays in range.
    for (int c = static_cast<int>(m_grownWidths.size()); c < rows.ColumnCount(); ++c) {
        m_grownWidths.push_back(rows.InitialWidth(c)); // a column an inserted row brought
        header()->resizeSection(c, m_grownWidths.back());
    }
    // Only a range over every row uses the distinct texts; any other range reads each row's texts
    // through the model.
    const bool whole = firstRow == 0 && lastRow == m_rows->RowCount() - 1;
    const TSituationTable* table = rows.Table();
    if (whole && table) {
        // A refill after a click or an edit brings few situations not measured before.
        if (table != m_measuredTable) {
            // A different table makes every flag stale. The reread count starts at that table's
            // current count, so its earlier rereads are not replayed.
            m_measured.clear();
            m_measuredTable = table;
            m_measuredRereads = table->Rereads().size();
        }
        const std::vector<int>& rereads = table->Rereads();
        // Each situation reread since the last whole pass loses its flag, so its texts are
        // measured again; an ordinal past the flags has no flag to clear. Example: with 3 rereads
        // seen and 5 now, entries 3 and 4 are cleared.
        for (std::size_t i = m_measuredRereads; i < rereads.size(); ++i) {
            const auto ordinal = static_cast<std::size_t>(rereads[i]);
            if (ordinal < m_measured.size()) {
                m_measured[ordinal] = false;
            }
        }
        m_measuredRereads = rereads.size();
    }
    // DistinctTexts is given the measured flags; the partial path builds no list.
    const std::vector<std::vector<QString>> distinct =
        whole ? rows.DistinctTexts(&m_measured) : std::vector<std::vector<QString>>();
    for (int c = 0; c < m_rows->ColumnCount(); ++c) {
        int width = 0;
        if (whole) {
            for (const QString& text : distinct[static_cast<std::size_t>(c)]) {
                width = std::max(width, TextWidth(text));
            }
        } else {
            for (int r = firstRow; r <= lastRow; ++r) {
                width = std::max(width, TextWidth(m_rows->Text(r, c)));
            }
        }
        int& grown = m_grownWidths[static_cast<std::size_t>(c)];
        // Example: a widest text of 84 px and a grown width of 90 give 100, and the section is
        // resized; a grown width of 120 stays.
        if (grown < width + 16) {
            grown = width + 16;
            header()->resizeSection(c, grown);
        }
    }
    if (whole && table) {
        // The flags grow to the table's situation count, new entries false, and then each listed
        // row's situation number is marked as measured.
        m_measured.resize(static_cast<std::size_t>(table->Count()), false);
        for (int row = 0; row < m_rows->RowCount(); ++row) {
            m_measured[static_cast<std::size_t>(rows.Ordinal(row))] = true;
        }
    }
}

// Refills of the same document show mostly the same texts again. Times, dates and numbers make
// most of the different texts; each digit is measured as the font's widest digit, so that the
// texts of one pattern are measured once. A column is then as wide as its widest text, or a
// little wider where the font's digits differ in width.
int TQueryResultIndex::TextWidth(const QString& text) {
    // The widest digit is found once per document, by the view's current font; QueryModelChanged
    // resets it. On a tie, the lower digit is kept.
    if (m_widestDigit.isNull()) {
        const QFontMetrics metrics = fontMetrics();
        m_widestDigit = QLatin1Char('0');
        for (char digit = '1'; digit <= '9'; ++digit) {
            if (metrics.horizontalAdvance(QLatin1Char(digit)) >
                metrics.horizontalAdvance(m_widestDigit)) {
                m_widestDigit = QLatin1Char(digit);
            }
        }
    }
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // Only a text with digits is copied; the others are looked up as they are.
    QString pattern = text;
    if (std::any_of(text.cbegin(), text.cend(), isDigit)) {
        std::replace_if(pattern.begin(), pattern.end(), isDigit, m_widestDigit);
    }
    // The cache key is the digit-normalised pattern. With 8 as the widest digit, 12:05 and 31:47
    // both become 88:88, so only the first of them is measured.
    const auto found = m_textWidths.constFind(pattern);
    if (found != m_textWidths.constEnd()) {
        return *found;
    }
    const int width = fontMetrics().horizontalAdvance(pattern);
    m_textWidths.insert(pattern, width);
    return width;
}

void TQueryResultIndex::SelectQuietly(int row) {
    // Moves the selection without reaching UserSelected, then reports the row's situation. An
    // out-of-range row, such as 0 in an empty list, clears the selection and reports null.
    ++m_quiet;
    if (row < 0 || row >= m_rows->RowCount()) {
        selectionModel()->clear();
        --m_quiet;
        if (OnSelectSituation) {
            OnSelectSituation(nullptr);
        }
        return;
    }
    const QModelIndex index = m_rows->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::EnsureVisible);
    // The count drops back before OnSelectSituation runs. When SelectQuietly is called from Fill
    // or another quiet section, the outer count still holds.
    --m_quiet;
    if (OnSelectSituation) {
        OnSelectSituation(m_rows->Situation(row));
    }
}

void TQueryResultIndex::UserSelected(int row) {
    // Without a media controller, a user selection does nothing further.
    if (!m_mediaController) {
        return;
    }
    const bool stopped = m_mediaController->IsStopped();
    // In mode 0 the controller moves to the situation's ending time and the row is selected
    // quietly, which also reports it. Other modes hand the row to PlayClip.
    if (m_mediaController->GetMode() == 0) {
        m_mediaController->SetPosition(m_rows->Situation(row)->EndingTime());
        SelectQuietly(row);
    } else {
        m_mediaController->PlayClip(row);
    }
    // A controller that was stopped before, and has a media file, is paused afterwards, so picking
    // a row while stopped leaves it paused rather than playing.
    if (stopped && !m_mediaController->GetMediaFile().isEmpty()) {
        m_mediaController->Pause();
    }
}

int TQueryResultIndex::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TQueryResultIndex::PlayFromStart(int row) {
    if (!m_mediaController || row < 0 || row >= m_rows->RowCount()) {
        return;
    }
    // Outside mode 1 this is the same as the user selecting the row.
    if (m_mediaController->GetMode() != 1) {
        UserSelected(row);
        return;
    }
    // Paused, PlayClip only moves to the clip's start; playing goes on from there.
    m_mediaController->PlayClip(row);
    if (m_mediaController->IsPaused()) {
        m_mediaController->Play();
    }
}

bool TQueryResultIndex::EnterStartsSelectedRow() {
    const int row = SelectedRow();
    if (row < 0 || !m_mediaController) {
        return false;
    }
    // Example: in mode 1 while clip 3 plays, Enter on row 3 returns false and goes to the window,
    // while Enter on row 4 returns true.
    return m_mediaController->GetMode() != 1 || m_mediaController->IsStopped() ||
           m_mediaController->GetClipIndex() != row;
}

bool TQueryResultIndex::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // KeypadModifier is masked out so the keypad's Enter counts. Shift, Ctrl or any other
        // modifier leaves the key to the window.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            EnterStartsSelectedRow()) {
            // The key comes here rather than to the window's play and pause.
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

void TQueryResultIndex::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // This is the same check as in event(), so the key is handled here exactly when it was claimed
    // there.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        EnterStartsSelectedRow()) {
        PlayFromStart(SelectedRow());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TQueryResultIndex::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool plain = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    // This is recorded before the base class handles the press, which may change the selection.
    // Only a plain left press on the row that was already selected counts, so a press that merely
    // selects a row never plays it.
    m_pressedSelectedRow =
        plain && index.isValid() && index.row() == SelectedRow() ? index.row() : -1;
    QTreeView::mousePressEvent(event);
}

void TQueryResultIndex::HeaderClicked(int column) {
    // Nothing happens without a result model, or for a column outside the current captions.
    if (!m_result || column < 0 || column >= m_rows->ColumnCount()) {
        return;
    }
    // Sorting goes by the column's caption. The indicator's direction is read back from the
    // situation set after SortBy, so a repeated click shows whatever order the set now has.
    m_result->SortBy(m_rows->Caption(column));
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(
        column, m_result->GetSituationSet().Ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TQueryResultIndex::ClipInserted(TSituation* situation, int index) {
    ++m_quiet;
    // The insert runs quietly; if the model refuses the row, nothing else changes.
    const bool inserted = m_rows->InsertRow(index, situation);
    --m_quiet;
    if (!inserted) {
        return;
    }
    // The index is clamped to the rows now present: index 9 with 5 rows becomes 4.
    index = std::clamp(index, 0, m_rows->RowCount() - 1);
    WidenColumns(index, index);
    SelectQuietly(index);
    if (m_mediaController) {
        // As in UserSelected, a controller that was stopped before is paused after PlayClip when a
        // media file is set.
        const bool stopped = m_mediaController->IsStopped();
        m_mediaController->PlayClip(index);
        if (stopped && !m_mediaController->GetMediaFile().isEmpty()) {
            m_mediaController->Pause();
        }
    }
    scrollTo(m_rows->index(index, 0));
}

void TQueryResultIndex::ClipDeleted(TSituation*, int index) {
    // The count is taken before the removal. The row that moves into the gap is selected, and
    // removing the last row selects the new last. Removing the only row calls no SelectQuietly, so
    // OnSelectSituation is not told.
    const int count = m_rows->RowCount();
    if (index < 0 || index >= count) {
        return;
    }
    ++m_quiet;
    m_rows->RemoveRow(index);
    --m_quiet;
    if (index < m_rows->RowCount()) {
        SelectQuietly(index);
    } else if (index == count - 1 && m_rows->RowCount() > 0) {
        SelectQuietly(m_rows->RowCount() - 1);
    }
}

void TQueryResultIndex::ClipUpdated(TSituation* situation, int index) {
    if (index < 0 || index >= m_rows->RowCount()) {
        return;
    }
    // The row is replaced by a remove and an insert at the same place, with painting off so the
    // gap is never drawn. It is remeasured and reselected only if the insert took.
    ++m_quiet;
    setUpdatesEnabled(false);
    m_rows->RemoveRow(index);
    const bool inserted = m_rows->InsertRow(index, situation);
    setUpdatesEnabled(true);
    --m_quiet;
    if (inserted) {
        WidenColumns(index, index);
        SelectQuietly(index);
    }
}

void TQueryResultIndex::ClipMovedDown(int index) {
    // The row must have a row below it. The move runs quietly, so any selection change it causes
    // does not reach UserSelected.
    if (index < 0 || index >= m_rows->RowCount() - 1) {
        return;
    }
    ++m_quiet;
    m_rows->MoveRow(index, index + 1);
    --m_quiet;
}

void TQueryResultIndex::ClipMovedUp(int index) {
    // The row must have a row above it; the move runs quietly for the same reason.
    if (index <= 0 || index >= m_rows->RowCount()) {
        return;
    }
    ++m_quiet;
    m_rows->MoveRow(index, index - 1);
    --m_quiet;
}

void TQueryResultIndex::ClipChanged(int index, int) {
    // Clips of a presentation are no rows of this list.
    if (m_mediaController && m_mediaController->IsPlayingSequence()) {
        return;
    }
    // The controller's clip index is used as the row; SelectQuietly clears the selection when the
    // index is out of range.
    SelectQuietly(index);
}
