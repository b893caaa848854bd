#pragma once
// Lays its widgets out in rows, left to right, starting a new row where the next would not fit:
// at any width every widget shows at its preferred size, as a row of code buttons must, whose
// captions are what the user reads while the video runs.

#include <QLayout>

#include <vector>

class TFlowLayout final : public QLayout {
public:
    explicit TFlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~TFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect when place is set; answers the height they take.
    int Arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> m_items;
    int m_spacing;
};
