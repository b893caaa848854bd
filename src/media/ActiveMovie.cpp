/*
 * Hosts a video player engine in a panel and shows its picture, a control bar and scroll bars. The
 * engine is created on the first Open and reports back through the engine-event overrides. Those
 * overrides update the open and play state at once, but they only queue the notices for handlers
 * (state changes, end of stream, full-screen keys), which TimerTick delivers every 50 ms. Open
 * arms a single-shot deadline, and success, error or timeout ends the opening phase; after a
 * timeout the next Open replaces the player. Relayout passes a snapshot of the state to
 * LayoutMovie and applies the result, and Capture pauses playback, grabs a frame, scales it, hands
 * it to a writer and resumes.
 */
#include "ActiveMovie.h"

#include "DeferredImages.h"
#include "MediaBackend.h"
#include "PlayerModule.h"
#include "VideoSurface.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Period of the tick timer in milliseconds, so a queued notice can reach its handler up to one
// interval late.
constexpr int kTimerInterval = 50;
// Volume maps this value to a linear volume of 0. Any other value v in [kSilence, 0] maps to
// 10^(v/2000), so v counts hundredths of a decibel.
constexpr int kSilence = -10000;

// Loading counts as opening and any status with a file present (stalled and ended included) counts
// as open. No media, invalid and any unhandled value count as closed.
int OpenStateOf(TMediaStatus status) {
    switch (status) {
    case TMediaStatus::Loading:
        return TActiveMovie::kOpening;
    case TMediaStatus::Loaded:
    case TMediaStatus::Stalled:
    case TMediaStatus::Buffering:
    case TMediaStatus::Buffered:
    case TMediaStatus::EndOfMedia:
        return TActiveMovie::kOpen;
    case TMediaStatus::NoMedia:
    case TMediaStatus::Invalid:
        break;
    }
    return TActiveMovie::kClosed;
}

// Stopped and any unhandled value give kStopped.
int PlayStateOf(TPlaybackState state) {
    switch (state) {
    case TPlaybackState::Playing:
        return TActiveMovie::kPlaying;
    case TPlaybackState::Paused:
        return TActiveMovie::kPaused;
    case TPlaybackState::Stopped:
        break;
    }
    return TActiveMovie::kStopped;
}

// Numbers the timers 1, 2, 3… in order of creation, so each component's timer gets its own object
// name.
int TimerNumber() {
    static int number = 0;
    return ++number;
}

} // namespace

