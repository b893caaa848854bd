/*
 * Shows the filter grid through a TStringGridModel that stores texts column by column, with grid
 * row 0 holding the property names. The view shows grid rows from 1 on, so view row r is grid row
 * r + 1. The definition model supplies the properties and the selection, and the result model
 * supplies the counts. A rebuilt definition rebuilds the columns, while a selection or result
 * change only re-sorts them. Every publish copies the definition's selection into the view's
 * selection model. PaintCell draws each cell, and a click or Space on a cell toggles its value in
 * the definition.
 */
#include "IncrementalQueryView.h"

#include "ResultTableGrid.h"
#include "StringGridModel.h"
#include "ViewColours.h"

#include "MatchStatFile.h"
#include "QuestionDscr.h"
#include "SituationDscr.h"
#include "SituationFile.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TIncrementalQueryView::TIncrementalQueryView(QWidget* parent)
    : QTableView(parent), m_cells(new TStringGridModel(this)) {
    // The accessible text includes the count, which the string model cannot know, so the model
    // asks this view for it.
    m_cells->accessibleText = [this](int column, int row) { return AccessibleText(column, row); };
    // Each cell is painted by PaintCell instead of the default item drawing.
    PrepareStringGrid(*this, *m_cells, kDefaultColumnWidth,
                      [this](QPainter& painter, const QStyleOptionViewItem& option, int column,
                             int row) { PaintCell(painter, option, column, row); });
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// The result observer is passed as that interface pointer, the same cast SetResultModel uses,
// because this object derives from several observer bases.
TIncrementalQueryView::~TIncrementalQueryView() {
    StopObserving(m_definition, this);
    StopObserving(m_result, static_cast<IQueryResultObserver*>(this));
}

int TIncrementalQueryView::ColumnCount() const {
    return m_cells->ColumnCount();
}

int TIncrementalQueryView::RowCount() const {
    return m_cells->RowCount();
}

QString TIncrementalQueryView::Cell(int column, int row) const {
    return m_cells->Cell(column, row);
}

int TIncrementalQueryView::Count(int column, int row) const {
    // Row 0 holds the property name, which has no count.
    if (!m_result || row < 1) {
        return 0;
    }
    // Counts are looked up by the column's property name and the cell's value text.
    return m_result->GetCount(Cell(column, 0), Cell(column, row));
}

void TIncrementalQueryView::SetDefinitionModel(std::shared_ptr<IQueryDefinitionModel> definition) {
    Observe(m_definition, std::move(definition), this);
}

void TIncrementalQueryView::SetResultModel(std::shared_ptr<IQueryResultModel> model) {
    Observe(m_result, std::move(model), static_cast<IQueryResultObserver*>(this));
    // Every count on screen comes from the result model, so the grid is repainted whenever that
    // model is replaced.
    viewport()->update();
}

void TIncrementalQueryView::DefinitionRebuilt(IQueryDefinitionModel&) {
    BuildColumns();
    viewport()->update();
}

void TIncrementalQueryView::SelectionChanged(IQueryDefinitionModel&) {
    SortColumns();
    viewport()->update();
}

void TIncrementalQueryView::ResultChanged(IQueryResultModel&) {
    SortColumns();
    viewport()->update();
}

// Without a definition the columns stay as they are.
void TIncrementalQueryView::BuildColumns() {
    if (!m_definition) {
        return;
    }
    TColumns columns;
    // With psInclude, the columns follow Properties in order, and names the definition has no
    // property for are skipped.
    if (PropertiesSelection == TPropertiesSelection::psInclude) {
        for (const QString& name : Properties) {
            if (std::shared_ptr<IQueryProperty> property = m_definition->FindProperty(name)) {
                AddColumn(columns, *property);
            }
        }
    } else if (TMatchStatFile* document = m_controller ? m_controller->GetDocument() : nullptr) {
        QStringList shown;
        for (const TSituationDscr* situation : document->SituationFile()->Situations()) {
            for (const TQuestionDscr* question : situation->Questions()) {
                const QString text = QString::fromUtf8(question->Text());
                if (shown.contains(text)) {
                    continue;
                }
                if (std::shared_ptr<IQueryProperty> property = m_definition->FindProperty(text)) {
                    shown << text;
                    AddColumn(columns, *property);
                }
            }
        }
    }
    // The grid keeps at least a header row and one value row even with no columns. Otherwise the
    // longest column, header included, sets the row count: a property with 5 values gives 6 rows.
    int rowCount = 2;
    for (const auto& column : columns) {
        rowCount = std::max(rowCount, static_cast<int>(column.size()));
    }
    if (columns == m_built) {
        // Rebuilt after an edit that left the values as they were: the widths stay.
        Publish(std::move(columns), rowCount);
        SortColumns();
        return;
    }
    // Stored unsorted, so the next build compares against what the definition gave and not against
    // an order that depends on the counts.
    m_built = columns;
    // A new set of columns starts from the default widths.
    for (int c = 0; c < m_cells->ColumnCount(); ++c) {
        setColumnWidth(c, kDefaultColumnWidth);
    }
    Publish(std::move(columns), rowCount);
    // Widening runs after publishing because it measures the new cell texts.
    WidenColumns();
    SortColumns();
}

void TIncrementalQueryView::AddColumn(TColumns& columns, IQueryProperty& property) {
    // The header comes first, then the values in the property's own order, so a column holds its
    // value count plus one.
    std::vector<QString> column;
    const int count = property.GetValueCount();
    column.reserve(static_cast<std::size_t>(count) + 1);
    column.push_back(property.GetName());
    for (int i = 0; i < count; ++i) {
        column.push_back(property.GetValue(i)->GetText());
    }
    columns.push_back(std::move(column));
}

// The exchange sort by descending count; each column's counts are read once, which gives
// the order that reading them at every comparison gives.
void TIncrementalQueryView::SortColumns() {
    // Each column is rebuilt from the published cells: its header, then the run of non-empty
    // values below it, reordered by their counts.
    TColumns columns;
    columns.reserve(static_cast<std::size_t>(m_cells->ColumnCount()));
    for (int c = 0; c < m_cells->ColumnCount(); ++c) {
        std::vector<QString> column;
        column.reserve(static_cast<std::size_t>(RowCount()));
        column.push_back(Cell(c, 0));
        int filled = 1;
        // Values end at the first empty cell, which is where shorter columns end.
        while (filled < RowCount() && !Cell(c, filled).isEmpty()) {
            ++filled;
        }
        std::vector<int> counts;
        counts.reserve(static_cast<std::size_t>(filled - 1));
        for (int r = 1; r < filled; ++r) {
            counts.push_back(Count(c, r));
        }
        // ExchangeOrder returns indexes into counts, and +1 turns them back into grid rows. Counts
        // 2, 7, 4 give indexes 1, 2, 0, which are rows 2, 3, 1.
        for (int index : ExchangeOrder(std::move(counts))) {
            column.push_back(Cell(c, index + 1));
        }
        columns.push_back(std::move(column));
    }
    // The row count is kept from the build, so sorting never changes the grid's height.
    Publish(std::move(columns), RowCount());
}

void TIncrementalQueryView::Publish(TColumns columns, int rowCount) {
    m_cells->SetCells(std::move(columns), rowCount);
    // Mirror the definition's selection for assistive technology.
    QItemSelection selection;
    if (m_definition) {
        for (int c = 0; c < ColumnCount(); ++c) {
            // A column whose property is not selected adds nothing to the selection.
            if (!m_definition->IsPropertySelected(Cell(c, 0))) {
                continue;
            }
            for (int r = 1; r < RowCount() && !Cell(c, r).isEmpty(); ++r) {
                if (m_definition->IsValueSelected(Cell(c, 0), Cell(c, r))) {
                    // Grid row r is model row r - 1.
                    const QModelIndex index = m_cells->index(r - 1, c);
                    selection.select(index, index);
                }
            }
        }
    }
    // ClearAndSelect drops whatever the view itself had selected, so the view's selection equals
    // the definition's after each publish.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Columns grow to their widest text plus room for the count box; they never shrink. Only a
// build changes the texts; sorting only reorders them, so the widths stay.
void TIncrementalQueryView::WidenColumns() {
    if (!m_definition) {
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    const QFontMetrics headerMetrics = horizontalHeader()->fontMetrics();
    for (int c = 0; c < ColumnCount(); ++c) {
        // The 30 extra pixels leave room for the 24-pixel count box and the text margins. The
        // header text is measured in the header's font.
        int width = headerMetrics.horizontalAdvance(Cell(c, 0)) + 30;
        for (int r = 1; r < RowCount() && !Cell(c, r).isEmpty(); ++r) {
            width = std::max(width, metrics.horizontalAdvance(Cell(c, r)) + 30);
        }
        if (columnWidth(c) < width) {
            setColumnWidth(c, width);
        }
    }
}

void TIncrementalQueryView::PaintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                      int column, int row) {
    // A value cell is highlighted when selected. Its text turns red when its count is 0 and its
    // property has no selected value. Empty cells get only the base fill when there is a
    // definition.
    const QRect rect = option.rect;
    const QPalette& palette = option.palette;
    const QString& text = Cell(column, row);
    painter.fillRect(rect, palette.base());
    painter.setFont(option.font);
    if (m_definition && !text.isEmpty()) {
        const QString& header = Cell(column, 0);
        const bool selected = m_definition->IsValueSelected(header, text);
        const bool propertySelected = m_definition->IsPropertySelected(header);
        const int count = Count(column, row);
        QColor textColour = palette.color(QPalette::Text);
        if (selected) {
            painter.fillRect(rect, palette.highlight());
            textColour = palette.color(QPalette::HighlightedText);
        } else if (count == 0 && !propertySelected) {
            textColour = QColor(255, 0, 0); // choosing it would leave no situation
        }
        painter.setPen(textColour);
        // The text stops short of the count box, which takes the rightmost kCountBoxWidth pixels.
        // The +1 is there because right() is the last pixel inside the rectangle.
        const QRect textRect = rect.adjusted(2, 2, -kCountBoxWidth, 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        const QRect box(rect.right() - kCountBoxWidth + 1, rect.top(), kCountBoxWidth,
                        rect.height());
        painter.fillRect(box, InactiveCaptionTextColour());
        // Once a property has a selection, only its selected values show a number.
        if (!propertySelected || selected) {
            painter.setPen(palette.color(QPalette::Text));
            painter.drawText(box.adjusted(0, 2, -3, 0), Qt::AlignRight | Qt::AlignTop,
                             QString::number(count));
        }
    } else if (!m_definition) {
        painter.setPen(palette.color(QPalette::Text));
        painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    }
    // The focus frame is drawn over the cell because the default item drawing is not used.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = rect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

QString TIncrementalQueryView::AccessibleText(int column, int row) const {
    const QString& text = Cell(column, row);
    if (text.isEmpty() || !m_definition) {
        return text;
    }
    const QString& header = Cell(column, 0);
    // This follows the painting: a value whose count is not drawn is also read without it.
    if (m_definition->IsPropertySelected(header) && !m_definition->IsValueSelected(header, text)) {
        return text;
    }
    const int count = Count(column, row);
    // One situation takes the singular and every other count, 0 included, the plural.
    return count == 1 ? tr("%1, 1 situation").arg(text)
                      : tr("%1, %2 situations").arg(text).arg(count);
}

void TIncrementalQueryView::ClickCell(int column, int row) {
    // Row is a grid row, so the header row 0 and rows past the end do nothing.
    if (!m_definition || row < 1 || column < 0 || column >= ColumnCount() || row >= RowCount()) {
        return;
    }
    const QString header = Cell(column, 0);
    const QString text = Cell(column, row);
    if (header.isEmpty() || text.isEmpty()) {
        return;
    }
    m_definition->ToggleValue(header, text);
}

void TIncrementalQueryView::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first, so the current index moves to the released cell before the
    // toggle.
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        // The view row is shifted by one to get the grid row, skipping the header.
        ClickCell(index.column(), index.row() + 1);
    }
}

// Space toggles the value that has the keyboard focus, as a click does.
void TIncrementalQueryView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        // The current index is a view row, so it is shifted by one as in mouseReleaseEvent.
        ClickCell(currentIndex().column(), currentIndex().row() + 1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
