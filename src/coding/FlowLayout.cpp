/*
 * A Qt layout that places its items in wrapping rows at their size hints. setGeometry and
 * heightForWidth share Arrange, which places the items only when asked and otherwise only measures
 * the height the rows would take.
 */
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_spacing(spacing) {}

// The layout owns its items; an item returned by takeAt becomes the caller's.
TFlowLayout::~TFlowLayout() {
    for (QLayoutItem* item : m_items) {
        delete item;
    }
}

void TFlowLayout::addItem(QLayoutItem* item) {
    m_items.push_back(item);
}

QLayoutItem* TFlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    // invalidate makes the parent lay out again without the item.
    invalidate();
    return item;
}

// As narrow as the widest item; a row each.
QSize TFlowLayout::minimumSize() const {
    // The result takes the width of the widest hint and the height of the tallest, which need not
    // belong to the same item.
    QSize size;
    for (const QLayoutItem* item : m_items) {
        size = size.expandedTo(item->sizeHint());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void TFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) {
            continue; // a hidden widget takes no room
        }
        const QSize size = item->sizeHint();
        // A row wraps only when it already holds an item, so an item wider than the area still
        // gets a row of its own. right() is x + width - 1, hence the + 1: in an area at 0 that is
        // 100 wide, an item at 60 that is 40 wide ends at 100 and still fits.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (place) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The height is measured from the top of rect and includes both margins: the top one is
    // already inside area.y(), and the bottom one is added here.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
