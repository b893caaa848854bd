// The media controller against a recording media view, over a real media index with real
// (empty) video files in a temporary folder. Clip i of a test is the i-th situation of the
// set; times are seconds into the match video.

#include "MediaController.h"

#include <KivDateTime.h>
#include <LabelFormat.h>
#include <MatchStatFile.h>
#include <UntStatistics.h>

#include <TestSupport.h>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::TTempDir;

namespace {

using TLog = std::vector<std::string>;

// One second as a fraction of a day: document times and the controller's positions, lengths and
// wind steps are in days, so 4 * kSecond is four seconds.
constexpr double kSecond = 1.0 / 86400;
// Added to every clip start and end in Clips; SetPosition logs and stores only the time of day, so
// a clip at 100 s is still logged as SetPosition(100.000).
constexpr double kMatchDay = 45000; // the date part of every time, which playback ignores

// Formats a span in days as seconds with three decimals, so 10.1 * kSecond gives "10.100" and
// every log entry can be compared as an exact string.
std::string Seconds(double days) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", days / kSecond);
    return text;
}

// Behaves as the media view promises: a new file opens playing from 0, the empty name only
// forgets, Stop returns to 0, positions past the video's end raise, and a position superseded
// by a file or position given while it waited is dropped.
class TRecordingView final : public IMediaView {
public:
    // The log keeps only the base name, so expectations do not depend on the temporary folder, and
    // the empty name is logged as SetFileName(). A non-empty name counts as a request, which makes
    // a seek waiting in SetPosition drop itself. Only a name different from the open one restarts
    // at 0 and playing, with its duration from durationsMs or one hour. Giving the open name again
    // keeps position and play state. The empty name clears the name but keeps position, duration
    // and play state.
    void SetFileName(const QString& fileName) override {
        Record("SetFileName(" + QFileInfo(fileName).fileName().toStdString() + ")");
        if (!fileName.isEmpty()) {
            ++m_requests;
        }
        if (!fileName.isEmpty() && fileName != m_fileName) {
            m_positionMs = 0;
            m_playing = true;
            m_durationMs = durationsMs.count(fileName) ? durationsMs[fileName] : 3'600'000;
        }
        m_fileName = fileName;
    }
    QString GetFileName() override { return m_fileName; }
    // Each call takes a new request number and then runs duringNextSeek once. If that callback set
    // a file or a position, m_requests has moved on and this seek is dropped. A zero duration,
    // which means no file was ever opened, also drops it. A time past the duration throws, for
    // example 200 s into a 150 s video. A time equal to the duration is accepted.
    void SetPosition(double position) override {
        Record("SetPosition(" + Seconds(kivdatetime::FromMs(kivdatetime::TimeOfDayMs(position))) +
               ")");
        // The real view handles pending events before it seeks; so may a test.
        const int request = ++m_requests;
        // std::exchange clears the callback before it runs, so a seek made from inside it does not
        // run it a second time.
        if (auto pending = std::exchange(duringNextSeek, nullptr)) {
            pending();
        }
        if (request != m_requests || m_durationMs == 0) {
            return;
        }
        const std::int64_t ms = kivdatetime::TimeOfDayMs(position);
        if (ms > m_durationMs) {
            throw std::runtime_error("The time of the situation is after the end of the video");
        }
        m_positionMs = ms;
    }
    // Positions and durations go back out in days, the controller's unit.
    double GetPosition() override { return kivdatetime::FromMs(m_positionMs); }
    double GetDuration() override { return kivdatetime::FromMs(m_durationMs); }
    void Play() override {
        Record("Play");
        m_playing = true;
    }
    void Pause() override {
        Record("Pause");
        m_playing = false;
    }
    // The file name is kept; the logs expect the controller to follow Stop with SetFileName("") to
    // make the view forget it.
    void Stop() override {
        Record("Stop");
        m_playing = false;
        m_positionMs = 0;
    }
    int GetVolume() override { return m_volume; }
    void SetVolume(int volume) override {
        Record("SetVolume(" + std::to_string(volume) + ")");
        m_volume = volume;
    }
    bool GetMute() override { return m_mute; }
    void SetMute(bool mute) override {
        Record(mute ? "SetMute(1)" : "SetMute(0)");
        m_mute = mute;
    }
    std::shared_ptr<IMediaController> GetController() override { return m_controller; }
    void SetController(std::shared_ptr<IMediaController> controller) override {
        m_controller = std::move(controller);
    }
    void SetFullScreen(bool fullScreen) override {
        Record(fullScreen ? "SetFullScreen(1)" : "SetFullScreen(0)");
        m_fullScreen = fullScreen;
    }
    bool GetFullScreen() override { return m_fullScreen; }

    // The video moves on.
    void PlayTo(double seconds) { m_positionMs = std::llround(seconds * 1000); }
    // Whether the view is running, as last set by a new file, Play, Pause or Stop. Tests use it to
    // check that the controller left the view paused or stopped.
    bool Playing() const { return m_playing; }
    // Returns the calls since the previous Take and empties the log, so each expectation sees only
    // what came after the last one.
    TLog Take() { return std::exchange(m_log, {}); }

    // Durations by full path, exactly as SetFileName receives it. They are read only when a new
    // file opens, so an entry must be in place before the controller opens that file.
    std::map<QString, std::int64_t> durationsMs;
    // Runs inside the next SetPosition, before the seek is applied, and is then cleared. It stands
    // for what the user does while the view handles pending events.
    std::function<void()> duringNextSeek;

private:
    void Record(std::string call) { m_log.push_back(std::move(call)); }

    TLog m_log;
    QString m_fileName;
    std::int64_t m_positionMs = 0;
    std::int64_t m_durationMs = 0;
    bool m_playing = false;
    int m_volume = 0;
    bool m_mute = false;
    bool m_fullScreen = false;
    // Counts non-empty file names and every SetPosition. A seek compares its own number with this
    // count after its callback to tell whether it was superseded.
    int m_requests = 0;
    std::shared_ptr<IMediaController> m_controller;
};

// Writes each notification as text, with times and wind steps in seconds via Seconds, so listener
// expectations are string lists in call order.
class TRecordingListener final : public IMediaListener, public IMediaNoticeListener {
public:
    void MediaNotice(const QString& text) override {
        m_log.push_back("Notice(" + text.toStdString() + ")");
    }
    void ClipChanged(int index, int count) override {
        m_log.push_back("Clip(" + std::to_string(index) + "," + std::to_string(count) + ")");
    }
    void TimeChanged(double position, double length) override {
        m_log.push_back("Time(" + Seconds(position) + "," + Seconds(length) + ")");
    }
    void WindSpeedChanged(double step) override { m_log.push_back("Wind(" + Seconds(step) + ")"); }
    void AudioChanged(bool mute, int volume) override {
        m_log.push_back("Audio(" + std::to_string(mute) + "," + std::to_string(volume) + ")");
    }
    TLog Take() { return std::exchange(m_log, {}); }

private:
    TLog m_log;
};

