#include "PlayerModule.h"

#include "ModuleLoader.h"

#include <stdexcept>

IPlayerModule& PlayerModuleOf(const TLoadedModule& module) {
    auto* playerModule = qobject_cast<IPlayerModule*>(module.instance);
    if (!playerModule) {
        const QString why = module.instance
                                ? QStringLiteral("%1 is not a player module.").arg(module.file)
                                : module.error;
        throw std::runtime_error(
            QStringLiteral("Videos cannot be played: %1").arg(why).toStdString());
    }
    return *playerModule;
}

IPlayerModule& LoadPlayerModule() {
    static const TLoadedModule module = LoadModule(QStringLiteral("clipwise-player"));
    return PlayerModuleOf(module);
}
