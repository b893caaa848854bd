/*
 * Clip mode plays either the query result's set in sorted order or a sequence that stands in for
 * it, together with its stopped, playing and paused sub-states. TMediaClipsState holds the source,
 * the current clip index and the total length. The sub-states move the index and call
 * LoadCurrentClip, which points the view at the clip's video and start and switches the timer on.
 * While the timer runs, each tick goes to the playing sub-state, which reports the time and moves
 * to the next clip once the view passes the current clip's end. Every change of source advances
 * the state serial, so a load that is still seeking can tell that it has been overtaken.
 */
#include "MediaClipsState.h"

#include <KivDateTime.h>
#include <Match.h>
#include <MediaFiles.h>
#include <Situation.h>
#include <UntStatistics.h>

#include <algorithm>

using kivdatetime::FromMs;
using kivdatetime::TotalMs;

namespace {

// The question is the same whichever file is missing.
const char* const kLocateVideo =
    "The videofile could not be found, would you like to specify a new location?";

} // namespace

// Tick always goes to the playing sub-state, whichever sub-state is current. Its raw pointer is
// therefore kept before ownership moves into SetSubStates.
TMediaClipsState::TMediaClipsState(IMediaControllerServices& controller)
    : TMediaControllerState(controller) {
    auto playing = std::make_unique<TMediaClipsPlayingState>(*this);
    m_playing = playing.get();
    SetSubStates(std::make_unique<TMediaClipsStoppedState>(*this), std::move(playing),
                 std::make_unique<TMediaClipsPausedState>(*this));
}

// The view seeks to this value, so it is both the clip's start and its position in the match
// video.
std::int64_t TMediaClipsState::StartMs(const TSituation& situation) {
    return kivdatetime::TimeOfDayMs(situation.StartingTime());
}

std::int64_t TMediaClipsState::EndMs(const TSituation& situation) {
    return kivdatetime::TimeOfDayMs(situation.EndingTime());
}

// The serial advances first, so a LoadCurrentClip in progress abandons its result. Clearing the
// sequence makes the set the source again. The clip index itself is left as it was.
void TMediaClipsState::SetSituationSet(TSituationSet* set) {
    AdvanceStateSerial();
    m_set = set;
    m_sequence.clear();
    // Without a set there is nothing to play and no length to report.
    m_totalLengthMs = 0;
    if (!set) {
        return;
    }
    m_totalLengthMs = set->TotalLengthMs();
    Controller().NotifyTimeChanged(0, GetLength());
    Controller().NotifyClipChanged(OrderedCount() > 0 ? 0 : -1);
}

// An empty sequence is read as a return to the set. Otherwise the length is the sum of the clamped
// clip lengths; for example, clips running 10:00:00–10:00:20 and 10:05:00–10:05:05 total 25000 ms.
void TMediaClipsState::SetSequence(std::vector<TSituation*> clips) {
    if (clips.empty()) {
        SetSituationSet(m_set);
        return;
    }
    AdvanceStateSerial();
    m_sequence = std::move(clips);
    m_totalLengthMs = 0;
    for (int i = 0; i < OrderedCount(); ++i) {
        m_totalLengthMs += ClipMs(i);
    }
    Controller().NotifyTimeChanged(0, GetLength());
    Controller().NotifyClipChanged(0);
}

double TMediaClipsState::GetPosition() {
    return Current().GetPosition();
}

// The set branch counts all items, while OrderedCount counts the sorted ones; the two can differ.
int TMediaClipsState::GetClipCount() {
    if (UsesSequence()) {
        return static_cast<int>(m_sequence.size());
    }
    return m_set ? m_set->Count() : 0;
}

void TMediaClipsState::Tick() {
    m_playing->Tick();
}

int TMediaClipsState::OrderedCount() const {
    if (UsesSequence()) {
        return static_cast<int>(m_sequence.size());
    }
    return m_set ? m_set->SortedCount() : 0;
}

// The sequence path throws std::out_of_range for a bad index; the set path relies on SortedItem.
TSituation* TMediaClipsState::Clip(int i) const {
    return UsesSequence() ? m_sequence.at(static_cast<std::size_t>(i)) : m_set->SortedItem(i);
}