// Answers confirmations from the answers queue, front first, and answers No once it is empty. The
// open dialog returns queued files, and once that queue is empty it returns the empty name, which
// is a cancel. The texts asked and each dialog's preset name are kept for checks. Any save or
// folder dialog fails the test.
class TScriptedQuestions final : public IUserQuestions {
public:
    TQuestionAnswer Ask(TQuestionKind kind, const QString& text,
                        TQuestionButtons buttons) override {
        // Every question the controller asks in these tests must be a yes/no confirmation.
        EXPECT_EQ(kind, TQuestionKind::Confirmation);
        EXPECT_EQ(buttons, TQuestionButtons::YesNo);
        asked.push_back(text.toStdString());
        if (answers.empty()) {
            return TQuestionAnswer::No;
        }
        const TQuestionAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString OpenFileDialog(const QString&, const QString&, const QString&,
                           const QString& fileName) override {
        // The last argument is the name the dialog opens with. The missing-video test expects the
        // old path first, then the empty name.
        presets.push_back(fileName);
        if (files.empty()) {
            return {};
        }
        const QString file = files.front();
        files.pop_front();
        return file;
    }
    QString SaveFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        ADD_FAILURE() << "no save dialog expected";
        return {};
    }
    QString FolderDialog(const QString&, const QString&) override {
        ADD_FAILURE() << "no folder dialog expected";
        return {};
    }

    std::deque<TQuestionAnswer> answers;
    std::deque<QString> files;
    std::vector<std::string> asked;
    std::vector<QString> presets;
};

// The set of a query result, for the controller's ResultChanged.
class TResultModel final : public IQueryResultModel {
public:
    // Holds the set by pointer, so the set must outlive the model. Only GetSituationSet returns
    // anything the tests use.
    explicit TResultModel(TSituationSet& set) : m_set(&set) {}
    void SetQueryModel(IQueryModel&) override {}
    void RecountCategories(IQueryDefinitionModel&) override {}
    int GetCount(const QString&, const QString&) override { return 0; }
    int GetCrossCount(const QString&, const QString&) override { return 0; }
    TSituationSet& GetSituationSet() override { return *m_set; }
    void Resort() override {}
    void SortBy(const QString&) override {}
    void AddObserver(IQueryResultObserver*) override {}
    void RemoveObserver(IQueryResultObserver*) override {}
    void SetServices(IQueryResultModelServices*) override {}

private:
    TSituationSet* m_set;
};

// New statistics, as the controller hears of them; it reads nothing of them.
class TNoQueryModel final : public IQueryModel {
public:
    void SetDocument(const TMatchStatFile*) override {}
    TSituationStatistics* GetStatistics() override { return nullptr; }
    bool UpdateDocument(const TDocumentChanges&) override { return false; }
};

// One clip: the index of the match it belongs to, and its start and end in seconds into that
// match's video. Clips turns these into document times.
struct TClip {
    int match; // 0 plays a.mp4, 1 plays b.mp4
    double start;
    double end;
};

// The question asked when a match's video file does not exist on disk. TScriptedQuestions records
// it so tests can count how often it was asked.
const std::string kLocateText =
    "The videofile could not be found, would you like to specify a new location?";

class MediaControllerTest : public ::testing::Test {
protected:
    // Writes two small files so both videos exist on disk. It then creates the controller over the
    // recording view and the scripted questions, with a null first argument. Creating it already
    // sets the view's volume, which the first test checks before any Take.
    void SetUp() override {
        for (const char* name : {"a.mp4", "b.mp4"}) {
            testsupport::WriteFile(m_dir.File(name), "video");
        }
        m_questions = std::make_shared<TScriptedQuestions>();
        m_controller = TMediaController::Create(nullptr, &m_view, m_questions);
    }

    // The full path of a file in the temporary folder, the form in which the view and the document
    // hold it.
    QString Video(const char* name) const { return QString::fromStdString(m_dir.File(name)); }

    // A document with the two matches and the clips, and the set of all clips in this order.
    TSituationSet& Clips(const std::vector<TClip>& clips) {
        // Two matches are made every time, one day apart, named Cup and League, with a.mp4 and
        // b.mp4. A clip's match index picks which of them it joins.
        TMatch* matches[2];
        for (int m = 0; m < 2; ++m) {
            matches[m] = m_document.Matches().Add();
            matches[m]->SetDateTime(kMatchDay + m);
            matches[m]->SetName(m == 0 ? "Cup" : "League");
            matches[m]->SetVideoFilename(m_dir.File(m == 0 ? "a.mp4" : "b.mp4"));
        }
        for (std::size_t i = 0; i < clips.size(); ++i) {
            TSituation* situation = matches[clips[i].match]->Situations().Add();
            // Each situation gets a unique text, clip<i>, which is the key selected later under
            // Clip Type.
            situation->SetText("clip" + std::to_string(i));
            situation->SetStartingTime(kMatchDay + clips[i].start * kSecond);
            situation->SetEndingTime(kMatchDay + clips[i].end * kSecond);
        }
        // Marks the document unmodified, so a later Modified() reflects only what the controller
        // changed, such as a located video.
        m_document.SetModified(false);
        m_statistics = std::make_unique<TSituationStatistics>(m_document, TLabelFormat::Fixed());
        for (std::size_t i = 0; i < clips.size(); ++i) {
            // Selections are cleared on each round so that ClipType yields only clip i, and the
            // union adds that clip to m_set.
            m_statistics->ClearSelections();
            m_statistics->SelectKey("Clip Type", "clip" + std::to_string(i));
            m_set.UnionWith(m_statistics->ClipType());
        }
        return m_set;
    }

    // Three clips of 10 s, 20 s and 5 s, the second in another video.
    void ThreeClips() {
        // The clip lengths 10 + 20 + 5 give the 35 s that every later Time entry reports as the
        // length. The listener is added after the set, so it hears the state at once. Both logs
        // are then emptied, so a test sees only the calls it makes itself.
        m_controller->SetSituationSet(&Clips({{0, 100, 110}, {1, 200, 220}, {0, 300, 305}}));
        m_controller->AddListener(&m_listener);
        m_view.Take();
        m_listener.Take();
    }

    // A false return from DeliverClipTick fails the test. Because ASSERT_TRUE sits in this helper,
    // a failure returns only from the helper, and the test goes on.
    void Tick() { ASSERT_TRUE(m_controller->DeliverClipTick()); }

