// The viewer's start-up, two ways.
//
// FirstPaint100k and FirstPaintSample run the real program, clipwise -O<index>, as a user
// starts it, and take the time from its start until its window is first painted (the program
// says so under CLIPWISE_STARTUP_PROBE, then ends). The first compares it with clipwise-cli
// counts on a generated index of 100 000 situations, the second with bare-window, a Qt
// Widgets window with a menu bar, a tool bar and a status bar, on the 180-situation sample.
// The runs of each pair alternate, on the same machine, so that their ratio means something.
//
// StartUp100k wires the viewer inside this process and takes the time until the window shows
// the filled clip list, with the resident memory it takes against the file's size.

#include "BenchData.h"
#include "FrmMediaIndex.h"
#include "MediaIndexViewer.h"
#include "QueryFrame.h"
#include "QueryResultIndex.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Answers every question with No and cancels every dialog: the start-up asks none.
class TSilentQuestions final : public IUserQuestions {
public:
    TQuestionAnswer Ask(TQuestionKind, const QString&, TQuestionButtons) override {
        return TQuestionAnswer::No;
    }
    QString OpenFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    QString SaveFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    QString FolderDialog(const QString&, const QString&) override { return {}; }
};

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * 4096;
}

void StartUp100k(benchmark::State& state) {
    const int situations = 100000;
    const QString index = QString::fromStdString(BenchMediaIndex(situations));
    // Every match finds a (silent) video where the index names it, relative to the working
    // folder: a video found elsewhere would be written back into the shared input.
    QTemporaryDir program;
    QDir::setCurrent(program.path());
    for (int m = 1; m <= situations / 100; ++m) {
        QFile video(program.filePath(QStringLiteral("match_%1.mp4").arg(m, 4, 10, QChar('0'))));
        if (!video.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot make the media folder");
            return;
        }
    }
    qputenv("CLIPWISE_USER_SETTINGS", program.filePath(QStringLiteral("user.ini")).toLocal8Bit());
    qputenv("CLIPWISE_ADMIN_SETTINGS", program.filePath(QStringLiteral("admin.ini")).toLocal8Bit());
    auto questions = std::make_shared<TSilentQuestions>();

    double viewerSeconds = 0;
    double cliSeconds = 0;
    long memory = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        const long before = ResidentBytes();
        clock.start();
        auto viewer = std::make_unique<TMediaIndexViewer>(
            questions, QStringList{QStringLiteral("clipwise"), QStringLiteral("-O") + index},
            program.path());
        viewer->OpenStartUpDocument();
        viewer->Form()->ShowAsStored();
        while (viewer->Form()->QueryFrame()->QueryResultIndex()->RowCount() == 0 ||
               !viewer->Form()->isVisible()) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        const double seconds = clock.nsecsElapsed() / 1e9;
        memory = std::max(memory, ResidentBytes() - before);
        viewerSeconds += seconds;
        state.SetIterationTime(seconds);
        viewer.reset();

        QProcess cli;
        cli.setStandardOutputFile(QProcess::nullDevice());
        clock.start();
        cli.start(QStringLiteral(CLIPWISE_CLI), {QStringLiteral("counts"), index});
        cli.waitForFinished(-1);
        cliSeconds += clock.nsecsElapsed() / 1e9;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["viewer_s"] = viewerSeconds / n;
    state.counters["cli_counts_s"] = cliSeconds / n;
    state.counters["ratio_to_cli"] = viewerSeconds / cliSeconds;
    state.counters["rss_MB"] = static_cast<double>(memory) / 1e6;
    state.counters["rss_to_file"] = static_cast<double>(memory) / QFileInfo(index).size();
}
BENCHMARK(StartUp100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Seconds from the start of program until it reports the first paint of its window; it ends
// by itself afterwards. Negative when it does not report within a minute.
double SecondsToFirstPaint(const QString& program, const QStringList& arguments,
                           const QString& folder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CLIPWISE_STARTUP_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("CLIPWISE_USER_SETTINGS"), folder + "/user.ini");
    environment.insert(QStringLiteral("CLIPWISE_ADMIN_SETTINGS"), folder + "/admin.ini");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double seconds = -1;
    while (clock.elapsed() < 60'000) {
        if (process.canReadLine()) {
            seconds = clock.nsecsElapsed() / 1e9;
            break;
        }
        if (!process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning) {
            break;
        }
    }
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
    }
    return seconds;
}

double SecondsToFinish(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return clock.nsecsElapsed() / 1e9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Alternating runs of the viewer and its yardstick; the counters are the medians and their
// ratio. The iteration time is the viewer's.
void ComparePaired(benchmark::State& state, const std::function<double()>& viewer,
                   const std::function<double()>& yardstick, const char* yardstickName) {
    std::vector<double> viewerSeconds;
    std::vector<double> yardstickSeconds;
    viewer(); // the first start of a program reads its files from the disk
    yardstick();
    for (auto _ : state) {
        const double seconds = viewer();
        if (seconds < 0) {
            state.SkipWithError("the viewer reported no first paint");
            return;
        }
        state.SetIterationTime(seconds);
        viewerSeconds.push_back(seconds);
        yardstickSeconds.push_back(yardstick());
    }
    const double viewerMedian = Median(viewerSeconds);
    const double yardstickMedian = Median(yardstickSeconds);
    state.counters["viewer_s"] = viewerMedian;
    state.counters[yardstickName] = yardstickMedian;
    state.counters["ratio"] = yardstickMedian > 0 ? viewerMedian / yardstickMedian : 0;
}

void FirstPaint100k(benchmark::State& state) {
    const QString index = QString::fromStdString(BenchMediaIndex(100000));
    // Every match finds an (empty) video where the index names it, in the working folder.
    QTemporaryDir folder;
    for (int m = 1; m <= 1000; ++m) {
        QFile video(folder.filePath(QStringLiteral("match_%1.mp4").arg(m, 4, 10, QChar('0'))));
        if (!video.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot make the videos");
            return;
        }
    }
    ComparePaired(
        state,
        [&] {
            return SecondsToFirstPaint(QStringLiteral(CLIPWISE_VIEWER),
                                       {QStringLiteral("-O") + index}, folder.path());
        },
        [&] {
            return SecondsToFinish(QStringLiteral(CLIPWISE_CLI), {QStringLiteral("counts"), index});
        },
        "cli_counts_s");
}
BENCHMARK(FirstPaint100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void FirstPaintSample(benchmark::State& state) {
    QTemporaryDir folder;
    ComparePaired(
        state,
        [&] {
            return SecondsToFirstPaint(QStringLiteral(CLIPWISE_VIEWER),
                                       {QStringLiteral("-O" CLIPWISE_SAMPLE)}, folder.path());
        },
        [&] {
            return SecondsToFirstPaint(QStringLiteral(CLIPWISE_BARE_WINDOW), {}, folder.path());
        },
        "bare_window_s");
}
BENCHMARK(FirstPaintSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
