/*
 * Implements IPlayerEngine over a QMediaPlayer. The constructor connects the player's signals, and
 * the video sink's when picture and sound are wanted, to lambdas. These lambdas translate Qt's
 * enums and frames into the engine's own types and forward them to the events object given to
 * SetEvents. Each forward is skipped while no events object is set, and the destructor clears it
 * before the parent tears the player down. The other methods pass straight to the player, or to
 * the audio output and sink, which stay null when the output is None. Volume and mute then do
 * nothing, and CurrentFrame answers none.
 */
#include "MultimediaEngine.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// Error codes cross by a plain cast in the error lambda and in Error(), so these values must match
// Qt's; if either enum changes, the build stops here instead of reporting the wrong error.
static_assert(static_cast<int>(TPlayerError::Resource) == QMediaPlayer::ResourceError &&
              static_cast<int>(TPlayerError::Format) == QMediaPlayer::FormatError &&
              static_cast<int>(TPlayerError::Network) == QMediaPlayer::NetworkError &&
              static_cast<int>(TPlayerError::AccessDenied) == QMediaPlayer::AccessDeniedError);

// Hides the QVideoFrame behind IVideoFrame; the frame is kept by value, and its image is made only
// when someone asks for it.
class TMultimediaFrame final : public IVideoFrame {
public:
    explicit TMultimediaFrame(const QVideoFrame& frame) : m_frame(frame) {}

    QSize Size() const override { return m_frame.size(); }
    // Only a null cached image triggers a conversion, so a frame whose conversion yields a null
    // image is converted again on each call.
    QImage Image() const override {
        // A frame is drawn again at every repaint; it is converted once.
        if (m_image.isNull()) {
            m_image = m_frame.toImage();
        }
        return m_image;
    }

private:
    QVideoFrame m_frame;
    // Mutable so that the const Image() can fill it on its first call; it stays null until then.
    mutable QImage m_image;
};

// An invalid frame becomes none, which is how FrameChanged and CurrentFrame say that there is no
// picture.
std::shared_ptr<const IVideoFrame> FrameOf(const QVideoFrame& frame) {
    if (!frame.isValid()) {
        return nullptr;
    }
    return std::make_shared<TMultimediaFrame>(frame);
}

// NoMedia breaks out to the final return, which also answers NoMedia for any value not listed.
TMediaStatus StatusOf(QMediaPlayer::MediaStatus status) {
    switch (status) {
    case QMediaPlayer::NoMedia:
        break;
    case QMediaPlayer::LoadingMedia:
        return TMediaStatus::Loading;
    case QMediaPlayer::LoadedMedia:
        return TMediaStatus::Loaded;
    case QMediaPlayer::StalledMedia:
        return TMediaStatus::Stalled;
    case QMediaPlayer::BufferingMedia:
        return TMediaStatus::Buffering;
    case QMediaPlayer::BufferedMedia:
        return TMediaStatus::Buffered;
    case QMediaPlayer::EndOfMedia:
        return TMediaStatus::EndOfMedia;
    case QMediaPlayer::InvalidMedia:
        return TMediaStatus::Invalid;
    }
    return TMediaStatus::NoMedia;
}

// StoppedState breaks out to the final return, which also answers Stopped for any value not
// listed.
TPlaybackState StateOf(QMediaPlayer::PlaybackState state) {
    switch (state) {
    case QMediaPlayer::PlayingState:
        return TPlaybackState::Playing;
    case QMediaPlayer::PausedState:
        return TPlaybackState::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return TPlaybackState::Stopped;
}

} // namespace

