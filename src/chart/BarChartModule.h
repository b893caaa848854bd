#pragma once
// The chart module, clipwise-chart: draws a TBarChart with Qt DataVisualization. It is loaded
// when the first graph is made, so that the program does not load Qt DataVisualization, Qt
// Quick and OpenGL at start-up.

#include "BarChart.h"

#include <QtPlugin>

class IBarChartModule {
public:
    virtual ~IBarChartModule() = default;
    // A drawing of chart that reports its clicks to it. The chart outlives the drawing.
    virtual IBarChartDrawing* CreateDrawing(IBarChartContent& chart, QWidget* parent) = 0;
};

#define CLIPWISE_BAR_CHART_MODULE_IID "com.velmora.clipwise.BarChartModule/1"
Q_DECLARE_INTERFACE(IBarChartModule, CLIPWISE_BAR_CHART_MODULE_IID)

// The module, loaded once; none when it cannot be loaded, and then error says why.
IBarChartModule* LoadBarChartModule(QString* error);