    TTempDir m_dir;
    TMatchStatFile m_document;
    std::unique_ptr<TSituationStatistics> m_statistics;
    TSituationSet m_set;
    TRecordingView m_view;
    TRecordingListener m_listener;
    std::shared_ptr<TScriptedQuestions> m_questions;
    std::shared_ptr<TMediaController> m_controller;
};

// A new controller puts -600 on the view's volume and registers itself as the view's controller
// before any listener exists.
TEST_F(MediaControllerTest, NewControllerRegistersWithItsViewAndReportsItsStateToListeners) {
    EXPECT_EQ(m_view.Take(), TLog{"SetVolume(-600)"});
    EXPECT_EQ(m_view.GetController(), m_controller);
    EXPECT_EQ(m_controller->GetMode(), 1);
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_FALSE(m_controller->CanPlay());
    // Each AddListener tells the full state, even for a listener already added. The state is: wind
    // 3.2 s, time 0 of 0, audio unmuted at -600, and clip -1 of 0 because there is no set. One
    // RemoveListener then silences it.
    const TLog initial{"Wind(3.200)", "Time(0.000,0.000)", "Audio(0,-600)", "Clip(-1,0)"};
    m_controller->AddListener(&m_listener);
    m_controller->AddListener(&m_listener);
    EXPECT_EQ(m_listener.Take(), [&] {
        TLog twice = initial;
        twice.insert(twice.end(), initial.begin(), initial.end());
        return twice;
    }());
    // Registered once: a change is told once.
    m_controller->SetWindSpeed(1.0 * kSecond);
    EXPECT_EQ(m_listener.Take(), TLog{"Wind(1.000)"});
    m_controller->RemoveListener(&m_listener);
    m_controller->SetWindSpeed(2.0 * kSecond);
    EXPECT_TRUE(m_listener.Take().empty());
}

// From 3.2 s, each halving is told down to 0.05 s. Eight halvings give six notices, because the
// halvings below 0.05 s are not told. Setting the present value again, or a negative value, tells
// nothing.
TEST_F(MediaControllerTest, WindSpeedHalvesDownToFiftyMillisecondsAndIgnoresItsPresentValue) {
    m_controller->AddListener(&m_listener);
    m_listener.Take();
    for (int i = 0; i < 8; ++i) {
        m_controller->SetWindSpeed(m_controller->GetWindSpeed() / 2);
    }
    EXPECT_EQ(m_listener.Take(), (TLog{"Wind(1.600)", "Wind(0.800)", "Wind(0.400)", "Wind(0.200)",
                                       "Wind(0.100)", "Wind(0.050)"}));
    m_controller->SetWindSpeed(m_controller->GetWindSpeed());
    m_controller->SetWindSpeed(-1 * kSecond);
    EXPECT_TRUE(m_listener.Take().empty());
    m_controller->SetWindSpeed(600 * kSecond); // no upper bound
    EXPECT_EQ(m_listener.Take(), TLog{"Wind(600.000)"});
}

// An empty set reports time 0 of 0 and clip -1 of 0. Play and PlayClip(0) then leave the view
// untouched and the controller stopped.
TEST_F(MediaControllerTest, EmptyResultCannotPlay) {
    m_controller->AddListener(&m_listener);
    m_listener.Take();
    m_view.Take();
    m_controller->SetSituationSet(&Clips({}));
    EXPECT_EQ(m_listener.Take(), (TLog{"Time(0.000,0.000)", "Clip(-1,0)"}));
    EXPECT_FALSE(m_controller->CanPlay());
    m_controller->Play();
    m_controller->PlayClip(0);
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_TRUE(m_view.Take().empty());
}

// Play opens the first clip's video and seeks to its start. Positions are in sequence time: 104 s
// into a.mp4 is 4 s into the 35 s sequence. The end time itself still belongs to the clip, and
// only a tick past it moves on.
TEST_F(MediaControllerTest, PlayLoadsTheFirstClipAndTicksRunThroughTheSequenceToStop) {
    ThreeClips();
    EXPECT_EQ(m_controller->GetLength() / kSecond, 35);
    EXPECT_EQ(m_controller->GetClipCount(), 3);
    ASSERT_TRUE(m_controller->CanPlay());
    m_controller->Play();
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(a.mp4)", "SetPosition(100.000)"}));
    // The set reported clip 0 without selecting it; selecting it now tells it again.
    EXPECT_EQ(m_listener.Take(), TLog{"Clip(0,3)"});
    EXPECT_TRUE(m_controller->ClipTimerActive());

    m_view.PlayTo(104);
    Tick();
    EXPECT_EQ(m_listener.Take(), TLog{"Time(4.000,35.000)"});
    EXPECT_TRUE(m_controller->ClipTimerActive());
    m_view.PlayTo(110); // at the end time the clip still runs
    Tick();
    EXPECT_EQ(m_controller->GetClipIndex(), 0);
    m_listener.Take();

    m_view.PlayTo(110.1); // past it: the next clip, in the other video
    Tick();
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(b.mp4)", "SetPosition(200.000)"}));
    EXPECT_EQ(m_listener.Take(), (TLog{"Time(10.100,35.000)", "Clip(1,3)"}));
    // The time told before the clip changed was the old clip's 10.1 s. Afterwards the position
    // counts 10 s for clip 0 plus 0 s into clip 1.
    EXPECT_NEAR(m_controller->GetPosition() / kSecond, 10, 1e-6);

    // 221 s is past clip 1's end at 220 s, so the tick opens a.mp4 again for clip 2 at 300 s.
    m_view.PlayTo(221);
    Tick();
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(a.mp4)", "SetPosition(300.000)"}));
    m_listener.Take();
    m_view.PlayTo(306); // the end of the last clip stops
    Tick();
    EXPECT_EQ(m_view.Take(), (TLog{"Stop", "SetFileName()"}));
    // 36 s is the 10 + 20 s of the earlier clips plus 6 s into clip 2, which goes beyond the 35 s
    // length. The stop then goes back to clip 0 at time 0.
    EXPECT_EQ(m_listener.Take(), (TLog{"Time(36.000,35.000)", "Clip(0,3)", "Time(0.000,35.000)"}));
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_FALSE(m_controller->ClipTimerActive());
    EXPECT_EQ(m_controller->GetPosition(), 0);
    // Playing again reopens the file the view has forgotten.
    m_controller->Play();
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(a.mp4)", "SetPosition(100.000)"}));
    // Playing changed no document data, so the document stays unmodified.
    EXPECT_FALSE(m_document.Modified());
}

