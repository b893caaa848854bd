#pragma once
// The 3D bar graph of the cross table: primary values across, one row of bars in depth per
// secondary value, bar heights the cross counts. A click on a bar toggles its values.

#include "Agents.h"
#include "BarChart.h"
#include "Observing.h"

#include <QWidget>

#include <memory>

class QLabel;

class TQueryResultGraphView final : public QWidget,
                                    public IQueryDefinitionView,
                                    public IQueryResultView,
                                    public TResultChangeObserver {
    Q_OBJECT
public:
    explicit TQueryResultGraphView(QWidget* parent = nullptr);
    // Leaves the result model it observes.
    ~TQueryResultGraphView() override;

    TBarChart& Chart() { return m_chart; }
    // The 3D graph is made when the page is first shown, or asked for here: making it loads
    // the chart module and makes an OpenGL context, which a start-up on another page does not
    // wait for. None when the chart module cannot be loaded; the page then says why.
    IBarChartDrawing* Drawing();

    // IQueryDefinitionView: the graph keeps the definition but does not observe it.
    void SetDefinitionModel(std::shared_ptr<IQueryDefinitionModel> definition) override {
        m_definition = std::move(definition);
    }
    std::shared_ptr<IQueryDefinitionModel> GetDefinitionModel() override { return m_definition; }
    void SetDefinitionController(IQueryDefinitionController*) override {}
    // IQueryResultView
    void SetResultModel(std::shared_ptr<IQueryResultModel> model) override;
    std::shared_ptr<IQueryResultModel> GetResultModel() override { return m_result; }
    void QueryModelChanged(IQueryModel&) override {}
    void SetMediaController(std::shared_ptr<IMediaController>) override {}
    // IQueryResultObserver
    void ResultChanged(IQueryResultModel& model) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Rebuild(IQueryResultModel& model);
    TBarSeries& SeriesFor(const QString& title);
    void BarClicked(int seriesIndex, int barIndex);
    void MouseReleased();

    std::shared_ptr<IQueryDefinitionModel> m_definition;
    std::shared_ptr<IQueryResultModel> m_result;
    TBarChart m_chart;
    IBarChartDrawing* m_drawing = nullptr;
    QLabel* m_notice = nullptr; // why there is no drawing
    QString m_pendingPrimary;
    QString m_pendingSecondary;
};
