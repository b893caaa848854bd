/*
 * Builds a Q3DBars graph in a window container, or shows a notice label when no OpenGL context can
 * be made, and fills the graph from the chart on Redraw. Redraw turns each chart series into one
 * row and the distinct bar labels into shared columns. It then sizes the value axis and writes a
 * label above every bar while there are few enough. A click passes through three methods that
 * share three flags: eventFilter sees the press and the release, BarSelected reports the bar once
 * the graph has picked it, and FinishClick reports the release on a later turn of the event loop.
 */
#include "BarChartWidget.h"

#include "BarChart.h"

#include <Q3DBars>
#include <Q3DCamera>
#include <Q3DInputHandler>
#include <Q3DScene>
#include <Q3DTheme>
#include <QBar3DSeries>
#include <QBarDataProxy>
#include <QCategory3DAxis>
#include <QCustom3DLabel>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QValue3DAxis>

#include <cmath>

namespace {

// The graph sizes its labels in the scene by the font's point size: at the theme's 12 points
// they are unreadable at the window's first size.
constexpr double kLabelPointSize = 56;

} // namespace

TBarChartWidget::TBarChartWidget(IBarChartContent& chart, QWidget* parent)
    : QWidget(parent), m_chart(&chart) {
    setObjectName(QStringLiteral("BarChart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Held in a unique_ptr until the context check passes, so that without OpenGL the graph is
    // deleted on return, m_graph stays null, and HasGraph and Redraw see no graph.
    auto graph = std::make_unique<Q3DBars>();
    if (!graph->hasContext()) {
        m_notice = new QLabel(tr("The 3D graph needs OpenGL, which is not available here."), this);
        m_notice->setObjectName(QStringLiteral("GraphNotice"));
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        layout->addWidget(m_notice);
        return;
    }
    m_graph = graph.release();
    const TBarChartLook& look = chart.Look();
    Q3DTheme* theme = m_graph->activeTheme();
    theme->setType(Q3DTheme::ThemeQt);
    theme->setWindowColor(look.background);
    theme->setBackgroundColor(look.sideWalls);
    theme->setLabelBackgroundColor(look.valueMarks);
    theme->setLabelBorderEnabled(false);
    theme->setGridEnabled(true);
    QFont font = theme->font();
    font.setPointSizeF(kLabelPointSize);
    theme->setFont(font);
    m_graph->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    m_graph->setSelectionMode(QAbstract3DGraph::SelectionItem);
    m_graph->setMargin(look.marginPercent / 100.0);
    m_graph->setMultiSeriesUniform(false);
    // Depth of the rows relative to the width of the columns.
    m_graph->setBarSpacing(QSizeF(0.2, 1.0 - look.depthPercent / 100.0));
    if (auto* input = qobject_cast<Q3DInputHandler*>(m_graph->activeInputHandler())) {
        input->setZoomEnabled(false);
    }
    m_graph->scene()->activeCamera()->setCameraPosition(-25, 20, 100);
    m_graph->columnAxis()->setLabelAutoRotation(90);
    m_graph->rowAxis()->setLabelAutoRotation(30);
    m_graph->valueAxis()->setLabelFormat(QStringLiteral("%d"));
    m_graph->valueAxis()->setMin(0);

    // This one bar series carries every chart series as a row, and Redraw replaces its whole data
    // array.
    m_series = new QBar3DSeries;
    m_series->setItemLabelFormat(QStringLiteral("@rowLabel, @colLabel: @valueLabel"));
    m_series->setMesh(QAbstract3DSeries::MeshBar);
    m_graph->addSeries(m_series);
    connect(m_series, &QBar3DSeries::selectedBarChanged, this, &TBarChartWidget::BarSelected);
    // The graph window's own mouse events pass through eventFilter, which keeps the press and
    // release state that a click needs.
    m_graph->installEventFilter(this);

    QWidget* container = QWidget::createWindowContainer(m_graph, this);
    container->setObjectName(QStringLiteral("GraphContainer"));
    container->setFocusPolicy(Qt::StrongFocus);
    container->setMinimumSize(100, 100);
    layout->addWidget(container);
    if (m_chart->SeriesCount() > 0) {
        Redraw();
    }
}

// The container owns the window and with it the graph.
TBarChartWidget::~TBarChartWidget() = default;

void TBarChartWidget::Redraw() {
    if (!m_graph) {
        return;
    }
    // Columns are the distinct bar labels in the order they first appear. A series A with x and y
    // and a series B with y and z give the columns x, y, z.
    m_rowLabels.clear();
    m_columnLabels.clear();
    for (int s = 0; s < m_chart->SeriesCount(); ++s) {
        const TBarSeries& series = m_chart->Series(s);
        m_rowLabels << series.Title();
        for (int b = 0; b < series.BarCount(); ++b) {
            if (!m_columnLabels.contains(series.Label(b))) {
                m_columnLabels << series.Label(b);
            }
        }
    }
    auto* rows = new QBarDataArray;
    rows->reserve(m_rowLabels.size());
    double maximum = 0;
    for (int s = 0; s < m_chart->SeriesCount(); ++s) {
        const TBarSeries& series = m_chart->Series(s);
        // Each row has a cell for every column. A column that the series has no bar for keeps the
        // default item. A label repeated within one series writes to the same cell, and its later
        // value stays.
        auto* row = new QBarDataRow(m_columnLabels.size());
        for (int b = 0; b < series.BarCount(); ++b) {
            const int column = static_cast<int>(m_columnLabels.indexOf(series.Label(b)));
            (*row)[column].setValue(static_cast<float>(series.Value(b)));
            maximum = std::max(maximum, series.Value(b));
        }
        rows->append(row);
    }
    // Cleared before the array is replaced, so that no selection points at a row or column of the
    // old data.
    m_graph->clearSelection();
    m_series->dataProxy()->resetArray(rows, m_rowLabels, m_columnLabels);
    // Whole numbers on the value axis, with room above the highest bar for its mark.
    int top = static_cast<int>(std::ceil(std::max(1.0, maximum * 1.15)));
    // If the highest bar is 7, the top is ceil(8.05) = 9, with nine segments. If it is 20, the top
    // is 23, rounded up to 25, with five segments. An empty chart gives a top of 1.
    if (top > 10) {
        top = (top + 4) / 5 * 5;
    }
    m_graph->valueAxis()->setSegmentCount(top > 10 ? 5 : top);
    m_graph->valueAxis()->setSubSegmentCount(1);
    m_graph->valueAxis()->setRange(0, static_cast<float>(top));

    // Value labels from the previous Redraw are taken back from the graph and deleted before new
    // ones are added.
    for (QCustom3DItem* item : m_graph->customItems()) {
        m_graph->releaseCustomItem(item);
        delete item;
    }
    int bars = 0;
    for (int s = 0; s < m_chart->SeriesCount(); ++s) {
        bars += m_chart->Series(s).BarCount();
    }
    m_valueMarks = 0;
    // Above kMaxValueMarks bars in all, no labels are added and ValueMarkCount reports 0.
    if (bars > kMaxValueMarks) {
        return; // the selected bar's item label shows its value
    }
    QFont font = m_graph->activeTheme()->font();
    font.setBold(true);
    // Each label floats 6% of the highest value above its bar, and never less than 0.06: with a
    // highest bar of 50, every label is lifted by 3.
    const float lift = static_cast<float>(std::max(1.0, maximum) * 0.06);
    for (int s = 0; s < m_chart->SeriesCount(); ++s) {
        const TBarSeries& series = m_chart->Series(s);
        for (int b = 0; b < series.BarCount(); ++b) {
            const float column = static_cast<float>(m_columnLabels.indexOf(series.Label(b)));
            // Positioned in data coordinates: x is the column index, y is the bar's height plus
            // the lift, and z is the row index of the series.
            auto* mark =
                new QCustom3DLabel(QString::number(series.Value(b)), font,
                                   QVector3D(column, static_cast<float>(series.Value(b)) + lift,
                                             static_cast<float>(s)),
                                   QVector3D(1, 1, 1), QQuaternion());
            mark->setFacingCamera(true);
            mark->setBorderEnabled(false);
            m_graph->addCustomItem(mark);
            ++m_valueMarks;
        }
    }
}

bool TBarChartWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_graph) {
        // A press starts a new click and drops any release still waiting from the last one, such
        // as a click on no bar, whose release the chart then never hears.
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = true;
            m_selectedSincePress = false;
            m_releasePending = false;
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            // The graph finds the bar under the pointer when it next renders, which may come
            // after the release; the click then ends once the bar is known.
            if (m_selectedSincePress) {
                QTimer::singleShot(0, this, &TBarChartWidget::FinishClick);
            } else {
                m_releasePending = true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TBarChartWidget::BarSelected(const QPoint& position) {
    // The invalid position reported when a selection is cleared, including FinishClick's own
    // clearing, ends here without reaching the chart.
    if (position == QBar3DSeries::invalidSelectionPosition()) {
        return;
    }
    // The graph's selection is (row, column): x is the chart series and y the column, which is
    // mapped back to the first bar in that series with the column's label.
    const int row = position.x();
    const int column = position.y();
    if (row < 0 || row >= m_chart->SeriesCount() || column < 0 || column >= m_columnLabels.size()) {
        return;
    }
    const TBarSeries& series = m_chart->Series(row);
    for (int b = 0; b < series.BarCount(); ++b) {
        if (series.Label(b) == m_columnLabels[column]) {
            m_chart->ClickBar(row, b);
            break;
        }
    }
    m_selectedSincePress = true;
    // The selection is reported while the graph renders; the toggles that follow rebuild its
    // data, which must wait until the frame is done.
    if (m_releasePending) {
        m_releasePending = false;
        QTimer::singleShot(0, this, &TBarChartWidget::FinishClick);
    }
}

void TBarChartWidget::FinishClick() {
    m_releasePending = false;
    m_selectedSincePress = false;
    m_chart->ReleaseMouse();
    // So that a second click on the same bar selects it, and toggles, again.
    if (m_graph) {
        m_graph->clearSelection();
    }
}
