// The reel module's entry: Qt's plugin loader finds this object in clipwise-reel.so.

#include "ReelModule.h"
#include "ReelRenderer.h"

#include <QObject>

class TReelPlugin final : public QObject, public IReelModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CLIPWISE_REEL_MODULE_IID)
    Q_INTERFACES(IReelModule)
public:
    std::unique_ptr<IReelRenderer> CreateRenderer() override {
        return std::make_unique<TReelRenderer>();
    }
    std::optional<std::int64_t> VideoLengthMs(const QString& path) override {
        return TReelRenderer::VideoLengthMs(path);
    }
};

#include "ReelPlugin.moc"