// The sequence runs 5 + 10 + 5 s, giving the 20 s length. Setting it starts playback at once, at
// clip 2's 300 s in a.mp4.
TEST_F(MediaControllerTest, AClipSequencePlaysInItsOrderRepeatsIncludedAndStopGoesBackToTheSet) {
    ThreeClips();
    TSituation* first = m_set.SortedItem(0);
    TSituation* last = m_set.SortedItem(2);
    // A presentation: the last clip, the first, the last again.
    m_controller->SetClipSequence({last, first, last});
    EXPECT_TRUE(m_controller->IsPlayingSequence());
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_EQ(m_controller->GetClipCount(), 3);
    EXPECT_EQ(m_controller->GetLength() / kSecond, 20);
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(a.mp4)", "SetPosition(300.000)"}));
    m_listener.Take();

    // Past the 305 s end, the tick goes to the sequence's second entry, clip 0 at 100 s. That clip
    // is in the open a.mp4, so only a seek is made. Clip(1,3) is the index in the sequence, not in
    // the set.
    m_view.PlayTo(305.5);
    Tick();
    EXPECT_EQ(m_view.Take(), TLog{"SetPosition(100.000)"});
    EXPECT_EQ(m_listener.Take(), (TLog{"Time(5.500,20.000)", "Clip(1,3)"}));
    m_controller->Next();
    EXPECT_EQ(m_view.Take(), TLog{"SetPosition(300.000)"});
    EXPECT_EQ(m_controller->GetClipIndex(), 2);
    m_controller->Previous();
    EXPECT_EQ(m_controller->GetClipIndex(), 1);
    m_listener.Take();
    m_view.Take();

    // Stop hands playback back to the result's clips.
    m_controller->Stop();
    EXPECT_FALSE(m_controller->IsPlayingSequence());
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_EQ(m_controller->GetLength() / kSecond, 35);
    // Only the last notice is checked: the return to the set's clip 0.
    EXPECT_EQ(m_listener.Take().back(), "Clip(0,3)");

    // So does choosing a clip of the list.
    m_controller->SetClipSequence({last, last});
    // Choosing a clip of the set ends the sequence, so the index and the 35 s length are the set's
    // again.
    m_controller->PlayClip(1);
    EXPECT_FALSE(m_controller->IsPlayingSequence());
    EXPECT_EQ(m_controller->GetClipIndex(), 1);
    EXPECT_EQ(m_controller->GetLength() / kSecond, 35);
    // An empty sequence is no sequence.
    m_controller->SetClipSequence({});
    EXPECT_FALSE(m_controller->IsPlayingSequence());
    EXPECT_TRUE(m_controller->IsStopped());
}

// In sequence time, clip 0 spans 0–10 s, clip 1 spans 10–30 s and clip 2 spans 30–35 s. A time
// selects the first clip starting at or after it. So 12 s goes to clip 2 at 30 s, while 31 s and
// 40 s have no such clip and change nothing.
TEST_F(MediaControllerTest, SetPositionSelectsTheClipStartingAtOrAfterTheSequenceTime) {
    ThreeClips();
    struct TCase {
        double seconds;
        int clip; // -1: nothing changes
    };
    for (bool paused : {false, true}) {
        for (const TCase& c :
             {TCase{0, 0}, TCase{10, 1}, TCase{12, 2}, TCase{31, -1}, TCase{40, -1}}) {
            // Each case starts at clip 0 with a.mp4 open again, after passing through clip 1 in
            // b.mp4.
            m_controller->PlayClip(1);
            m_controller->PlayClip(0);
            if (paused) {
                m_controller->Pause();
            }
            m_view.Take();
            m_controller->SetPosition(c.seconds * kSecond);
            EXPECT_EQ(m_controller->GetClipIndex(), c.clip < 0 ? 0 : c.clip) << c.seconds;
            const TLog calls = m_view.Take();
            if (c.clip < 0) {
                EXPECT_TRUE(calls.empty()) << c.seconds;
            } else {
                // Clip starts are 100, 200 and 300 s, so clip 2 expects SetPosition(300.000). Only
                // the presence of the seek among the calls is checked, because a seek to clip 1
                // also opens b.mp4.
                const std::string seek =
                    "SetPosition(" + std::to_string(c.clip * 100 + 100) + ".000)";
                EXPECT_NE(std::find(calls.begin(), calls.end(), seek), calls.end()) << c.seconds;
            }
            // The timer runs only while playing, and a paused controller stays paused whatever the
            // seek did.
            EXPECT_EQ(m_controller->ClipTimerActive(), !paused) << c.seconds;
            EXPECT_EQ(m_controller->IsPaused(), paused);
            m_controller->Stop();
        }
    }
}

// While playing, Next into clip 1 reopens b.mp4. While paused, Next and Previous only seek in the
// open b.mp4, even to 300 s and 100 s, which are times of clips in a.mp4. The file stays b.mp4,
// and Play afterwards only resumes.
TEST_F(MediaControllerTest, ClipsOfAnotherVideoReopenWhilePlayingButOnlySeekWhilePaused) {
    ThreeClips();
    m_controller->PlayClip(0);
    m_view.Take();
    m_controller->Next();
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(b.mp4)", "SetPosition(200.000)"}));
    m_controller->Pause();
    m_view.Take();
    m_controller->Next();
    EXPECT_EQ(m_view.Take(), TLog{"SetPosition(300.000)"});
    m_controller->Previous();
    m_controller->PlayClip(0);
    EXPECT_EQ(m_view.Take(), (TLog{"SetPosition(200.000)", "SetPosition(100.000)"}));
    EXPECT_EQ(m_view.GetFileName(), Video("b.mp4"));
    EXPECT_TRUE(m_controller->IsPaused());
    m_controller->Play();
    EXPECT_EQ(m_view.Take(), TLog{"Play"});
    EXPECT_TRUE(m_controller->ClipTimerActive());
}

// A paused seek to 10 s, the start of clip 1, has to open b.mp4. The view starts a new file
// playing, so the controller pauses it again after the seek.
TEST_F(MediaControllerTest, PausedSeekIntoAnotherVideoLeavesItPaused) {
    ThreeClips();
    m_controller->PlayClip(0);
    m_controller->Pause();
    m_view.Take();
    m_listener.Take();
    m_controller->SetPosition(10 * kSecond);
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(b.mp4)", "SetPosition(200.000)", "Pause"}));
    EXPECT_FALSE(m_view.Playing());
    EXPECT_FALSE(m_controller->ClipTimerActive());
    EXPECT_TRUE(m_controller->IsPaused());
    // The clip is told before the time.
    EXPECT_EQ(m_listener.Take(), (TLog{"Clip(1,3)", "Time(10.000,35.000)"}));
}