// The player is parented to this engine. Without PictureAndSound, both the sink and the audio
// output stay null, and the player is given neither.
TMultimediaEngine::TMultimediaEngine(TPlayerOutput output, QObject* parent)
    : QObject(parent), m_player(new QMediaPlayer(this)) {
    if (output == TPlayerOutput::PictureAndSound) {
        m_sink = new QVideoSink(this);
        m_audio = new QAudioOutput(this);
        m_player->setVideoSink(m_sink);
        m_player->setAudioOutput(m_audio);
        // Each new frame from the sink is wrapped by FrameOf, so an invalid frame reaches
        // FrameChanged as none.
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (m_events) {
                m_events->FrameChanged(FrameOf(frame));
            }
        });
    }
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (m_events) {
                    m_events->MediaStatusChanged(StatusOf(status));
                }
            });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                if (m_events) {
                    m_events->PlaybackStateChanged(StateOf(state));
                }
            });
    // A NoError report is not passed on, so ErrorOccurred only ever carries a code that the
    // checked cast maps into TPlayerError.
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& description) {
                if (m_events && error != QMediaPlayer::NoError) {
                    m_events->ErrorOccurred(static_cast<TPlayerError>(error), description);
                }
            });
    // Duration and position are passed on in milliseconds, as the player reports them.
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        if (m_events) {
            m_events->DurationChanged(ms);
        }
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (m_events) {
            m_events->PositionChanged(ms);
        }
    });
}

TMultimediaEngine::~TMultimediaEngine() {
    // The player goes with its parent, this; what it reports on the way must reach nobody.
    m_events = nullptr;
}

// An empty path gives an empty URL, which closes the source. Any other path is made absolute
// against the working directory, so "clips/a.mp4" and its absolute form compare equal below.
void TMultimediaEngine::Open(const QString& path) {
    const QUrl url =
        path.isEmpty() ? QUrl() : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // The empty-URL test keeps a close from resetting the source twice; a repeated open goes
    // through an empty source first.
    if (!url.isEmpty() && m_player->source() == url) {
        // The player ignores the same source; opening again must start afresh.
        m_player->setSource(QUrl());
    }
    m_player->setSource(url);
}

void TMultimediaEngine::Play() {
    m_player->play();
}

void TMultimediaEngine::Pause() {
    m_player->pause();
}

void TMultimediaEngine::Stop() {
    m_player->stop();
}

TMediaStatus TMultimediaEngine::Status() const {
    return StatusOf(m_player->mediaStatus());
}

TPlaybackState TMultimediaEngine::PlaybackState() const {
    return StateOf(m_player->playbackState());
}

TPlayerError TMultimediaEngine::Error() const {
    return static_cast<TPlayerError>(m_player->error());
}

qint64 TMultimediaEngine::Position() const {
    return m_player->position();
}

void TMultimediaEngine::SetPosition(qint64 ms) {
    m_player->setPosition(ms);
}

qint64 TMultimediaEngine::Duration() const {
    return m_player->duration();
}

double TMultimediaEngine::PlaybackRate() const {
    return m_player->playbackRate();
}

void TMultimediaEngine::SetPlaybackRate(double rate) {
    m_player->setPlaybackRate(rate);
}

// Without audio output (TPlayerOutput::None), the call is dropped.
void TMultimediaEngine::SetVolume(float linear) {
    if (m_audio) {
        m_audio->setVolume(linear);
    }
}

void TMultimediaEngine::SetMuted(bool muted) {
    if (m_audio) {
        m_audio->setMuted(muted);
    }
}

bool TMultimediaEngine::HasVideo() const {
    return m_player->hasVideo();
}

// Resolution, FrameRate and Recorded read the metadata at call time; an absent entry converts to
// an invalid size, 0.0 or an invalid date.
QSize TMultimediaEngine::Resolution() const {
    return m_player->metaData().value(QMediaMetaData::Resolution).toSize();
}

double TMultimediaEngine::FrameRate() const {
    return m_player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
}

QDateTime TMultimediaEngine::Recorded() const {
    return m_player->metaData().value(QMediaMetaData::Date).toDateTime();
}

// Without a sink, this answers none; otherwise it answers the sink's latest frame, or none while
// that frame is invalid.
std::shared_ptr<const IVideoFrame> TMultimediaEngine::CurrentFrame() const {
    return m_sink ? FrameOf(m_sink->videoFrame()) : nullptr;
}