TActiveMovie::TActiveMovie(QWidget* parent) : QWidget(parent) {
    // Qt Multimedia aborts on the first player it cannot back; an error says what to install.
    if (const TMediaBackendCheck backend = CheckMediaBackend(); !backend.usable) {
        throw std::runtime_error(backend.message.toStdString());
    }
    resize(240, 200);
    m_storagePath = QDir::currentPath();

    // m_inner holds the surface above the control bar, and Relayout sets its geometry to the
    // picture rectangle. The scroll bars and corner are its siblings, so they stay outside that
    // rectangle.
    m_inner = new QWidget(this);
    auto* innerLayout = new QVBoxLayout(m_inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    m_surface = new TVideoSurface(m_inner);
    // Reads OnClick when the click happens, so a handler set later still fires. The full-screen
    // surface copies this same forwarder.
    m_surface->OnClick = [this] {
        if (OnClick) {
            OnClick();
        }
    };
    innerLayout->addWidget(m_surface, 1);

    m_controlBar = new QWidget(m_inner);
    auto* barLayout = new QHBoxLayout(m_controlBar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    m_playButton = new QToolButton(m_controlBar);
    m_stopButton = new QToolButton(m_controlBar);
    m_stopButton->setIcon(StandardImage(QStyle::SP_MediaStop));
    m_playImage = StandardImage(QStyle::SP_MediaPlay);
    m_pauseImage = StandardImage(QStyle::SP_MediaPause);
    m_positionSlider = new QSlider(Qt::Horizontal, m_controlBar);
    barLayout->addWidget(m_playButton);
    barLayout->addWidget(m_stopButton);
    barLayout->addWidget(m_positionSlider, 1);
    m_controlBar->hide();
    innerLayout->addWidget(m_controlBar);
    // One button toggles play and pause. Pause succeeds only while playing; otherwise Play is
    // called, which does nothing until a file is open.
    connect(m_playButton, &QToolButton::clicked, this, [this] {
        if (!Pause()) {
            Play();
        }
    });
    connect(m_stopButton, &QToolButton::clicked, this, [this] { Stop(); });
    // sliderMoved fires only on a user drag, not on the setValue calls in PositionChanged, so
    // position updates never loop back into seeks.
    connect(m_positionSlider, &QSlider::sliderMoved, this, [this](int ms) {
        if (m_player) {
            m_player->SetPosition(ms);
        }
    });

    // These stay hidden until Relayout shows them. Relayout blocks their signals while setting
    // values, so only user scrolling reaches Scrolled.
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_corner = new QWidget(this);
    m_corner->setAutoFillBackground(true);
    m_horizontal->hide();
    m_vertical->hide();
    m_corner->hide();
    connect(m_horizontal, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    connect(m_vertical, &QScrollBar::valueChanged, this, [this] { Scrolled(); });

    // The player, its picture and its sound come with the first file: creating them starts
    // the media backend, which a window that has not played yet does not need.

    m_openDeadline = new QTimer(this);
    m_openDeadline->setSingleShot(true);
    connect(m_openDeadline, &QTimer::timeout, this, &TActiveMovie::OpenTimedOut);

    // Runs for the widget's whole life, even before a player exists. TimerTick touches the player
    // only while the open state is kOpen.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("AMComponent%1").arg(TimerNumber()));
    m_timer->setInterval(kTimerInterval);
    connect(m_timer, &QTimer::timeout, this, &TActiveMovie::TimerTick);
    m_timer->start();

    // While the state is closed, PlayState returns kStopped without touching the player, which
    // does not exist yet.
    UpdateControlBar();
    Relayout();
}

IPlayerEngine* TActiveMovie::Player() {
    if (!m_player) {
        CreatePlayer();
    }
    return m_player;
}

// The first call loads the backend. Later calls replace the existing player: its events are
// detached, it is deleted through the event loop, and a new one is made. Volume, mute and rate
// stored on this component carry over.
void TActiveMovie::CreatePlayer() {
    if (!m_player) {
        // Loading the backend is the thorough check: a player it cannot back ends the process.
        if (const TMediaBackendCheck backend = LoadMediaBackend(); !backend.usable) {
            throw std::runtime_error(backend.message.toStdString());
        }
    }
    IPlayerModule& module = LoadPlayerModule();
    // The new player has not timed out, so Open must not replace it again.
    m_playerGaveUp = false;
    if (m_player) {
        // A player that failed may still report that failure later; it must not reach the
        // next file.
        m_player->SetEvents(nullptr);
        m_player->Object()->deleteLater();
    }
    m_player = module.CreateEngine(TPlayerOutput::PictureAndSound, this);
    m_player->SetVolume(m_linearVolume);
    m_player->SetMuted(m_muted);
    m_player->SetPlaybackRate(m_rate);
    // Events are attached only after the settings are applied.
    m_player->SetEvents(this);
}

// The argument is ignored: SyncPlayState reads the player directly and applies the rule that a
// closed file counts as stopped.
void TActiveMovie::PlaybackStateChanged(TPlaybackState) {
    SyncPlayState();
}

void TActiveMovie::DurationChanged(qint64 ms) {
    // Some files tell their length only after opening; later news of the same file counts.
    if (m_openState == kOpen && !m_opening) {
        m_cachedDurationMs = ms;
        // The slider's range and value are in milliseconds, narrowed to int.
        m_positionSlider->setRange(0, static_cast<int>(ms));
    }
}

void TActiveMovie::PositionChanged(qint64 ms) {
    // The slider is left alone while the user holds it, so a drag is not pulled back.
    if (!m_positionSlider->isSliderDown()) {
        m_positionSlider->setValue(static_cast<int>(ms));
    }
}

TActiveMovie::~TActiveMovie() {
    m_timer->stop();
    m_openDeadline->stop();
    // The player outlives this body as a child; nothing it reports may reach us any more.
    if (m_player) {
        m_player->SetEvents(nullptr);
    }
}

// Stops the old playback, resets per-file state, renews a failed player, opens the file with state
// callbacks muted, then arms the deadline and reads the status once.
void TActiveMovie::Open() {
    if (m_fileName.isEmpty()) {
        return;
    }
    // Creates the player on the first Open; this can throw.
    Player();
    if (PlayState() == kPlaying) {
        m_player->Stop();
    }
    // A deferred full-screen request and queued keys from the previous file are dropped.
    m_fullScreenDue = false;
    m_keys.clear();
    m_pictureSize = QSize();
    m_frame = nullptr;
    m_surface->SetFrame(m_frame);
    m_openError.clear();
    // A player that reported an error or timed out is replaced before the new file is opened.
    if (m_player->Error() != TPlayerError::None || m_playerGaveUp) {
        CreatePlayer();
    }
    {
        // While the source changes the player reports the old file as loaded for a moment.
        const QScopedValueRollback<bool> switching(m_switching, true);
        m_player->Open(m_fileName);
    }
    m_opening = true;
    m_openDeadline->start(m_openTimeoutMs);
    // Reads the status now that switching is off. A player that is already Loaded completes the
    // open here, since m_opening is set; one still Loading moves the state to kOpening.
    MediaStatusChanged(m_player->Status());
    // Goes straight to the engine, bypassing Play's check for an open file.
    if (m_autoStart) {
        m_player->Play();
    }
}

void TActiveMovie::Play() {
    if (m_openState != kOpen) {
        return;
    }
    m_player->Play();
    if (m_fullScreenMode) {
        ShowFullScreen();
    }
}

bool TActiveMovie::Pause() {
    if (m_openState != kOpen || PlayState() != kPlaying) {
        return false;
    }
    m_player->Pause();
    return true;
}

void TActiveMovie::Stop() {
    if (m_openState != kOpen) {
        return;
    }
    m_player->Stop();
    // Stop also rewinds to the start.
    m_player->SetPosition(0);
}

void TActiveMovie::TimerTick() {
    // A handler that pumps events, such as one that waits, can make the timer fire again. Such
    // nested ticks are dropped.
    if (m_inTick) {
        return;
    }
    m_inTick = true;
    // Clears the guard on every exit, including an exception thrown by a handler.
    struct TLeave {
        bool& flag;
        ~TLeave() { flag = false; }
    } leave{m_inTick};

    if (m_fullScreenDue) {
        m_fullScreenDue = false;
        if (m_fullScreenMode) {
            ShowFullScreen();
        }
    }
    // The position is polled only when a handler or a selection end needs it.
    if (m_openState == kOpen && (OnPositionChange || m_selectionEnd >= 0)) {
        const double position = CurrentPosition();
        if (position != m_lastPosition) {
            const double old = m_lastPosition;
            m_lastPosition = position;
            if (OnPositionChange) {
                OnPositionChange(old, position);
            }
        }
        // The selection end is in seconds. With an end of 5.0 and a tick that reads 5.03, Stop
        // rewinds to 0, so playback can run past the end by up to one tick.
        if (m_selectionEnd >= 0 && position >= m_selectionEnd && PlayState() == kPlaying) {
            Stop();
        }
    }
    // The list is taken before handlers run, so keys pressed during a handler wait for the next
    // tick.
    const QList<int> keys = std::exchange(m_keys, {});
    for (int key : keys) {
        if (key == Qt::Key_Escape) {
            SetFullScreenMode(false);
        } else if (OnFullScreenKeyPress) {
            OnFullScreenKeyPress(key);
        }
    }
    // Delivered once per EndOfMedia status. With m_loop set, Play is asked again, and it does
    // nothing if the file is no longer open.
    if (std::exchange(m_endOfStream, false)) {
        if (OnEndOfStream) {
            OnEndOfStream();
        }
        if (m_loop) {
            Play();
        }
    }
    // Open-state notices go out before play-state notices.
    if (std::exchange(m_openChange.pending, false) && OnOpenStateChange) {
        OnOpenStateChange(m_openChange.oldState, m_openChange.newState);
    }
    if (std::exchange(m_playChange.pending, false) && OnPlayStateChange) {
        OnPlayStateChange(m_playChange.oldState, m_playChange.newState);
    }
}

// Between two ticks, stopped→playing→paused becomes one notice (stopped, paused). A round trip
// such as playing→paused→playing still yields (playing, playing).
void TActiveMovie::Queue(TStateChange& change, int oldState, int newState) {
    // Changes between two ticks arrive as one: from the first old state to the last new one.
    if (!change.pending) {
        change.oldState = oldState;
    }
    change.newState = newState;
    change.pending = true;
}

void TActiveMovie::MediaStatusChanged(TMediaStatus status) {
    // During Open's source switch the status is ignored; Open reads it again afterwards.
    if (m_switching) {
        return;
    }
    const int state = OpenStateOf(status);
    if (status == TMediaStatus::EndOfMedia) {
        m_endOfStream = true;
    }
    // Ends the opening phase so the deadline does not fire as well.
    if (status == TMediaStatus::Invalid) {
        EndOpening();
    }
    const int old = m_openState;
    m_openState = state;
    // Completes the open when the state becomes open, or when it stays open while an Open is
    // pending, as when a new file replaces an open one.
    if (state == kOpen && (old != kOpen || m_opening)) {
        OpenCompleted();
    }
    if (state != old) {
        Queue(m_openChange, old, state);
    }
    // A file that failed to open counts as stopped, whatever the player says.
    SyncPlayState();
}

void TActiveMovie::OpenCompleted() {
    EndOpening();
    m_cachedDurationMs = m_player->Duration();
    const double rate = m_player->FrameRate();
    // The frame count comes from the duration and the frame rate: 90000 ms at 25 fps gives 2250
    // frames. A file without a frame rate gives 0.
    m_frameCount = rate > 0 ? qRound64(m_cachedDurationMs / 1000.0 * rate) : 0;
    m_positionSlider->setRange(0, static_cast<int>(m_cachedDurationMs));
    UpdatePictureSize();
    // The picture is hidden when there is no video width and the logo is off. A frame of a new
    // size shows it again in FrameChanged.
    m_pictureHidden = m_pictureSize.width() == 0 && !m_displayLogo;
    if (!m_autoStart) {
        // Without autostart, the position returns to the start.
        m_player->SetPosition(0);
    }
    // A position of -1 makes the next tick report the position to OnPositionChange.
    m_lastPosition = -1;
    if (OnOpenComplete) {
        OnOpenComplete();
    }
    Relayout();
}

void TActiveMovie::SyncPlayState() {
    const int state = PlayState();
    // Returns early while switching files, so the old file's state does not leak into the new one.
    if (state == m_playState || m_switching) {
        return;
    }
    const int old = m_playState;
    m_playState = state;
    // The stored rate is applied again whenever it differs from the player's rate.
    if (m_player->PlaybackRate() != m_rate) {
        m_player->SetPlaybackRate(m_rate);
    }
    if (state == kPlaying) {
        // A start from stopped (not a resume from paused) jumps to the selection start: 2.5 s
        // seeks to 2500 ms.
        if (old != kPaused && m_selectionStart >= 0) {
            m_player->SetPosition(qRound64(m_selectionStart * 1000));
        }
        if (m_fullScreenMode) {
            // Full screen is shown on the next tick, not from inside the engine callback.
            m_fullScreenDue = true;
        }
    }
    UpdateControlBar();
    Relayout();
    Queue(m_playChange, old, state);
}

void TActiveMovie::ErrorOccurred(TPlayerError error, const QString& description) {
    if (error == TPlayerError::None) {
        return;
    }
    // Only the first error before the file opens is kept as the open error. Errors after opening
    // reach OnError only.
    if (m_openState != kOpen && m_openError.isEmpty()) {
        m_openError = description.isEmpty() ? QStringLiteral("unknown error") : description;
    }
    EndOpening();
    if (OnError) {
        OnError(static_cast<int>(error), description);
    }
}

void TActiveMovie::EndOpening() {
    m_opening = false;
    m_openDeadline->stop();
}

// Gives up on an open that is still pending when the deadline fires. An open that already ended
// returns early.
void TActiveMovie::OpenTimedOut() {
    if (!m_opening) {
        return;
    }
    // GStreamer's decodebin can drop the error of a demuxer that fails while it is being
    // plugged in (a file cut in its header, on a busy machine); the player then reports
    // nothing, ever. The component gives up on such a player and says so.
    EndOpening();
    // Detaches the player, so its late news is ignored; the flag makes the next Open create a new
    // one.
    m_player->SetEvents(nullptr);
    m_playerGaveUp = true;
    m_openError = QStringLiteral("the player did not finish opening the file within %1 s")
                      .arg(m_openTimeoutMs / 1000.0);
    const int old = m_openState;
    m_openState = kClosed;
    if (old != kClosed) {
        Queue(m_openChange, old, kClosed);
    }
    // With the state closed, PlayState yields kStopped, so a player that still claims to be
    // playing shows as stopped.
    SyncPlayState();
    if (OnError) {
        // Reported to OnError with the Resource error code.
        OnError(static_cast<int>(TPlayerError::Resource), m_openError);
    }
}

void TActiveMovie::FrameChanged(const std::shared_ptr<const IVideoFrame>& frame) {
    m_frame = frame;
    m_surface->SetFrame(frame);
    if (m_fullScreen && m_fullScreen->isVisible()) {
        // The full-screen surface gets frames only while it is shown.
        m_fullScreen->SetFrame(frame);
    }
    // Only a new size triggers a relayout. A null frame keeps the last known size.
    if (frame && frame->Size() != m_pictureSize) {
        m_pictureSize = frame->Size();
        m_pictureHidden = false;
        Relayout();
    }
}

// Prefers the size of the last frame. Failing that, it uses the resolution when there is video,
// and otherwise 0×0, which marks sound without picture.
void TActiveMovie::UpdatePictureSize() {
    if (m_frame) {
        m_pictureSize = m_frame->Size();
        return;
    }
    const QSize resolution = m_player->Resolution();
    m_pictureSize = m_player->HasVideo() && resolution.isValid() ? resolution : QSize(0, 0);
}

int TActiveMovie::PlayState() const {
    if (m_openState == kClosed) {
        return kStopped;
    }
    return PlayStateOf(m_player->PlaybackState());
}

double TActiveMovie::CurrentPosition() const {
    // Milliseconds become seconds; without a player the position is 0.
    return m_player ? m_player->Position() / 1000.0 : 0;
}

void TActiveMovie::SetCurrentPosition(double seconds) {
    // 1.5 s seeks to 1500 ms.
    SeekMs(qRound64(seconds * 1000));
}

void TActiveMovie::SeekMs(qint64 ms) {
    if (m_player) {
        m_player->SetPosition(ms);
    }
}

double TActiveMovie::Duration() const {
    return m_player ? m_player->Duration() / 1000.0 : 0;
}

int TActiveMovie::Volume() const {
    const double linear = m_linearVolume;
    if (linear <= 0) {
        return kSilence;
    }
    // Linear 1 gives 0 and linear 0.1 gives 2000·log10(0.1) = -2000. Anything below 10^-5 clamps
    // to kSilence.
    return std::clamp(static_cast<int>(std::lround(2000 * std::log10(linear))), kSilence, 0);
}

void TActiveMovie::SetVolume(int volume) {
    // Out-of-range values are clamped. For example, -2000 becomes linear 0.1. The value is stored
    // even without a player, and CreatePlayer applies it later.
    volume = std::clamp(volume, kSilence, 0);
    m_linearVolume =
        volume == kSilence ? 0.0f : static_cast<float>(std::pow(10.0, volume / 2000.0));
    if (m_player) {
        m_player->SetVolume(m_linearVolume);
    }
}

bool TActiveMovie::Mute() const {
    return m_muted;
}

void TActiveMovie::SetMute(bool mute) {
    m_muted = mute;
    if (m_player) {
        m_player->SetMuted(mute);
    }
}

void TActiveMovie::Notice(const QString& text) {
    if (m_questions) {
        m_questions->Ask(TQuestionKind::Warning, text, TQuestionButtons::Ok);
    }
}

void TActiveMovie::SetShowControls(bool on) {
    // ShowControls and mpCustomSize exclude each other. Each setter refuses with a notice while
    // the other is set.
    if (on && m_displaySize == TDisplaySize::mpCustomSize) {
        Notice(QStringLiteral("this setting is not allowed when DisplaySize = mpCustomSize. Set "
                              "DisplaySize to another value first."));
        return;
    }
    m_showControls = on;
    m_controlBar->setVisible(on);
    ApplySurfaceSizing();
    Relayout();
}

void TActiveMovie::SetDisplaySize(TDisplaySize size) {
    if (size == TDisplaySize::mpCustomSize && m_showControls) {
        Notice(QStringLiteral("this setting is not allowed when ShowControls is enabled. Disable "
                              "ShowControls first."));
        return;
    }
    m_displaySize = size;
    ApplySurfaceSizing();
    Relayout();
}

void TActiveMovie::ApplySurfaceSizing() {
    // With its own controls the player sizes the picture; otherwise the panel does.
    TVideoSurface::TSizing sizing = TVideoSurface::TSizing::Fit;
    if (m_showControls) {
        // Only with controls shown do the default, half and double sizes pass to the surface.
        // Without controls the surface always fits.
        switch (m_displaySize) {
        case TDisplaySize::mpDefaultSize:
            sizing = TVideoSurface::TSizing::Default;
            break;
        case TDisplaySize::mpHalfSize:
            sizing = TVideoSurface::TSizing::Half;
            break;
        case TDisplaySize::mpDoubleSize:
            sizing = TVideoSurface::TSizing::Double;
            break;
        case TDisplaySize::mpFitToSize:
        case TDisplaySize::mpCustomSize:
            break;
        }
    }
    m_surface->SetSizing(sizing);
}

void TActiveMovie::SetFullScreenMode(bool on) {
    m_fullScreenMode = on;
    if (on) {
        ShowFullScreen();
    } else {
        LeaveFullScreen();
    }
}

void TActiveMovie::ShowFullScreen() {
    if (!m_fullScreen) {
        // Made once and parented to this component for ownership, but flagged as a separate
        // top-level window.
        m_fullScreen = new TVideoSurface(this);
        m_fullScreen->setWindowFlag(Qt::Window);
        m_fullScreen->OnKey = [this](int key) { FullScreenKey(key); };
        m_fullScreen->OnClick = m_surface->OnClick;
    }
    m_fullScreen->SetLogo(m_displayLogo);
    // Gets the current frame so full screen does not start blank.
    m_fullScreen->SetFrame(m_frame);
    m_fullScreen->showFullScreen();
    m_fullScreen->activateWindow();
    m_fullScreen->setFocus();
}

void TActiveMovie::LeaveFullScreen() {
    if (m_fullScreen) {
        // The surface is hidden and kept for reuse.
        m_fullScreen->hide();
    }
    Relayout();
}

void TActiveMovie::FullScreenKey(int key) {
    // Esc is always queued. Other keys are queued only while a handler is set; otherwise they are
    // dropped.
    if (key == Qt::Key_Escape || OnFullScreenKeyPress) {
        m_keys.append(key);
    }
}

void TActiveMovie::SetZoomSize(int percent) {
    if (percent <= 0 || percent == m_zoomSize) {
        return;
    }
    m_zoomSize = percent;
    // The zoom changes the layout only in custom size; otherwise it is only stored.
    if (m_displaySize == TDisplaySize::mpCustomSize) {
        Relayout();
    }
}

void TActiveMovie::SetShowScrollBars(bool on) {
    m_showScrollBars = on;
    Relayout();
}

void TActiveMovie::SetScrollBarsThickness(int pixels) {
    if (pixels > 0) {
        m_scrollBarsThickness = pixels;
        Relayout();
    }
}

void TActiveMovie::SetRate(double rate) {
    if (rate <= 0) {
        return;
    }
    m_rate = rate;
    if (m_player) {
        m_player->SetPlaybackRate(rate);
    }
}

void TActiveMovie::SetDisplayMode(TDisplayMode mode) {
    m_displayMode = mode;
    UpdateControlBar();
}

void TActiveMovie::SetDisplayLogo(bool on) {
    m_displayLogo = on;
    m_surface->SetLogo(on);
    if (on) {
        m_pictureHidden = false;
    }
    Relayout();
}

void TActiveMovie::SetCaptureSize(int percent) {
    if (percent > 0) {
        m_captureSize = percent;
    }
}

void TActiveMovie::SetJPEGQuality(int quality) {
    // Quality is clamped to 1..100.
    m_jpeg.quality = std::clamp(quality, 1, 100);
}

void TActiveMovie::UpdateControlBar() {
    const bool playing = PlayState() == kPlaying;
    m_playButton->setIcon(playing ? m_pauseImage : m_playImage);
    // The tooltip shows the frame count in frames mode, otherwise the cached duration in seconds.
    m_positionSlider->setToolTip(m_displayMode == TDisplayMode::mpFrames
                                     ? QStringLiteral("%1 frames").arg(m_frameCount)
                                     : QStringLiteral("%1 s").arg(CachedDuration()));
}

void TActiveMovie::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void TActiveMovie::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Relayout();
}

void TActiveMovie::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Relayout();
}

void TActiveMovie::Relayout() {
    // Drops calls made while a layout is being applied.
    if (m_laying) {
        return;
    }
    m_laying = true;
    TMovieLayoutInput in;
    in.panel = size();
    in.picture = m_pictureSize;
    in.componentVisible = !isHidden();
    in.pictureShown = !m_pictureHidden;
    in.open = m_openState == kOpen;
    in.controlsShown = m_showControls;
    in.displaySize = m_displaySize;
    in.zoomSize = m_zoomSize;
    in.showScrollBars = m_showScrollBars;
    in.scrollBarsThickness = m_scrollBarsThickness;
    in.scrollX = m_scrollX;
    in.scrollY = m_scrollY;
    const TMovieLayout out = LayoutMovie(in);
    m_inner->setGeometry(out.picture);
    // A hidden bar keeps its old geometry. Signals are blocked so setting the value does not call
    // Scrolled.
    const auto place = [](QScrollBar* bar, const TScrollBarLayout& layout) {
        bar->setVisible(layout.visible);
        if (!layout.visible) {
            return;
        }
        const QSignalBlocker block(bar);
        bar->setGeometry(layout.bounds);
        bar->setRange(0, layout.maximum);
        bar->setSingleStep(layout.singleStep);
        bar->setPageStep(layout.pageStep);
        bar->setValue(layout.value);
    };
    place(m_horizontal, out.horizontal);
    place(m_vertical, out.vertical);
    m_corner->setVisible(out.cornerVisible);
    m_corner->setGeometry(out.corner);
    m_laying = false;
}

// Stores each scroll position as a fraction of the maximum: a value of 30 out of 120 stores 0.25.
// The layout keeps its relative place across resizes, starting centred at 0.5.
void TActiveMovie::Scrolled() {
    if (m_horizontal->isVisible() && m_horizontal->maximum() > 0) {
        m_scrollX = static_cast<double>(m_horizontal->value()) / m_horizontal->maximum();
    }
    if (m_vertical->isVisible() && m_vertical->maximum() > 0) {
        m_scrollY = static_cast<double>(m_vertical->value()) / m_vertical->maximum();
    }
    Relayout();
}

// Runs a nested event loop that checks m_opening every 10 ms and quits once it is cleared.
void TActiveMovie::WaitWhileOpening() {
    if (!m_opening) {
        return;
    }
    // The open deadline bounds the wait: by then the file has opened, failed, or been given up.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!m_opening) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
}

void TActiveMovie::SetOpenTimeout(int ms) {
    if (ms > 0) {
        m_openTimeoutMs = ms;
    }
}

// An empty name asks the shared namer for the next automatic name. A name whose final part has no
// dot gets the default extension: "shot" becomes "shot.bmp", and "a.b/shot" becomes
// "a.b/shot.bmp".
QString TActiveMovie::SnapshotName(const QString& fileName, const QString& extension,
                                   const QString& defaultExtension) const {
    if (fileName.isEmpty()) {
        return TSnapshotNamer::Shared().NextFileName(m_autoFileName, m_storagePath,
                                                     m_autoFilePrefix, extension,
                                                     QDateTime::currentDateTime());
    }
    if (!QFileInfo(fileName).fileName().contains('.')) {
        return fileName + defaultExtension;
    }
    return fileName;
}

bool TActiveMovie::Capture(const std::function<void(const QImage&)>& write) {
    if (m_openState != kOpen) {
        return false;
    }
    const bool wasPlaying = PlayState() == kPlaying;
    if (wasPlaying) {
        m_player->Pause();
    }
    // Resumes playback on every exit, including a null image or a writer that throws.
    struct TResume {
        IPlayerEngine* player;
        bool play;
        ~TResume() {
            if (play) {
                player->Play();
            }
        }
    } resume{m_player, wasPlaying};
    // Prefers the player's current frame and falls back to the last frame shown.
    std::shared_ptr<const IVideoFrame> frame = m_player->CurrentFrame();
    if (!frame) {
        frame = m_frame;
    }
    QImage image = frame ? frame->Image() : QImage();
    if (image.isNull()) {
        return false;
    }
    // Both sides are scaled by the same percentage: 50 % of 640×480 gives 320×240.
    if (m_captureSize != 100) {
        image = image.scaled(qRound(image.width() * m_captureSize / 100.0),
                             qRound(image.height() * m_captureSize / 100.0), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    write(image);
    return true;
}

bool TActiveMovie::CaptureFrame(QImage& target) {
    return Capture(
        [&target](const QImage& image) { target = image.convertToFormat(QImage::Format_RGB32); });
}

bool TActiveMovie::CaptureFrame(QLabel* target) {
    return Capture([target](const QImage& image) {
        target->setPixmap(QPixmap::fromImage(image));
        target->resize(image.size());
    });
}

bool TActiveMovie::CaptureFrameToBmp(const QString& fileName) {
    return Capture([this, &fileName](const QImage& image) {
        const QString name = SnapshotName(fileName, QStringLiteral("bmp"), QStringLiteral(".bmp"));
        // Saved as 24-bit RGB. A failed save throws out of Capture, and playback still resumes.
        if (!image.convertToFormat(QImage::Format_RGB888).save(name, "BMP")) {
            throw std::runtime_error("Could not write the snapshot file \"" + name.toStdString() +
                                     "\".");
        }
    });
}

bool TActiveMovie::CaptureFrameToJpeg(const QString& fileName) {
    return Capture([this, &fileName](const QImage& image) {
        // Uses the stored JPEG quality, performance and progressive settings.
        WriteJpegFile(image, SnapshotName(fileName, QStringLiteral("jpg"), QStringLiteral(".jpeg")),
                      m_jpeg);
    });
}