// While stopped, only Play is allowed. The other commands and a seek make no view calls, and an
// index past the last clip starts nothing.
TEST_F(MediaControllerTest, StateTablesOfClipMode) {
    ThreeClips();
    // Stopped.
    EXPECT_TRUE(m_controller->CanPlay());
    EXPECT_FALSE(m_controller->CanPause() || m_controller->CanStop() || m_controller->CanNext() ||
                 m_controller->CanPrevious() || m_controller->CanFastForward() ||
                 m_controller->CanRewind());
    m_controller->Pause();
    m_controller->Stop();
    m_controller->Next();
    m_controller->SetPosition(12 * kSecond);
    EXPECT_TRUE(m_view.Take().empty());
    EXPECT_FALSE(m_controller->ClipTimerActive());
    m_controller->PlayClip(3);
    EXPECT_TRUE(m_controller->IsStopped());

    // Playing clip 1.
    m_controller->PlayClip(1);
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_FALSE(m_controller->CanPlay());
    EXPECT_TRUE(m_controller->CanPause() && m_controller->CanStop() && m_controller->CanNext() &&
                m_controller->CanPrevious() && m_controller->CanFastForward() &&
                m_controller->CanRewind());
    m_view.Take();
    m_controller->Play();
    EXPECT_TRUE(m_view.Take().empty());

    // Paused.
    m_controller->Pause();
    EXPECT_EQ(m_view.Take(), TLog{"Pause"});
    EXPECT_FALSE(m_controller->ClipTimerActive());
    EXPECT_TRUE(m_controller->IsPaused());
    EXPECT_TRUE(m_controller->CanPlay() && m_controller->CanStop() && m_controller->CanNext());
    EXPECT_FALSE(m_controller->CanPause());
    // A second Pause, and a PlayClip with an index past the last clip, leave the paused view
    // alone.
    m_controller->Pause();
    m_controller->PlayClip(7);
    EXPECT_TRUE(m_view.Take().empty());

    // Stop while playing tells the time; the last clip cannot go further.
    m_controller->Play();
    // Play resumes clip 1, then PlayClip(2) jumps to the last clip, where Next has nowhere to go.
    m_controller->PlayClip(2);
    EXPECT_FALSE(m_controller->CanNext());
    m_listener.Take();
    m_view.Take();
    m_controller->Stop();
    EXPECT_EQ(m_view.Take(), (TLog{"Stop", "SetFileName()"}));
    // Stopping from playing tells clip 0 and its time; the next test shows that stopping from
    // paused does not tell the time.
    EXPECT_EQ(m_listener.Take(), (TLog{"Clip(0,3)", "Time(0.000,35.000)"}));
    EXPECT_FALSE(m_controller->ClipTimerActive());
}

// For clip 0 the clip does not change on stopping, so nothing is told. For clip 2 the return to
// clip 0 is told, but never a time.
TEST_F(MediaControllerTest, StopWhilePausedTellsTheClipOnlyIfItChangesAndNeverTheTime) {
    ThreeClips();
    for (int clip : {0, 2}) {
        m_controller->PlayClip(clip);
        m_controller->Pause();
        m_listener.Take();
        m_controller->Stop();
        EXPECT_EQ(m_listener.Take(), clip == 0 ? TLog{} : TLog{"Clip(0,3)"}) << clip;
        EXPECT_TRUE(m_controller->IsStopped());
    }
}

// On clip 0, Previous makes no view calls, tells nothing and leaves the timer running.
TEST_F(MediaControllerTest, PreviousOnTheFirstClipWhilePlayingChangesNothing) {
    ThreeClips();
    m_controller->Play();
    m_view.Take();
    m_listener.Take();
    m_controller->Previous();
    EXPECT_TRUE(m_view.Take().empty());
    EXPECT_TRUE(m_listener.Take().empty());
    EXPECT_TRUE(m_controller->ClipTimerActive());
    EXPECT_EQ(m_controller->GetClipIndex(), 0);
    EXPECT_TRUE(m_controller->IsPlaying());
}

// Clip 1 runs from 200 s to 195 s, a length of -5 s, so the total is 10 - 5 + 5 = 10 s. Its start
// at 200 s is already past its end, so the first tick moves to clip 2 in the same file, with a
// seek only.
TEST_F(MediaControllerTest, NegativeLengthClipCountsNegativeAndEndsAtTheFirstTick) {
    m_controller->SetSituationSet(&Clips({{0, 100, 110}, {0, 200, 195}, {0, 300, 305}}));
    EXPECT_EQ(m_controller->GetLength() / kSecond, 10);
    m_controller->PlayClip(1);
    m_view.Take();
    Tick();
    EXPECT_EQ(m_controller->GetClipIndex(), 2);
    EXPECT_EQ(m_view.Take(), TLog{"SetPosition(300.000)"});
}

// With a 4 s step at 205 s into clip 1, FastForward seeks to 209 s and Rewind seeks back to 205 s.
TEST_F(MediaControllerTest, WindStepsWithinAClipAndAcrossItsEnds) {
    ThreeClips();
    m_controller->SetWindSpeed(4 * kSecond);
    m_controller->PlayClip(1);
    m_view.PlayTo(205);
    m_view.Take();
    m_controller->FastForward();
    EXPECT_EQ(m_view.Take(), TLog{"SetPosition(209.000)"});
    m_controller->Rewind();
    EXPECT_EQ(m_view.Take(), TLog{"SetPosition(205.000)"});

    // 3 s before the end: 1 s into the next clip.
    m_view.PlayTo(217);
    m_controller->FastForward();
    // The controller first opens the next clip at its start, then seeks the remaining 1 s into it.
    EXPECT_EQ(m_view.Take(),
              (TLog{"SetFileName(a.mp4)", "SetPosition(300.000)", "SetPosition(301.000)"}));
    EXPECT_EQ(m_controller->GetClipIndex(), 2);
    EXPECT_TRUE(m_controller->ClipTimerActive());
    // 1 s after the start: going back 4 s ends 3 s before the end of the clip before.
    m_controller->Rewind();
    // The same pattern runs backwards: b.mp4 opens at clip 1's start of 200 s, then the view seeks
    // to 220 - 3 = 217 s.
    EXPECT_EQ(m_view.Take(),
              (TLog{"SetFileName(b.mp4)", "SetPosition(200.000)", "SetPosition(217.000)"}));
    EXPECT_EQ(m_controller->GetClipIndex(), 1);
    EXPECT_TRUE(m_controller->ClipTimerActive());

    // Paused: the same, without reloading, and the listeners hear the time.
    m_controller->Pause();
    // At 218 s, 2 s before the end, a 4 s step lands 2 s into clip 2 at 302 s. Because the
    // controller is paused, this is only a seek within b.mp4, and the time told is 30 + 2 = 32 s.
    m_view.PlayTo(218);
    m_view.Take();
    m_listener.Take();
    m_controller->FastForward();
    EXPECT_EQ(m_view.Take(), (TLog{"SetPosition(300.000)", "SetPosition(302.000)"}));
    EXPECT_EQ(m_listener.Take(), (TLog{"Clip(2,3)", "Time(32.000,35.000)"}));
    // Past the end of the last clip while playing: stopped.
    m_controller->Play();
    // 304 + 4 s is past clip 2's end at 305 s, and no clip follows it.
    m_view.PlayTo(304);
    m_controller->FastForward();
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_FALSE(m_controller->ClipTimerActive());
}