// A sequence clip whose end precedes its start counts as zero length rather than shortening the
// total.
std::int64_t TMediaClipsState::ClipMs(int i) const {
    if (UsesSequence()) {
        const TSituation& clip = *Clip(i);
        return std::max<std::int64_t>(0, EndMs(clip) - StartMs(clip));
    }
    return m_set->SortedClipMs(i);
}

TSituation* TMediaClipsState::CurrentSituation() const {
    return IsValidIndex(m_clipIndex) ? Clip(m_clipIndex) : nullptr;
}

// Listeners hear only of real changes, so repeated loads of the same clip stay quiet.
void TMediaClipsState::SetClipIndex(int i) {
    if (i != m_clipIndex) {
        m_clipIndex = i;
        Controller().NotifyClipChanged(i);
    }
}

// For example, with clips of 20 s and 5 s, the second starting at 10:05:00 and the view at
// 10:05:02, the result is 20 s plus 2 s into the clip, which is 22 s.
double TMediaClipsState::SequencePosition() {
    const TSituation* current = CurrentSituation();
    if (!current) {
        return 0;
    }
    // Called on every tick: the lengths come from the set's records, not from the elements.
    std::int64_t before = 0;
    for (int i = 0; i < m_clipIndex; ++i) {
        before += ClipMs(i);
    }
    return FromMs(before - StartMs(*current)) + View().GetPosition();
}

// Questions() may be null; AskUntilFileExists decides what happens then.
std::optional<QString> TMediaClipsState::EnsureVideoFile(const QString& fileName) {
    return AskUntilFileExists(Controller().Questions(), fileName,
                              [](const QString&) { return QString::fromLatin1(kLocateVideo); });
}

// A situation whose owner is not a TMatch has no stored file, so the user is asked for one. The
// state serial is sampled just before the seek, because SetPosition may run other commands before
// it returns.
bool TMediaClipsState::LoadCurrentClip(TMediaClipsStateState& running) {
    const TSituation* situation = CurrentSituation();
    if (!situation) {
        return false;
    }
    auto* match = dynamic_cast<TMatch*>(situation->Owner());
    const QString stored = match ? QString::fromStdString(match->VideoFilename()) : QString();
    const std::optional<QString> file = EnsureVideoFile(stored);
    if (!file) {
        running.Stop();
        return false;
    }
    // Only a new location is written, so that playing leaves the document unmodified.
    if (match && *file != stored) {
        match->SetVideoFilename(file->toStdString());
    }
    // Setting the same name again is skipped, so consecutive clips in one match video do not
    // reopen the file.
    if (View().GetFileName() != *file) {
        View().SetFileName(*file);
    }
    const std::uint64_t serial = StateSerial();
    try {
        View().SetPosition(FromMs(StartMs(*situation)));
    } catch (...) {
        // The error ends the command; the player must not go on behind a stopped controller.
        Timer().stop();
        running.Stop();
        View().Stop();
        View().SetFileName(QString());
        SetSubState(kStopped);
        throw;
    }
    // The view handles pending events before it seeks, so the user may have stopped, paused or
    // played, or chosen a new result, meanwhile; that decision stands. The view may have been
    // opening the file then, when it ignores commands, so they are given again.
    if (StateSerial() != serial) {
        if (IsStopped()) {
            View().Stop();
            View().SetFileName(QString());
        } else if (IsPaused()) {
            View().Pause();
        }
        return false;
    }
    // The timer starts only once the load was neither declined nor overtaken.
    Timer().start();
    return true;
}

// The index must be set first, because LoadCurrentClip loads whatever CurrentSituation returns.
bool TMediaClipsStateState::LoadClip(int index) {
    m_mode->SetClipIndex(index);
    return m_mode->LoadCurrentClip(*this);
}

// The running sum stops at the first index whose preceding total reaches the target. For example,
// with lengths 20 s, 5 s and 10 s: a target of 22 s gives index 2, 20 s gives 1, 0 gives 0, and
// anything past 35 s gives none.
std::optional<int> TMediaClipsStateState::ClipAt(double position) const {
    const std::int64_t target = TotalMs(position);
    const int count = m_mode->OrderedCount();
    int i = 0;
    std::int64_t sum = 0;
    while (i < count && sum < target) {
        sum += m_mode->ClipMs(i);
        ++i;
    }
    if (i < count) {
        return i;
    }
    return std::nullopt;
}

