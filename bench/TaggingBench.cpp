// A tag on a generated index of 100 000 situations: from the code button's press (the match
// agent's one undoable command) until every view of the query window is current again, as the
// main window brings them up to date after each edit. The yardstick is a click in
// the filter grid through the same window, in the same run.

#include "BenchData.h"
#include "DocumentEdit.h"
#include "IncrementalQueryView.h"
#include "MatchAgent.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "QueryResultIndex.h"
#include "QueryWindowFixture.h"
#include "RecordingRepositoryController.h"

#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstdlib>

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
        static int argc = 1;
        static char name[] = "clipwise-bench";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) {
            if (!std::getenv("DISPLAY")) {
                setenv("QT_QPA_PLATFORM", "offscreen", 0);
            }
            new QApplication(argc, argv); // lives until the process ends
        }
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

} // namespace

BENCHMARK(BM_ClickInTheSameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagUntilEveryViewIsCurrent)->Unit(benchmark::kMillisecond);