// With b.mp4 gone, clip 1 asks the question. A Yes opens the dialog preset to the old path. Its
// cancel asks the question again, and the second dialog then opens with the empty name.
TEST_F(MediaControllerTest, MissingVideoIsLocatedByTheUserAndRemembered) {
    ThreeClips();
    QFile::remove(Video("b.mp4"));
    const QString moved = QString::fromStdString(m_dir.File("moved.mp4"));
    testsupport::WriteFile(moved.toStdString(), "video");
    // Yes, then a cancelled dialog asks again; Yes, then the new file.
    m_questions->answers = {TQuestionAnswer::Yes, TQuestionAnswer::Yes};
    m_questions->files = {QString(), moved};
    m_controller->PlayClip(1);
    EXPECT_EQ(m_questions->asked, (std::vector<std::string>{kLocateText, kLocateText}));
    EXPECT_EQ(m_questions->presets, (std::vector<QString>{Video("b.mp4"), QString()}));
    // The chosen file is opened, and match 1 now holds its path, which leaves the document
    // modified.
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(moved.mp4)", "SetPosition(200.000)"}));
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_EQ(m_document.Matches().Items(1)->VideoFilename(), moved.toStdString());
    EXPECT_TRUE(m_document.Modified());
}

// Opening another video lets the user act before the clip's start is reached; what the user
// does then, or a new result, decides the state.
TEST_F(MediaControllerTest, CommandsGivenWhileAClipOpensDecideTheState) {
    // Each case brings the controller to its start state, hooks a command into the view's next
    // seek and opens clip 1 in b.mp4. It then checks the controller's mode, its timer and the view
    // together.
    ThreeClips();
    TSituationSet empty;
    TResultModel newResult(empty);
    enum class TState { Stopped, Playing, Paused };
    struct TCase {
        TState from;
        bool seek; // SetPosition to clip 1, else PlayClip(1)
        std::function<void()> meanwhile;
        TState to;
    };
    // Each of these commands runs inside the view's seek for clip 1, after the controller has
    // already asked the view for b.mp4.
    const auto stop = [&] { m_controller->Stop(); };
    const auto pause = [&] { m_controller->Pause(); };
    const auto play = [&] { m_controller->Play(); };
    // ResultChanged is reached through the result-controller interface, the way the query result
    // side calls it.
    const auto result = [&] {
        static_cast<IQueryResultController&>(*m_controller).ResultChanged(newResult);
    };
    const TCase cases[] = {
        {TState::Playing, false, stop, TState::Stopped},
        {TState::Playing, false, result, TState::Stopped},
        {TState::Stopped, false, result, TState::Stopped},
        {TState::Playing, false, pause, TState::Paused},
        {TState::Paused, true, stop, TState::Stopped},
        {TState::Paused, true, play, TState::Playing},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(i);
        // Stop and then giving m_set again reset each case, since a result case leaves the empty
        // set in the controller.
        m_controller->Stop();
        m_controller->SetSituationSet(&m_set);
        if (c.from != TState::Stopped) {
            m_controller->PlayClip(0);
        }
        if (c.from == TState::Paused) {
            m_controller->Pause();
        }
        // The command is consumed by the first SetPosition the view gets, which is the seek for
        // clip 1.
        m_view.duringNextSeek = c.meanwhile;
        if (c.seek) {
            m_controller->SetPosition(10 * kSecond);
        } else {
            m_controller->PlayClip(1);
        }
        EXPECT_EQ(m_controller->IsStopped(), c.to == TState::Stopped);
        EXPECT_EQ(m_controller->IsPaused(), c.to == TState::Paused);
        EXPECT_EQ(m_controller->ClipTimerActive(), c.to == TState::Playing);
        EXPECT_EQ(m_view.Playing(), c.to == TState::Playing);
        if (c.to == TState::Stopped) {
            // A stop during the opening must also leave the view with no file.
            EXPECT_EQ(m_view.GetFileName().toStdString(), "");
        }
    }
}

// The user clicks clip 2 while the view still opens the video of clip 1 (the view runs pending
// events before it seeks): clip 2 plays from its start, and nothing of clip 1 is left.
TEST_F(MediaControllerTest, AClipChosenWhileAnotherOpensSupersedesIt) {
    enum class TFrom { Stopped, Playing, Paused };
    ThreeClips();
    for (TFrom from : {TFrom::Stopped, TFrom::Playing, TFrom::Paused}) {
        SCOPED_TRACE(static_cast<int>(from));
        m_controller->Stop();
        if (from != TFrom::Stopped) {
            m_controller->PlayClip(0);
        }
        if (from == TFrom::Paused) {
            m_controller->Pause();
        }
        m_listener.Take();
        // PlayClip(2) runs inside clip 1's seek, so the view drops the seek to 200 s as
        // superseded.
        m_view.duringNextSeek = [&] { m_controller->PlayClip(2); };
        m_controller->PlayClip(1);

        EXPECT_EQ(m_controller->GetClipIndex(), 2);
        EXPECT_EQ(m_listener.Take(), (TLog{"Clip(1,3)", "Clip(2,3)"}));
        // A position of 300 s shows that clip 2's seek held and clip 1's seek was dropped.
        EXPECT_EQ(m_view.GetPosition() / kSecond, 300);
        if (from == TFrom::Paused) {
            // A paused jump only moves within the open file, and stays paused.
            EXPECT_TRUE(m_controller->IsPaused());
            EXPECT_FALSE(m_controller->ClipTimerActive());
        } else {
            EXPECT_EQ(m_view.GetFileName(), Video("a.mp4"));
            EXPECT_TRUE(m_controller->IsPlaying());
            EXPECT_TRUE(m_controller->ClipTimerActive());
            EXPECT_TRUE(m_view.Playing());
            // The clip plays on to its own end, not to clip 1's.
            m_view.PlayTo(304);
            Tick();
            EXPECT_EQ(m_controller->GetClipIndex(), 2);
            // Past 305 s, clip 2 ends, and since it is the last clip, playback stops.
            m_view.PlayTo(305.1);
            Tick();
            EXPECT_TRUE(m_controller->IsStopped());
        }
    }
}

