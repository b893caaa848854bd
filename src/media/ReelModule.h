#pragma once
// The reel module, clipwise-reel: the renderer over GStreamer Editing Services. It is loaded
// when a reel is first made or a video first measured, so that the window does not load GES
// and the libraries it pulls in at start-up. clipwise-cli links the renderer itself.

#include "Agents.h"

#include <QtPlugin>

#include <cstdint>
#include <memory>
#include <optional>

class IReelModule {
public:
    virtual ~IReelModule() = default;
    virtual std::unique_ptr<IReelRenderer> CreateRenderer() = 0;
    // The length of a video in milliseconds as the renderer sees it; none for a file that is
    // not a video it can read.
    virtual std::optional<std::int64_t> VideoLengthMs(const QString& path) = 0;
};

#define CLIPWISE_REEL_MODULE_IID "com.velmora.clipwise.ReelModule/1"
Q_DECLARE_INTERFACE(IReelModule, CLIPWISE_REEL_MODULE_IID)

// The module, loaded once. Throws std::runtime_error saying why when it cannot be loaded.
IReelModule& LoadReelModule();

// The length of a video as the reel module measures it; none for a file that is not a video
// it can read, or when the module cannot be loaded.
std::optional<std::int64_t> MeasuredVideoLengthMs(const QString& path);
