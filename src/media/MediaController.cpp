/*
 * Owns both playback modes and forwards most commands to whichever one is current, starting in
 * clip mode. The modes reach the view, the questions and the listeners only through the private
 * services interface this controller implements. Query-result notifications feed clip mode its
 * set, and a new result stops clip playback. A clip sequence overrides the set until the
 * controller stops or a list clip is chosen.
 */
#include "MediaController.h"

#include "MediaClipsState.h"
#include "SingleMediaState.h"

#include <KivDateTime.h>
#include <UntStatistics.h>

#include <algorithm>

namespace {

// A wind step of 3.2 s, in the kivdatetime time unit.
constexpr double kInitialWindSpeed = 3.2 * kivdatetime::kSecond;
// Wind steps of this many seconds or less are refused.
constexpr double kSmallestRefusedStep = 0.049;
constexpr int kInitialVolume = -600;

} // namespace

// The constructor is private, so the shared_ptr exists before SetController hands it to the view,
// which keeps the controller alive.
std::shared_ptr<TMediaController>
TMediaController::Create(IQueryResultCoordinator* coordinator, IMediaView* view,
                         std::shared_ptr<IUserQuestions> questions) {
    std::shared_ptr<TMediaController> controller(
        new TMediaController(coordinator, view, std::move(questions)));
    view->SetVolume(kInitialVolume);
    view->SetController(controller);
    return controller;
}

// m_singleMedia and m_clips are declared before m_mode, so m_clips.get() is valid when m_mode is
// initialised.
TMediaController::TMediaController(IQueryResultCoordinator* coordinator, IMediaView* view,
                                   std::shared_ptr<IUserQuestions> questions)
    : m_coordinator(coordinator), m_view(view), m_questions(std::move(questions)),
      m_singleMedia(std::make_unique<TSingleMediaState>(Services())),
      m_clips(std::make_unique<TMediaClipsState>(Services())), m_mode(m_clips.get()),
      m_windSpeed(kInitialWindSpeed) {}

// The view may be gone by now; nothing here touches it.
TMediaController::~TMediaController() = default;

// A listener already present is not added twice, but it still receives the full current state on
// each call.
void TMediaController::AddListener(IMediaListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
    listener->WindSpeedChanged(m_windSpeed);
    listener->TimeChanged(GetPosition(), GetLength());
    listener->AudioChanged(GetMute(), GetVolume());
    listener->ClipChanged(GetClipIndex(), GetClipCount());
}

void TMediaController::RemoveListener(IMediaListener* listener) {
    std::erase(m_listeners, listener);
}

// Values other than 0 and 1 are ignored. The mode being left is not stopped.
void TMediaController::SetMode(int mode) {
    if (mode == 0) {
        m_mode = m_singleMedia.get();
    } else if (mode == 1) {
        m_mode = m_clips.get();
    }
}

int TMediaController::GetMode() {
    return m_mode->GetMode();
}

// The file goes to single-media mode even while clip mode is current.
void TMediaController::SetMediaFile(const QString& fileName) {
    m_singleMedia->SetMediaFile(fileName);
}

QString TMediaController::GetMediaFile() {
    return m_mode->GetMediaFile();
}

void TMediaController::SetSituationSet(TSituationSet* set) {
    m_clips->SetSituationSet(set);
}

TSituationSet* TMediaController::GetSituationSet() {
    return m_clips->GetSituationSet();
}

// The step times kSecondsPerDay gives seconds. For example, a 0.04 s step is refused and a 0.05 s
// step is accepted. An unchanged value sends no notice.
void TMediaController::SetWindSpeed(double step) {
    if (step == m_windSpeed || step * kivdatetime::kSecondsPerDay <= kSmallestRefusedStep) {
        return;
    }
    m_windSpeed = step;
    NotifyWindSpeedChanged();
}

double TMediaController::GetWindSpeed() {
    return m_windSpeed;
}

double TMediaController::GetPosition() {
    return m_mode->GetPosition();
}

void TMediaController::SetPosition(double position) {
    m_mode->SetPosition(position);
}

double TMediaController::GetLength() {
    return m_mode->GetLength();
}

double TMediaController::GetMediaPosition() {
    return m_view->GetPosition();
}

void TMediaController::SetMediaPosition(double) {}

int TMediaController::GetVolume() {
    return m_view->GetVolume();
}

void TMediaController::SetVolume(int volume) {
    m_view->SetVolume(volume);
}

bool TMediaController::GetMute() {
    return m_view->GetMute();
}

void TMediaController::SetMute(bool mute) {
    if (mute != m_view->GetMute()) {
        m_view->SetMute(mute);
    }
}

int TMediaController::GetClipIndex() {
    return m_mode->GetClipIndex();
}

int TMediaController::GetClipCount() {
    return m_mode->GetClipCount();
}

void TMediaController::SetFullScreen(bool fullScreen) {
    m_view->SetFullScreen(fullScreen);
}

bool TMediaController::GetFullScreen() {
    return m_view->GetFullScreen();
}