// The answers queue is empty, so the locate question gets No and nothing is located.
TEST_F(MediaControllerTest, DecliningToLocateTheVideoStops) {
    ThreeClips();
    QFile::remove(Video("b.mp4"));
    // From stopped: nothing plays and the mode stays stopped.
    m_controller->PlayClip(1);
    EXPECT_EQ(m_questions->asked.size(), 1u);
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_FALSE(m_controller->ClipTimerActive());
    EXPECT_TRUE(m_view.Take().empty());

    // While playing clip 0, Next to clip 1: stopped, back at clip 0.
    m_controller->PlayClip(0);
    m_view.Take();
    m_listener.Take();
    // Next tells clip 1 before the refusal. The controller then stops, forgets the file and
    // returns to clip 0 at time 0.
    m_controller->Next();
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_FALSE(m_controller->ClipTimerActive());
    EXPECT_EQ(m_view.Take(), (TLog{"Stop", "SetFileName()"}));
    EXPECT_EQ(m_listener.Take(), (TLog{"Clip(1,3)", "Clip(0,3)", "Time(0.000,35.000)"}));
    // A refusal leaves the match's path in the document as it was.
    EXPECT_EQ(m_document.Matches().Items(1)->VideoFilename(), m_dir.File("b.mp4"));
}

// With match 1's video name emptied, no question is asked for its clips. They are passed over with
// a notice naming the match.
TEST_F(MediaControllerTest, ClipsOfAMatchWithoutAVideoArePassedOverWithANotice) {
    ThreeClips();
    m_document.Matches().Items(1)->SetVideoFilename("");
    m_controller->Play();
    m_view.Take();
    m_listener.Take();

    // The end of clip 0 goes on with clip 2, in the video that is open.
    m_view.PlayTo(110.1);
    // Clip 0 ends, and clip 1 has no video, so the notice comes and clip 2 plays. a.mp4 is still
    // open, so only a seek is made.
    Tick();
    EXPECT_EQ(m_view.Take(), TLog{"SetPosition(300.000)"});
    EXPECT_EQ(m_listener.Take(),
              (TLog{"Time(10.100,35.000)", "Notice(No video for match League)", "Clip(2,3)"}));
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_TRUE(m_controller->ClipTimerActive());

    // Back from clip 2 goes to clip 0; clip 1 chosen goes on to clip 2.
    m_controller->Previous();
    // Previous from clip 2 passes over clip 1 back to clip 0, and PlayClip(1) passes forward to
    // clip 2. Each pass gives its own notice.
    EXPECT_EQ(m_controller->GetClipIndex(), 0);
    m_controller->PlayClip(1);
    EXPECT_EQ(m_controller->GetClipIndex(), 2);
    EXPECT_EQ(m_listener.Take(), (TLog{"Notice(No video for match League)", "Clip(0,3)",
                                       "Notice(No video for match League)", "Clip(2,3)"}));
    m_view.Take();

    // Paused, Previous passes over it too, and stays paused.
    m_controller->Pause();
    m_controller->Previous();
    EXPECT_EQ(m_controller->GetClipIndex(), 0);
    EXPECT_TRUE(m_controller->IsPaused());
    // Pause is followed by a seek to clip 0's 100 s in the open a.mp4, with no new file.
    EXPECT_EQ(m_view.Take(), (TLog{"Pause", "SetPosition(100.000)"}));

    // Nothing after it to play: the sequence ends, as after its last clip.
    m_controller->Stop();
    // Now match 0, which holds clips 0 and 2, has no video, and match 1 has b.mp4 again.
    // PlayClip(2) finds nothing playable from there on and stays stopped.
    m_document.Matches().Items(0)->SetVideoFilename("");
    m_document.Matches().Items(1)->SetVideoFilename(Video("b.mp4").toStdString());
    m_controller->PlayClip(2);
    EXPECT_TRUE(m_controller->IsStopped());
    m_controller->PlayClip(1);
    m_view.Take();
    m_listener.Take();
    m_view.PlayTo(221);
    // Past clip 1's end at 220 s, clip 2 is passed over with a notice and the sequence ends. The
    // time 10 + 21 = 31 s is told first, then the return to clip 0.
    Tick();
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_EQ(m_view.Take(), (TLog{"Stop", "SetFileName()"}));
    EXPECT_TRUE(m_questions->asked.empty());
    EXPECT_EQ(m_listener.Take(), (TLog{"Time(31.000,35.000)", "Notice(No video for match Cup)",
                                       "Clip(0,3)", "Time(0.000,35.000)"}));
}

// b.mp4 lasts 150 s, so opening clip 1 at 200 s makes the view throw. The error reaches the caller
// unchanged, both from stopped and from playing clip 0.
TEST_F(MediaControllerTest, ClipPastTheEndOfItsVideoRaisesAndLeavesEverythingStopped) {
    m_view.durationsMs[Video("b.mp4")] = 150'000; // clip 1 starts at 200 s
    ThreeClips();
    for (bool fromPlaying : {false, true}) {
        if (fromPlaying) {
            m_controller->PlayClip(0);
        }
        m_view.Take();
        try {
            m_controller->PlayClip(1);
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "The time of the situation is after the end of the video");
        }
        // After the throw, the controller is stopped with its timer off, and the view is stopped
        // with no file.
        EXPECT_TRUE(m_controller->IsStopped()) << fromPlaying;
        EXPECT_FALSE(m_controller->ClipTimerActive());
        EXPECT_FALSE(m_view.Playing());
        EXPECT_EQ(m_view.GetFileName(), QString());
    }
}

// A new result while clip 2 plays first stops as Stop does, telling clip 0 and time 0 of 35. It
// then reports the new set: time 0 of 0 and clip -1 of 0.
TEST_F(MediaControllerTest, NewResultStopsAndTakesTheNewSet) {
    ThreeClips();
    m_controller->PlayClip(2);
    m_listener.Take();
    m_view.Take();
    TSituationSet empty;
    TResultModel model(empty);
    static_cast<IQueryResultController&>(*m_controller).ResultChanged(model);
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_EQ(m_controller->GetSituationSet(), &empty);
    EXPECT_EQ(m_view.Take(), (TLog{"Stop", "SetFileName()"}));
    EXPECT_EQ(m_listener.Take(),
              (TLog{"Clip(0,3)", "Time(0.000,35.000)", "Time(0.000,0.000)", "Clip(-1,0)"}));
}

