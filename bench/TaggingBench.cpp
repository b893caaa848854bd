// A tag on a generated index of 100 000 situations: from the code button's press (the match
// agent's one undoable command) until every view of the query window is current again, as the
// main window brings them up to date after each edit. The yardstick is a click in
// the filter grid through the same window, in the same run.

#include "BenchApplication.h"
#include "BenchData.h"
#include "DocumentEdit.h"
#include "FraCode.h"
#include "IncrementalQueryView.h"
#include "MatchAgent.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "MediaDisplay.h"
#include "MediaFactory.h"
#include "QueryResultIndex.h"
#include "QueryWindowFixture.h"
#include "RecordingRepositoryController.h"
#include "SilentQuestions.h"
#include "VelRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kSituations = 100000;

struct TTaggingWindow {
    TQueryWindowFixture window;
    QUndoStack stack;
    TRecordingRepositoryController repository;
    std::shared_ptr<TMatchAgent> agent;
};

TTaggingWindow& Tagging() {
    static TTaggingWindow* tagging = [] {
        EnsureBenchApplication("clipwise-bench");
        auto* created = new TTaggingWindow;
        TQueryWindowFixture& window = created->window;
        window.document.LoadFromFile(BenchMediaIndex(kSituations));
        window.repository.document = &window.document;
        window.controller->SetDocument(&window.document);
        window.frame->resize(1280, 900);
        window.frame->show();
        window.frame->ShowPage(TQueryFrame::kPageClips);
        created->repository.document = &window.document;
        created->repository.undoStack = &created->stack;
        created->agent = std::make_shared<TMatchAgent>(&created->repository);
        // What the main window does at every edit, undo and redo.
        QObject::connect(&created->stack, &QUndoStack::indexChanged, [created] {
            const TDocumentChanges changes = TEditJournal::Of(created->stack).Take();
            if (!changes.Empty()) {
                created->window.controller->DocumentEdited(changes);
            }
        });
        QApplication::processEvents();
        return created;
    }();
    return *tagging;
}

void BM_TagUntilEveryViewIsCurrent(benchmark::State& state) {
    TTaggingWindow& tagging = Tagging();
    TSituationFacts facts;
    facts.type = "Attack";
    facts.side = TMatchSide::Home;
    facts.from = 600;
    facts.to = 610;
    for (auto _ : state) {
        tagging.agent->AddSituation(1, facts);
        tagging.window.frame->QueryResultIndex()->viewport()->repaint();
        state.PauseTiming();
        tagging.stack.undo();
        state.ResumeTiming();
    }
    state.counters["clips"] = tagging.window.frame->QueryResultIndex()->RowCount();
}

// The yardstick: a click in the filter grid of the same window.
void BM_ClickInTheSameWindow(benchmark::State& state) {
    TTaggingWindow& tagging = Tagging();
    TIncrementalQueryView& general = *tagging.window.frame->GeneralProperties();
    for (auto _ : state) {
        for (int column = 0; column < general.ColumnCount(); ++column) {
            if (general.Cell(column, 0) != "Clip Type") {
                continue;
            }
            for (int row = 1; row < general.RowCount(); ++row) {
                if (general.Cell(column, row) == "Attack") {
                    general.ClickCell(column, row);
                }
            }
        }
        tagging.window.frame->QueryResultIndex()->viewport()->repaint();
    }
}

// The Code page over the same document, tagging the real test video (4 s) of a match of its
// own: a hotkey pressed ten times a second while the video plays at double speed. A press
// that comes while the page and the views are still busy with the last one waits for them;
// none may be lost, and the counters say how late the last one was taken.
void BM_HotkeysTenASecondAtDoubleSpeed(benchmark::State& state) {
    TTaggingWindow& tagging = Tagging();
    static QTemporaryDir folder;
    static TVelRegistry settings(TVelRegistry::UserRoot,
                                 QStringLiteral("Software\\Velmora\\Clipwise\\Code"));
    static TFraCode* page = nullptr;
    static std::shared_ptr<IMediaController> media;
    if (!page) {
        qputenv("CLIPWISE_USER_SETTINGS",
                folder.filePath(QStringLiteral("user.ini")).toLocal8Bit());
        tagging.repository.matchAgent = tagging.agent;
        TMatchFacts facts;
        facts.videoFilename = CLIPWISE_TEST_VIDEO;
        facts.home = "Lions";
        facts.guest = "Tigers";
        facts.dateTime = 45000;
        tagging.agent->NewMatch(facts);
        tagging.agent->AddSituationType("Attack");
        auto* display = new TMediaDisplay;
        media = TMediaFactory(nullptr).CreateControllerForView(display);
        page = new TFraCode(
            tagging.repository, &settings, std::make_shared<TSilentQuestions>(),
            [] { return media; }, nullptr);
        page->VideoHolder()->addWidget(display);
        page->SetRateControl([display](double rate) { display->SetRate(rate); });
        page->SelectMatch(tagging.agent->GetMatchCount());
        page->resize(1000, 700);
        page->show();
        page->activateWindow();
        page->Activate();
        if (!QTest::qWaitForWindowActive(page)) {
            state.SkipWithError("The Code page never became the active window.");
            return;
        }
        QTest::qWait(500); // the video is probed and paused at its start
    }
    constexpr int kPresses = 18; // 1.8 s: the 4 s video at double speed, with room to stop
    double worstLateMs = 0;
    double worstPressMs = 0; // from the press until the page and the views are current
    int taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        media->SetPosition(0);
        tagging.stack.clear();
        const int before =
            tagging.agent->GetMatch(tagging.agent->GetMatchCount())->Situations().Count();
        QTest::keyClick(page, Qt::Key_BracketRight); // 2x
        QTest::keyClick(page, Qt::Key_K);            // play
        state.ResumeTiming();
        // Presses are due every 100 ms; each is sent once its time has come, however busy the
        // window was, so that a slow update shows as lateness rather than as a lost press.
        QElapsedTimer clock;
        clock.start();
        for (int press = 0; press < kPresses; ++press) {
            const qint64 due = 100 * (press + 1);
            while (clock.elapsed() < due) {
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            worstLateMs = std::max(worstLateMs, static_cast<double>(clock.elapsed() - due));
            const qint64 sent = clock.elapsed();
            QTest::keyClick(page, Qt::Key_1); // the first code button, which tags at once
            worstPressMs = std::max(worstPressMs, static_cast<double>(clock.elapsed() - sent));
        }
        QApplication::processEvents();
        state.PauseTiming();
        taken =
            tagging.agent->GetMatch(tagging.agent->GetMatchCount())->Situations().Count() - before;
        QTest::keyClick(page, Qt::Key_K); // pause
        QTest::keyClick(page, Qt::Key_BracketLeft);
        state.ResumeTiming();
    }
    state.counters["presses"] = kPresses;
    state.counters["taken"] = taken;
    state.counters["worst_late_ms"] = worstLateMs;
    state.counters["worst_press_ms"] = worstPressMs;
}

} // namespace

BENCHMARK(BM_ClickInTheSameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagUntilEveryViewIsCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HotkeysTenASecondAtDoubleSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);
