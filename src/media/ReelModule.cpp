/*
 * Loads the clipwise-reel plugin once and returns its IReelModule, throwing with ModuleFailure's
 * reason when it is absent. MeasuredVideoLengthMs turns that failure into none, the same answer as
 * for an unreadable video.
 */
#include "ReelModule.h"

#include "ModuleLoader.h"

#include <stdexcept>

IReelModule& LoadReelModule() {
    static const TLoadedModule module = LoadModule(QStringLiteral("clipwise-reel"));
    auto* reelModule = qobject_cast<IReelModule*>(module.instance);
    if (!reelModule) {
        throw std::runtime_error(QStringLiteral("Highlight reels cannot be made: %1")
                                     .arg(ModuleFailure(module, QStringLiteral("reel")))
                                     .toStdString());
    }
    return *reelModule;
}

std::optional<std::int64_t> MeasuredVideoLengthMs(const QString& path) {
    try {
        return LoadReelModule().VideoLengthMs(path);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}