// An edit that leaves the result's clips as they were (a clip added to a presentation) tells
// the controller of a result again: the clip or the presentation that plays goes on.
TEST_F(MediaControllerTest, TheSameClipsAgainAreNoNewResult) {
    ThreeClips();
    TResultModel model(m_set);
    auto& results = static_cast<IQueryResultController&>(*m_controller);
    // The same set that was already given changes nothing here, so PlayClip plays as usual
    // afterwards.
    results.ResultChanged(model);
    m_controller->PlayClip(2);
    ASSERT_TRUE(m_controller->IsPlaying());
    m_view.Take();
    // The same model with the same clips again: clip 2 plays on, with no view calls.
    results.ResultChanged(model);
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_EQ(m_controller->GetClipIndex(), 2);
    EXPECT_TRUE(m_view.Take().empty());
    // A playing sequence also survives the same result given again.
    m_controller->SetClipSequence({m_set.SortedItem(2), m_set.SortedItem(0)});
    results.ResultChanged(model);
    EXPECT_TRUE(m_controller->IsPlayingSequence());
    // Other clips are a new result; so are the same ones over new statistics.
    m_set.SetSortCategory("From");
    m_set.SetSortCategory("From"); // the latest first
    // Sorting by From twice and then rebuilding puts the same clips in another order. That counts
    // as a new result and stops playback.
    m_set.BuildSortedView();
    results.ResultChanged(model);
    EXPECT_TRUE(m_controller->IsStopped());
    EXPECT_FALSE(m_controller->IsPlayingSequence());
    m_controller->PlayClip(0);
    TNoQueryModel fresh;
    // After a new query model, even the unchanged set counts as new, so playing clip 0 stops.
    results.QueryModelChanged(fresh);
    results.ResultChanged(model);
    EXPECT_TRUE(m_controller->IsStopped());
}

// A file playing after SetMode(0) is not stopped by a new result, though the controller still
// takes the new set.
TEST_F(MediaControllerTest, ANewResultLeavesASingleFilePlaying) {
    ThreeClips();
    m_controller->SetMode(0);
    m_controller->SetMediaFile(Video("a.mp4"));
    m_view.durationsMs[Video("a.mp4")] = 60'000;
    m_controller->Play();
    ASSERT_TRUE(m_controller->IsPlaying());
    m_view.Take();
    TSituationSet empty;
    TResultModel model(empty);
    static_cast<IQueryResultController&>(*m_controller).ResultChanged(model);
    EXPECT_TRUE(m_controller->IsPlaying());
    EXPECT_TRUE(m_view.Take().empty());
    EXPECT_EQ(m_controller->GetSituationSet(), &empty);
}

TEST_F(MediaControllerTest, AudioAndFullScreenGoToTheView) {
    m_view.Take();
    // The controller is unmuted from creation, so SetMute(false) makes no view call. The other
    // settings pass straight to the view and read back.
    m_controller->SetMute(false);
    EXPECT_TRUE(m_view.Take().empty());
    m_controller->SetMute(true);
    m_controller->SetVolume(-1200);
    m_controller->SetFullScreen(true);
    EXPECT_EQ(m_view.Take(), (TLog{"SetMute(1)", "SetVolume(-1200)", "SetFullScreen(1)"}));
    EXPECT_TRUE(m_controller->GetMute());
    EXPECT_EQ(m_controller->GetVolume(), -1200);
    EXPECT_TRUE(m_controller->GetFullScreen());
}

// SetMode(5) leaves mode 1. In mode 0 the controller reports clip 1 of 1, and it cannot play until
// a media file is given.
TEST_F(MediaControllerTest, SingleMediaModePlaysItsFileWithoutEndDetection) {
    ThreeClips();
    m_controller->SetMode(5);
    EXPECT_EQ(m_controller->GetMode(), 1);
    m_controller->SetMode(0);
    EXPECT_EQ(m_controller->GetClipIndex(), 1);
    EXPECT_EQ(m_controller->GetClipCount(), 1);
    EXPECT_FALSE(m_controller->CanPlay());
    m_controller->Play();
    EXPECT_TRUE(m_controller->IsStopped());
    m_controller->SetMediaFile(Video("a.mp4"));
    EXPECT_EQ(m_controller->GetMediaFile(), Video("a.mp4"));
    EXPECT_TRUE(m_controller->CanPlay());
    // The duration is set before the file opens, because the view reads it only then.
    m_view.durationsMs[Video("a.mp4")] = 60'000;

    // Pause from stopped opens, plays and pauses.
    m_controller->Pause();
    // Pause while stopped opens the file, plays it and pauses it at once.
    EXPECT_EQ(m_view.Take(), (TLog{"SetFileName(a.mp4)", "Play", "Pause"}));
    EXPECT_TRUE(m_controller->IsPaused());
    m_controller->Play();
    EXPECT_EQ(m_view.Take(), TLog{"Play"});
    EXPECT_TRUE(m_controller->SingleMediaTimerActive());
    EXPECT_FALSE(m_controller->CanNext() || m_controller->CanPrevious() || m_controller->CanPlay());
    // The single-media tick reports the view's position and duration and ends nothing.
    m_view.PlayTo(59);
    m_listener.Take();
    ASSERT_TRUE(m_controller->DeliverSingleMediaTick());
    EXPECT_EQ(m_listener.Take(), TLog{"Time(59.000,60.000)"});
    EXPECT_TRUE(m_controller->SingleMediaTimerActive());

    // Wind steps that would leave the media do nothing.
    m_controller->FastForward();
    m_view.PlayTo(2);
    m_controller->Rewind();
    // Neither step was told. At 59 s, 59 + 3.2 = 62.2 s would pass the 60 s end, and at 2 s, 2 -
    // 3.2 s would go before 0.
    EXPECT_TRUE(m_listener.Take().empty());
    m_view.PlayTo(10);
    m_controller->FastForward();
    m_controller->Rewind();
    // At 10 s, FastForward seeks to 13.2 s and Rewind seeks back 3.2 s to 10 s, and both are told.
    EXPECT_EQ(m_listener.Take(), (TLog{"Time(13.200,60.000)", "Time(10.000,60.000)"}));
    m_controller->SetPosition(30 * kSecond);
    EXPECT_EQ(m_listener.Take(), TLog{"Time(30.000,60.000)"});
    m_view.Take();

    // The clip mode went on untouched; stopping this mode forgets the file.
    m_controller->Stop();
    EXPECT_EQ(m_view.Take(), (TLog{"Stop", "SetFileName()"}));
    EXPECT_FALSE(m_controller->SingleMediaTimerActive());
    m_controller->SetMode(1);
    // On the return to mode 1, the media file is empty.
    EXPECT_EQ(m_controller->GetMediaFile(), QString());
    EXPECT_TRUE(m_controller->IsStopped());
}

// SetMediaPosition makes no view call. GetMediaPosition is the view's 205 s, while GetPosition is
// sequence time: 10 s of clip 0 plus 5 s into clip 1.
TEST_F(MediaControllerTest, MediaPositionIsTheViewsAndCannotBeSet) {
    ThreeClips();
    m_controller->PlayClip(1);
    m_view.PlayTo(205);
    m_view.Take();
    m_controller->SetMediaPosition(12 * kSecond);
    EXPECT_TRUE(m_view.Take().empty());
    EXPECT_NEAR(m_controller->GetMediaPosition() / kSecond, 205, 1e-6);
    EXPECT_NEAR(m_controller->GetPosition() / kSecond, 15, 1e-6);
}

} // namespace
