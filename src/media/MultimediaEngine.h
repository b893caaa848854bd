#pragma once
// The player engine over Qt Multimedia: a QMediaPlayer, with a video sink and an audio output
// when it plays out. It lives in the player module; the program reaches it through
// IPlayerEngine only.

#include "PlayerEngine.h"

#include <QObject>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

class TMultimediaEngine final : public QObject, public IPlayerEngine {
    Q_OBJECT
public:
    TMultimediaEngine(TPlayerOutput output, QObject* parent);
    ~TMultimediaEngine() override;

    QObject* Object() override { return this; }
    void SetEvents(IPlayerEngineEvents* events) override { m_events = events; }

    void Open(const QString& path) override;
    void Play() override;
    void Pause() override;
    void Stop() override;

    TMediaStatus Status() const override;
    TPlaybackState PlaybackState() const override;
    TPlayerError Error() const override;
    qint64 Position() const override;
    void SetPosition(qint64 ms) override;
    qint64 Duration() const override;
    double PlaybackRate() const override;
    void SetPlaybackRate(double rate) override;
    void SetVolume(float linear) override;
    void SetMuted(bool muted) override;

    bool HasVideo() const override;
    QSize Resolution() const override;
    double FrameRate() const override;
    QDateTime Recorded() const override;

    std::shared_ptr<const IVideoFrame> CurrentFrame() const override;

private:
    IPlayerEngineEvents* m_events = nullptr;
    QMediaPlayer* m_player = nullptr;
    QVideoSink* m_sink = nullptr;
    QAudioOutput* m_audio = nullptr;
};
