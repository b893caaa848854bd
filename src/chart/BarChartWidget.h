#pragma once
// Draws a TBarChart in three dimensions with Q3DBars of Qt DataVisualization: the chart's
// series are the rows of one bar series (titles as row labels, in depth), the bar labels the
// columns. Each bar's value is written above it; with more bars than can be read, only the
// selected bar's. A click selects a bar; the chart hears the bar and then the release.
// Without OpenGL the widget says that the 3D graph needs it. The chart module makes it; the
// owner of the chart tells it to redraw.

#include "BarChart.h"

#include <QWidget>

class QLabel;

class Q3DBars;
class QBar3DSeries;

class TBarChartWidget final : public QWidget, public IBarChartDrawing {
    Q_OBJECT
public:
    // Above this many bars the values are shown on the selected bar alone.
    static constexpr int kMaxValueMarks = 200;

    TBarChartWidget(IBarChartContent& chart, QWidget* parent = nullptr);
    ~TBarChartWidget() override;

    // IBarChartDrawing
    QWidget* Widget() override { return this; }
    bool HasGraph() const override { return m_graph != nullptr; }
    void Redraw() override;
    QStringList RowLabels() const override { return m_rowLabels; }
    QStringList ColumnLabels() const override { return m_columnLabels; }
    int ValueMarkCount() const override { return m_valueMarks; }

    // The 3D graph, for rendering to an image; none without OpenGL.
    Q3DBars* Graph() const { return m_graph; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BarSelected(const QPoint& position);
    void FinishClick();

    // Reached through its interface only, so that the module needs none of the chart's code.
    IBarChartContent* m_chart;
    Q3DBars* m_graph = nullptr;
    QBar3DSeries* m_series = nullptr;
    QLabel* m_notice = nullptr;
    QStringList m_rowLabels;
    QStringList m_columnLabels;
    int m_valueMarks = 0;
    bool m_pressed = false;
    bool m_selectedSincePress = false;
    bool m_releasePending = false;
};
