#pragma once
// The player module, clipwise-player: the player engine over Qt Multimedia. It is loaded when
// the first video is opened or probed, so that the window does not load Qt Multimedia, and
// through it PulseAudio, Qt Network and the codecs, at start-up.

#include "PlayerEngine.h"

#include <QtPlugin>

struct TLoadedModule;

class IPlayerModule {
public:
    virtual ~IPlayerModule() = default;
    // A new engine, owned by parent.
    virtual IPlayerEngine* CreateEngine(TPlayerOutput output, QObject* parent) = 0;
};

#define CLIPWISE_PLAYER_MODULE_IID "com.velmora.clipwise.PlayerModule/1"
Q_DECLARE_INTERFACE(IPlayerModule, CLIPWISE_PLAYER_MODULE_IID)

// The module, loaded once. Throws std::runtime_error saying why when it cannot be loaded.
IPlayerModule& LoadPlayerModule();

// The player module that module holds; throws std::runtime_error saying why when it holds
// none.
IPlayerModule& PlayerModuleOf(const TLoadedModule& module);
