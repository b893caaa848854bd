#include "BarChartModule.h"

#include "ModuleLoader.h"

IBarChartModule* LoadBarChartModule(QString* error) {
    static const TLoadedModule module = LoadModule(QStringLiteral("clipwise-chart"));
    auto* chartModule = qobject_cast<IBarChartModule*>(module.instance);
    if (!chartModule && error) {
        *error = module.instance ? QStringLiteral("%1 is not a chart module.").arg(module.file)
                                 : module.error;
    }
    return chartModule;
}
