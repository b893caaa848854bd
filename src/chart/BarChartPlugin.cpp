// The chart module's entry: Qt's plugin loader finds this object in clipwise-chart.so.

#include "BarChartModule.h"
#include "BarChartWidget.h"

#include <QObject>

class TBarChartPlugin final : public QObject, public IBarChartModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CLIPWISE_BAR_CHART_MODULE_IID)
    Q_INTERFACES(IBarChartModule)
public:
    IBarChartDrawing* CreateDrawing(IBarChartContent& chart, QWidget* parent) override {
        return new TBarChartWidget(chart, parent);
    }
};

#include "BarChartPlugin.moc"
