// The player module's entry: Qt's plugin loader finds this object in clipwise-player.so.

#include "MultimediaEngine.h"
#include "PlayerModule.h"

#include <QObject>

class TPlayerPlugin final : public QObject, public IPlayerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CLIPWISE_PLAYER_MODULE_IID)
    Q_INTERFACES(IPlayerModule)
public:
    IPlayerEngine* CreateEngine(TPlayerOutput output, QObject* parent) override {
        return new TMultimediaEngine(output, parent);
    }
};

#include "PlayerPlugin.moc"
