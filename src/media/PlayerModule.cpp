/*
 * Loads the clipwise-player plugin once, through LoadModule, and returns its IPlayerModule.
 * PlayerModuleOf throws a runtime_error with ModuleFailure's reason when the loaded instance lacks
 * that interface.
 */
#include "PlayerModule.h"

#include "ModuleLoader.h"

#include <stdexcept>

IPlayerModule& PlayerModuleOf(const TLoadedModule& module) {
    auto* playerModule = qobject_cast<IPlayerModule*>(module.instance);
    if (!playerModule) {
        throw std::runtime_error(QStringLiteral("Videos cannot be played: %1")
                                     .arg(ModuleFailure(module, QStringLiteral("player")))
                                     .toStdString());
    }
    return *playerModule;
}

IPlayerModule& LoadPlayerModule() {
    static const TLoadedModule module = LoadModule(QStringLiteral("clipwise-player"));
    return PlayerModuleOf(module);
}
