// Presentations on a generated index of 100 000 situations: adding the whole result to a new
// presentation and undoing that, against the yardstick of building the statistics over the same
// document; and, in the real window, one clip added until every view is current again, against
// a click in the filter grid of the same window.

#include "BenchApplication.h"
#include "BenchData.h"
#include "FrmMediaIndex.h"
#include "LabelFormat.h"
#include "MatchStatFile.h"
#include "MediaIndexViewer.h"
#include "PresentationEdits.h"
#include "PresentationPane.h"
#include "QueryFrame.h"
#include "QueryResultIndex.h"
#include "SilentQuestions.h"
#include "Situation.h"
#include "UntStatistics.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSituations = 100000;

TMatchStatFile& Document() {
    static TMatchStatFile* document = [] {
        auto* loaded = new TMatchStatFile;
        loaded->LoadFromFile(BenchMediaIndex(kSituations));
        return loaded;
    }();
    return *document;
}

std::vector<TSituation*> AllSituations() {
    std::vector<TSituation*> all;
    for (TMatch* match : Document().Matches()) {
        for (TSituation* situation : match->Situations()) {
            all.push_back(situation);
        }
    }
    return all;
}

// The yardstick: the statistics that the query window builds over the document.
void BM_StatisticsBuild(benchmark::State& state) {
    const TLabelFormat format = TLabelFormat::Fixed();
    for (auto _ : state) {
        TSituationStatistics statistics(Document(), format);
        benchmark::DoNotOptimize(&statistics);
    }
}

void BM_AddWholeResultToNewPresentation(benchmark::State& state) {
    const std::vector<TSituation*> all = AllSituations();
    QUndoStack stack;
    TPresentationEdits edits(stack, Document());
    for (auto _ : state) {
        TPresentation& presentation = edits.NewPresentation(QStringLiteral("Everything"), {});
        edits.AddClips(presentation, all);
        state.PauseTiming();
        stack.undo();
        stack.undo();
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(all.size());
}

void BM_UndoAddingTheWholeResult(benchmark::State& state) {
    const std::vector<TSituation*> all = AllSituations();
    QUndoStack stack;
    TPresentationEdits edits(stack, Document());
    TPresentation& presentation = edits.NewPresentation(QStringLiteral("Everything"), {});
    for (auto _ : state) {
        state.PauseTiming();
        if (stack.canRedo()) {
            stack.redo();
        } else {
            edits.AddClips(presentation, all);
        }
        state.ResumeTiming();
        stack.undo();
    }
    stack.undo();
    state.counters["clips"] = static_cast<double>(all.size());
}

// The real window over the generated index, its matches' videos where the index names them.
TMediaIndexViewer& Viewer() {
    static TMediaIndexViewer* viewer = [] {
        EnsureBenchApplication("clipwise-presentation-bench");
        static QTemporaryDir program;
        QDir::setCurrent(program.path());
        for (int m = 1; m <= kSituations / 100; ++m) {
            QFile video(program.filePath(QStringLiteral("match_%1.mp4").arg(m, 4, 10, QChar('0'))));
            video.open(QIODevice::WriteOnly);
        }
        qputenv("CLIPWISE_USER_SETTINGS",
                program.filePath(QStringLiteral("user.ini")).toLocal8Bit());
        qputenv("CLIPWISE_ADMIN_SETTINGS",
                program.filePath(QStringLiteral("admin.ini")).toLocal8Bit());
        auto* created = new TMediaIndexViewer(
            std::make_shared<TSilentQuestions>(),
            {QStringLiteral("clipwise"),
             QStringLiteral("-O") + QString::fromStdString(BenchMediaIndex(kSituations))},
            program.path());
        created->OpenStartUpDocument();
        created->Form()->SetUserQuestions(std::make_shared<TSilentQuestions>());
        created->Form()->resize(1280, 900);
        created->Form()->show();
        QApplication::processEvents();
        return created;
    }();
    return *viewer;
}

// One clip added in the window: the edit, the pane, the statistics and every view redrawn.
void BM_AddOneClipUntilTheViewsAreCurrent(benchmark::State& state) {
    TMediaIndexForm& form = *Viewer().Form();
    IRepositoryController* repository = form.GetController()->GetRepositoryController();
    std::shared_ptr<IPresentationAgent> presentations = repository->GetPresentationAgent();
    if (presentations->GetPresentationCount() == 0) {
        presentations->NewPresentation(QStringLiteral("One by one"), {});
    }
    TSituation* situation = repository->GetDocument()->Matches().Items(0)->Situations().Items(0);
    for (auto _ : state) {
        presentations->AddClips(1, {situation});
        form.repaint();
        QApplication::processEvents();
        state.PauseTiming();
        repository->GetUndoStack()->undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StatisticsBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddWholeResultToNewPresentation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoAddingTheWholeResult)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddOneClipUntilTheViewsAreCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
