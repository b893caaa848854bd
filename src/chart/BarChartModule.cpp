/*
 * Loads the chart module once, keeping it in a static for every later call, and returns its
 * instance as the module interface or none with a reason.
 */
#include "BarChartModule.h"

#include "ModuleLoader.h"

IBarChartModule* LoadBarChartModule(QString* error) {
    static const TLoadedModule module = LoadModule(QStringLiteral("clipwise-chart"));
    auto* chartModule = qobject_cast<IBarChartModule*>(module.instance);
    if (!chartModule && error) {
        *error = ModuleFailure(module, QStringLiteral("chart"));
    }
    return chartModule;
}
