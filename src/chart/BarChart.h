#pragma once
// What the result graph needs of a bar chart: series of bars, each series with a title and
// drawn in its own depth row, each bar with a value and a label on the horizontal axis, and
// the click events. The content is plain data; a drawing of the chart module draws it.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

class TBarSeries {
public:
    explicit TBarSeries(QString title) : m_title(std::move(title)) {}

    const QString& Title() const { return m_title; }
    void AddBar(double value, const QString& label);
    int BarCount() const { return static_cast<int>(m_bars.size()); }
    double Value(int index) const { return m_bars.at(static_cast<std::size_t>(index)).value; }
    const QString& Label(int index) const {
        return m_bars.at(static_cast<std::size_t>(index)).label;
    }

private:
    struct TBar {
        double value;
        QString label;
    };
    QString m_title;
    std::vector<TBar> m_bars;
};

// The settings the chart is created with: no title, no legend, no zoom; light grey back wall,
// silver side and bottom walls, vertical labels on the horizontal axis.
struct TBarChartLook {
    QColor background{240, 240, 240};
    QColor backWall{240, 240, 240};
    QColor sideWalls{192, 192, 192};
    QColor valueMarks{192, 192, 192}; // the value marks' background
    int depthPercent = 30;
    int marginPercent = 1;
    int bottomLabelAngle = 270;
};

// What a drawing reads of a chart, and the two halves of a click on a bar that it reports.
class IBarChartContent {
public:
    virtual ~IBarChartContent() = default;
    virtual int SeriesCount() const = 0;
    virtual const TBarSeries& Series(int index) const = 0;
    virtual const TBarChartLook& Look() const = 0;
    virtual void ClickBar(int seriesIndex, int barIndex) = 0;
    virtual void ReleaseMouse() = 0;
};

// A chart drawn in three dimensions: a widget of the chart module (BarChartModule.h).
class IBarChartDrawing {
public:
    virtual ~IBarChartDrawing() = default;
    // Owned by the parent it was made with.
    virtual QWidget* Widget() = 0;
    // False where no OpenGL context could be made; the widget then shows a notice.
    virtual bool HasGraph() const = 0;
    // Draws what the chart holds now.
    virtual void Redraw() = 0;
    // The row and column labels drawn, and how many bars carry their value.
    virtual QStringList RowLabels() const = 0;
    virtual QStringList ColumnLabels() const = 0;
    virtual int ValueMarkCount() const = 0;
};

class TBarChart final : public QObject, public IBarChartContent {
    Q_OBJECT
public:
    explicit TBarChart(QObject* parent = nullptr);
    ~TBarChart() override;

    void RemoveAllSeries();
    // The series is owned by the chart.
    TBarSeries& AddSeries(const QString& title);
    TBarSeries* FindSeries(const QString& title);
    int SeriesCount() const override { return static_cast<int>(m_series.size()); }
    TBarSeries& Series(int index) { return *m_series.at(static_cast<std::size_t>(index)); }
    const TBarSeries& Series(int index) const override {
        return *m_series.at(static_cast<std::size_t>(index));
    }
    const TBarChartLook& Look() const override { return m_look; }

    // Bars added since the last call are drawn; the view calls it when a rebuild is done.
    void Publish() { emit ContentChanged(); }

    // The bar under the pointer, then the release of the button after the
    // drawing's own handling.
    void ClickBar(int seriesIndex, int barIndex) override;
    void ReleaseMouse() override;

signals:
    void ContentChanged();
    void BarClicked(int seriesIndex, int barIndex);
    void MouseReleased();

private:
    std::vector<std::unique_ptr<TBarSeries>> m_series;
    TBarChartLook m_look;
};
