/*
 * Checks a video file without showing it, and reports its length and recording time or a reason
 * for failure through signals. Probe drops any earlier engine, then checks the path and the media
 * backend, creates an engine with no output and opens the file. The engine answers through
 * TEngineEvents, which forwards a load to Loaded and errors to Failed. Failures found before the
 * engine exists are posted to the event loop, so each answer arrives after Probe returns.
 */
#include "VideoProbe.h"

#include "MediaBackend.h"
#include "PlayerModule.h"

#include <QFileInfo>
#include <QTimer>

#include <stdexcept>

// Rounds to the nearest second, then splits it into hours, minutes and seconds; 3661.4 gives
// "01:01:01". Hours do not wrap, so 100 hours gives "100:00:00".
QString ClockText(double seconds) {
    const int whole = static_cast<int>(seconds + 0.5);
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

class TVideoProbe::TEngineEvents final : public IPlayerEngineEvents {
public:
    explicit TEngineEvents(TVideoProbe& probe) : m_probe(probe) {}

    void MediaStatusChanged(TMediaStatus status) override {
        if (status == TMediaStatus::Loaded) {
            m_probe.Loaded();
        } else if (status == TMediaStatus::Invalid &&
                   m_probe.m_player->Error() == TPlayerError::None) {
            emit m_probe.Failed(QStringLiteral("The file is not a video that can be played."));
        }
    }
    void ErrorOccurred(TPlayerError, const QString& message) override {
        emit m_probe.Failed(message.isEmpty() ? QStringLiteral("The video cannot be played.")
                                              : message);
    }
    void PlaybackStateChanged(TPlaybackState) override {}
    void DurationChanged(qint64) override {}
    void PositionChanged(qint64) override {}
    void FrameChanged(const std::shared_ptr<const IVideoFrame>&) override {}

private:
    TVideoProbe& m_probe;
};

TVideoProbe::TVideoProbe(QObject* parent)
    : QObject(parent), m_events(std::make_unique<TEngineEvents>(*this)) {}

TVideoProbe::~TVideoProbe() {
    Drop();
}

void TVideoProbe::Drop() {
    if (m_player) {
        // The events are detached before the engine is released, so nothing it still reports
        // reaches this probe.
        m_player->SetEvents(nullptr);
        // It may be reporting right now: it goes once that is over.
        m_player->Object()->deleteLater();
        m_player = nullptr;
    }
}

void TVideoProbe::Probe(const QString& path) {
    Drop();
    // Each answer is sent from the event loop, so that the caller is ready for it.
    auto fail = [this](const QString& message) {
        // Posted with a zero timeout on this object, so the signal is not emitted while the caller
        // is still inside Probe.
        QTimer::singleShot(0, this, [this, message] { emit Failed(message); });
    };
    if (!QFileInfo(path).isFile()) {
        fail(QStringLiteral("The file \"%1\" does not exist.").arg(path));
        return;
    }
    // Qt Multimedia ends the process at a player it cannot back: ask first.
    const TMediaBackendCheck backend = CheckMediaBackend();
    if (!backend.usable) {
        fail(backend.message);
        return;
    }
    try {
        m_player = LoadPlayerModule().CreateEngine(TPlayerOutput::None, this);
    } catch (const std::runtime_error& error) {
        fail(QString::fromStdString(error.what()));
        return;
    }
    // Events are attached before Open, so the load status cannot come before a listener exists.
    m_player->SetEvents(m_events.get());
    m_player->Open(path);
}

void TVideoProbe::Loaded() {
    // The engine's duration is in milliseconds; 90500 becomes 90.5 seconds.
    const double seconds = static_cast<double>(m_player->Duration()) / 1000;
    const QDateTime created = m_player->Recorded();
    // A file that loads but has no video stream is a failure even though it played as media.
    if (!m_player->HasVideo()) {
        emit Failed(QStringLiteral("The file holds no video."));
        return;
    }
    emit Probed(seconds, created);
}