// The timer stops before the view, so no tick reads a view that is stopping.
void TMediaClipsStateState::StopPlayback() {
    m_mode->Timer().stop();
    View().Stop();
    View().SetFileName(QString());
    m_mode->SetClipIndex(0);
}

// All arithmetic is in milliseconds of video time, taken from the view's position and the
// controller's wind step. movedToAdjacent rejects the case where Next at the last clip stopped
// playback, and also the case where the clip did not change.
void TMediaClipsStateState::Wind(bool forward) {
    const TSituation* current = m_mode->CurrentSituation();
    if (!current) {
        return;
    }
    const std::int64_t position = TotalMs(View().GetPosition());
    const std::int64_t step = TotalMs(m_mode->Controller().GetWindSpeed());
    const int before = m_mode->GetClipIndex();
    const auto movedToAdjacent = [&] {
        return m_mode->GetClipIndex() != before && !m_mode->IsStopped() &&
               m_mode->CurrentSituation();
    };
    if (forward) {
        // For example, with the clip ending at 10:00:20, the view at 10:00:18 and a 3.2 s step,
        // the overshoot is 1.2 s, so the view lands 1.2 s into the next clip.
        const std::int64_t overshoot = position + step - TMediaClipsState::EndMs(*current);
        if (overshoot < 0) {
            View().SetPosition(FromMs(position + step));
            return;
        }
        m_mode->Next();
        if (movedToAdjacent()) {
            const TSituation& next = *m_mode->CurrentSituation();
            View().SetPosition(FromMs(TMediaClipsState::StartMs(next) + overshoot));
        }
        return;
    }
    // Shortfall is zero or negative here. For example, with a start of 10:05:00, a position of
    // 10:05:01 and a 3.2 s step, it is -2.2 s; with the previous clip ending at 10:00:20, the view
    // goes to 10:00:17.8. The result is never earlier than that clip's start.
    const std::int64_t shortfall = position - step - TMediaClipsState::StartMs(*current);
    if (shortfall > 0) {
        View().SetPosition(FromMs(position - step));
        return;
    }
    m_mode->Previous();
    if (movedToAdjacent()) {
        // Going back past a clip's start goes on from the end of the clip before it.
        const TSituation& previous = *m_mode->CurrentSituation();
        const std::int64_t target = std::max(TMediaClipsState::EndMs(previous) + shortfall,
                                             TMediaClipsState::StartMs(previous));
        if (target > 0) {
            View().SetPosition(FromMs(target));
        }
    }
}

// The state changes only if the load succeeded. A declined file or an overtaken load leaves the
// mode stopped.
void TMediaClipsStoppedState::Play() {
    if (Mode().OrderedCount() > 0 && LoadClip(0)) {
        Mode().SetSubState(TMediaControllerState::kPlaying);
    }
}

void TMediaClipsStoppedState::PlayClip(int index) {
    if (Mode().IsValidIndex(index) && LoadClip(index)) {
        Mode().SetSubState(TMediaControllerState::kPlaying);
    }
}

// A sequence is never empty while it is in use, so it can always play.
bool TMediaClipsStoppedState::CanPlay() {
    if (Mode().UsesSequence()) {
        return true;
    }
    const TSituationSet* set = Mode().GetSituationSet();
    return set && set->Count() > 0;
}

// The timer is stopped during the tick so that listeners and Next run without a second tick
// arriving. It restarts only while the view is still within the current clip.
void TMediaClipsPlayingState::Tick() {
    Mode().Timer().stop();
    Mode().Controller().NotifyTimeChanged(Mode().SequencePosition(), Mode().GetLength());
    const TSituation* current = Mode().CurrentSituation();
    if (current && TMediaClipsState::EndMs(*current) >= TotalMs(View().GetPosition())) {
        Mode().Timer().start();
    } else {
        Next();
    }
}

// A position past the last clip start leaves the view where it is and just resumes ticking. A
// failed load leaves the timer off, because the sub-state has changed meanwhile.
void TMediaClipsPlayingState::SetPosition(double position) {
    Mode().Timer().stop();
    if (const std::optional<int> index = ClipAt(position)) {
        if (!LoadClip(*index)) {
            return;
        }
    }
    Mode().Timer().start();
}

