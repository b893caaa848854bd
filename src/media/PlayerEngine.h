#pragma once
// What the player component and the video probe need of a media player. The engine that
// plays is Qt Multimedia's, in the player module (PlayerModule.h): only the module links Qt
// Multimedia, so that the program does not load it, with PulseAudio and the codecs, before its
// window first shows.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QObject;

// A decoded picture. It is made into an image only when it is drawn or captured: a player
// that is not seen decodes its frames without converting them.
class IVideoFrame {
public:
    virtual ~IVideoFrame() = default;
    virtual QSize Size() const = 0;
    virtual QImage Image() const = 0;
};

// Where the engine is with its file, as Qt Multimedia's player says it.
enum class TMediaStatus {
    NoMedia,
    Loading,
    Loaded,
    Stalled,
    Buffering,
    Buffered,
    EndOfMedia,
    Invalid
};
enum class TPlaybackState { Stopped, Playing, Paused };
// The numbers are the player's error codes, as OnError reports them.
enum class TPlayerError { None = 0, Resource = 1, Format = 2, Network = 3, AccessDenied = 4 };

// What the engine reports, on the thread that made it.
class IPlayerEngineEvents {
public:
    virtual ~IPlayerEngineEvents() = default;
    virtual void MediaStatusChanged(TMediaStatus status) = 0;
    virtual void PlaybackStateChanged(TPlaybackState state) = 0;
    virtual void ErrorOccurred(TPlayerError error, const QString& description) = 0;
    virtual void DurationChanged(qint64 ms) = 0;
    virtual void PositionChanged(qint64 ms) = 0;
    // None when the picture went away.
    virtual void FrameChanged(const std::shared_ptr<const IVideoFrame>& frame) = 0;
};

// Whether the engine shows a picture and plays the sound, or only reads its file.
enum class TPlayerOutput { None, PictureAndSound };

class IPlayerEngine {
public:
    virtual ~IPlayerEngine() = default;
    // Owned by the parent it was made with; delete it (or deleteLater it) through this.
    virtual QObject* Object() = 0;
    // Where the events go; none stops them.
    virtual void SetEvents(IPlayerEngineEvents* events) = 0;

    // Opens the file at path afresh, even when it is the present one; an empty path closes.
    virtual void Open(const QString& path) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;

    virtual TMediaStatus Status() const = 0;
    virtual TPlaybackState PlaybackState() const = 0;
    virtual TPlayerError Error() const = 0;
    virtual qint64 Position() const = 0;
    virtual void SetPosition(qint64 ms) = 0;
    virtual qint64 Duration() const = 0;
    virtual double PlaybackRate() const = 0;
    virtual void SetPlaybackRate(double rate) = 0;
    // Linear, 0 to 1. Without sound output they are kept and do nothing.
    virtual void SetVolume(float linear) = 0;
    virtual void SetMuted(bool muted) = 0;

    // What the open file tells of itself.
    virtual bool HasVideo() const = 0;
    virtual QSize Resolution() const = 0;
    // Frames per second; 0 when the file does not say.
    virtual double FrameRate() const = 0;
    // When it was recorded; invalid when the file does not say.
    virtual QDateTime Recorded() const = 0;

    // The picture on show now; none without picture output or before the first frame.
    virtual std::shared_ptr<const IVideoFrame> CurrentFrame() const = 0;
};