void TMediaController::Play() {
    m_mode->Play();
}
void TMediaController::PlayClip(int index) {
    // A clip of the list is chosen: the list's clips play again.
    if (m_clips->UsesSequence()) {
        m_clips->Stop();
        m_clips->SetSequence({});
    }
    m_mode->PlayClip(index);
}
void TMediaController::Pause() {
    m_mode->Pause();
}
// The sequence is dropped after the stop, so the next Play starts from the set.
void TMediaController::Stop() {
    m_mode->Stop();
    if (m_clips->UsesSequence()) {
        m_clips->SetSequence({});
    }
}
void TMediaController::Next() {
    m_mode->Next();
}
void TMediaController::Previous() {
    m_mode->Previous();
}
void TMediaController::FastForward() {
    m_mode->FastForward();
}
void TMediaController::Rewind() {
    m_mode->Rewind();
}
bool TMediaController::IsPlaying() {
    return m_mode->IsPlaying();
}
bool TMediaController::IsPaused() {
    return m_mode->IsPaused();
}
bool TMediaController::IsStopped() {
    return m_mode->IsStopped();
}
bool TMediaController::CanPlay() {
    return m_mode->CanPlay();
}
bool TMediaController::CanPause() {
    return m_mode->CanPause();
}
bool TMediaController::CanStop() {
    return m_mode->CanStop();
}
bool TMediaController::CanNext() {
    return m_mode->CanNext();
}
bool TMediaController::CanPrevious() {
    return m_mode->CanPrevious();
}
bool TMediaController::CanFastForward() {
    return m_mode->CanFastForward();
}
bool TMediaController::CanRewind() {
    return m_mode->CanRewind();
}

// Stop runs first and drops any earlier sequence. Clip mode is then forced, and an empty list
// leaves the set loaded but stopped.
void TMediaController::SetClipSequence(const std::vector<TSituation*>& clips) {
    Stop();
    m_mode = m_clips.get();
    m_clips->SetSequence(clips);
    if (!clips.empty()) {
        m_clips->Play();
    }
}

bool TMediaController::IsPlayingSequence() {
    return m_clips->UsesSequence();
}

void TMediaController::ResultChanged(IQueryResultModel& model) {
    // An edit that leaves the clips as they were (a clip added to a presentation, a note) is
    // no new result: what plays, a presentation too, goes on.
    TSituationSet& set = model.GetSituationSet();
    std::vector<TSituation*> clips;
    clips.reserve(static_cast<std::size_t>(set.SortedCount()));
    for (int i = 0; i < set.SortedCount(); ++i) {
        clips.push_back(set.SortedItem(i));
    }
    const std::int64_t lengthMs = set.TotalLengthMs();
    // A result counts as the same only if it is the same set with the same sorted clips and the
    // same total length. An empty m_resultClips, whether at first or after new statistics, or with
    // an empty result, always counts as new.
    if (&set == m_clips->GetSituationSet() && !m_resultClips.empty() && clips == m_resultClips &&
        lengthMs == m_resultLengthMs) {
        return;
    }
    m_resultClips = std::move(clips);
    m_resultLengthMs = lengthMs;
    // The clip mode's set changes under it even while the other mode is current. A single
    // file goes on playing: the Code page tags while it plays, and every tag is a new result.
    m_clips->Stop();
    SetSituationSet(&set);
}

void TMediaController::Refresh() {}

void TMediaController::QueryModelChanged(IQueryModel&) {
    // New statistics: their situations may sit where the old ones did.
    m_resultClips.clear();
}

// Each loop walks a copy of the list, so a listener may add or remove listeners while being
// notified.
void TMediaController::NotifyClipChanged(int index) {
    const int count = m_clips->OrderedCount();
    for (IMediaListener* listener : std::vector(m_listeners)) {
        listener->ClipChanged(index, count);
    }
}

void TMediaController::NotifyTimeChanged(double position, double length) {
    for (IMediaListener* listener : std::vector(m_listeners)) {
        listener->TimeChanged(position, length);
    }
}

// Only listeners that also implement IMediaNoticeListener receive notices.
void TMediaController::NotifyNotice(const QString& text) {
    for (IMediaListener* listener : std::vector(m_listeners)) {
        if (auto* notices = dynamic_cast<IMediaNoticeListener*>(listener)) {
            notices->MediaNotice(text);
        }
    }
}

void TMediaController::NotifyWindSpeedChanged() {
    for (IMediaListener* listener : std::vector(m_listeners)) {
        listener->WindSpeedChanged(m_windSpeed);
    }
}

// Runs the tick only while the timer is on, as the real timer would.
bool TMediaController::DeliverClipTick() {
    if (!m_clips->Timer().isActive()) {
        return false;
    }
    m_clips->Tick();
    return true;
}

bool TMediaController::DeliverSingleMediaTick() {
    if (!m_singleMedia->Timer().isActive()) {
        return false;
    }
    m_singleMedia->Tick();
    return true;
}

bool TMediaController::ClipTimerActive() const {
    return m_clips->Timer().isActive();
}

bool TMediaController::SingleMediaTimerActive() const {
    return m_singleMedia->Timer().isActive();
}