void TMediaClipsPlayingState::PlayClip(int index) {
    Mode().Timer().stop();
    // An invalid index only resumes ticking.
    if (Mode().IsValidIndex(index) && !LoadClip(index)) {
        return;
    }
    Mode().Timer().start();
}

void TMediaClipsPlayingState::Pause() {
    Mode().Timer().stop();
    View().Pause();
    Mode().SetSubState(TMediaControllerState::kPaused);
}

void TMediaClipsPlayingState::Stop() {
    StopPlayback();
    Mode().Controller().NotifyTimeChanged(0, Mode().GetLength());
    Mode().SetSubState(TMediaControllerState::kStopped);
}

// Stepping past the last clip stops playback and resets to clip 0. A successful LoadClip restarts
// the timer itself.
void TMediaClipsPlayingState::Next() {
    Mode().Timer().stop();
    const int index = Mode().GetClipIndex();
    if (index >= Mode().OrderedCount() - 1) {
        Stop();
    } else {
        LoadClip(index + 1);
    }
}

// On the first clip, Previous does not seek back to its start; it only resumes ticking.
void TMediaClipsPlayingState::Previous() {
    Mode().Timer().stop();
    const int index = Mode().GetClipIndex();
    if (index <= 0) {
        Mode().Timer().start();
    } else {
        LoadClip(index - 1);
    }
}

// Wind can stop playback when it runs past the last clip, so the timer resumes only if the mode is
// still playing.
void TMediaClipsPlayingState::FastForward() {
    Wind(true);
    if (Mode().IsPlaying()) {
        Mode().Timer().start();
    }
}

void TMediaClipsPlayingState::Rewind() {
    Mode().Timer().stop();
    Wind(false);
    if (Mode().IsPlaying()) {
        Mode().Timer().start();
    }
}

bool TMediaClipsPlayingState::CanNext() {
    return Mode().GetClipIndex() < Mode().OrderedCount() - 1;
}

bool TMediaClipsPlayingState::CanPrevious() {
    return Mode().GetClipIndex() > 0;
}

// LoadClip starts the timer, so it is stopped again. Because no ticks run while paused, the new
// time is reported here instead.
void TMediaClipsPausedState::SetPosition(double position) {
    Mode().Timer().stop();
    if (const std::optional<int> index = ClipAt(position)) {
        const QString before = View().GetFileName();
        if (!LoadClip(*index)) {
            return;
        }
        // A clip in another file opens playing; paused means the picture stands still.
        if (View().GetFileName() != before) {
            View().Pause();
        }
        Mode().Timer().stop();
    }
    Mode().Controller().NotifyTimeChanged(Mode().SequencePosition(), Mode().GetLength());
}

void TMediaClipsPausedState::Play() {
    View().Play();
    Mode().Timer().start();
    Mode().SetSubState(TMediaControllerState::kPlaying);
}

// Only the index and the view's position change; the timer stays off and the sub-state remains
// paused.
void TMediaClipsPausedState::PlayClip(int index) {
    if (Mode().IsValidIndex(index)) {
        Mode().SetClipIndex(index);
        View().SetPosition(FromMs(TMediaClipsState::StartMs(*Mode().Clip(index))));
    }
}

void TMediaClipsPausedState::Stop() {
    StopPlayback();
    Mode().SetSubState(TMediaControllerState::kStopped);
}

void TMediaClipsPausedState::Next() {
    if (CanNext()) {
        PlayClip(Mode().GetClipIndex() + 1);
    }
}

void TMediaClipsPausedState::Previous() {
    if (CanPrevious()) {
        PlayClip(Mode().GetClipIndex() - 1);
    }
}

// Winding past a boundary reaches the paused Next or Previous through the mode. Time is reported
// here because no tick runs while paused.
void TMediaClipsPausedState::FastForward() {
    Wind(true);
    Mode().Controller().NotifyTimeChanged(Mode().SequencePosition(), Mode().GetLength());
}

void TMediaClipsPausedState::Rewind() {
    Wind(false);
    Mode().Controller().NotifyTimeChanged(Mode().SequencePosition(), Mode().GetLength());
}

bool TMediaClipsPausedState::CanNext() {
    return Mode().GetClipIndex() < Mode().OrderedCount() - 1;
}

bool TMediaClipsPausedState::CanPrevious() {
    return Mode().GetClipIndex() > 0;
}
