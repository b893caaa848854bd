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
#include "SilentQuestions.h"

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
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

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

// How long a start took: wall seconds, and the processor seconds of the program (user and
// system) up to that point. The processor time is what a busy, shared machine inflates least.
struct TStart {
    double wall = -1;
    double cpu = -1;
};

// From the start of program until it reports the first paint of its window, with the processor
// time it reports then; it ends by itself afterwards. Negative when it reports nothing within a
// minute.
TStart FirstPaint(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CLIPWISE_STARTUP_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("CLIPWISE_USER_SETTINGS"), folder + "/user.ini");
    environment.insert(QStringLiteral("CLIPWISE_ADMIN_SETTINGS"), folder + "/admin.ini");
    // No recovery file of the user's own sessions is offered before the window shows.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + "/data");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    TStart start;
    while (clock.elapsed() < 60'000) {
        if (process.canReadLine()) {
            start.wall = clock.nsecsElapsed() / 1e9;
            const QList<QByteArray> words = process.readLine().trimmed().split(' ');
            start.cpu = words.value(2).toDouble() / 1000;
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
    return start;
}

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The whole run of a program that ends by itself.
TStart Finished(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = ChildrenCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {clock.nsecsElapsed() / 1e9, ChildrenCpuSeconds() - cpuBefore};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Alternating runs of the viewer and its yardstick; the counters are the medians of the wall
// and processor times and their ratios, and the medians of the ratios within each pair
// (pair_ratio, pair_cpu_ratio): the machine may switch between a fast and a slow state from one
// pair to the next, which moves the two medians apart more than the two runs of a pair. The
// iteration time is the viewer's wall time.
void ComparePaired(benchmark::State& state, const std::function<TStart()>& viewer,
                   const std::function<TStart()>& yardstick, const std::string& yardstickName) {
    std::vector<double> viewerWall;
    std::vector<double> viewerCpu;
    std::vector<double> yardstickWall;
    std::vector<double> yardstickCpu;
    viewer(); // the first start of a program reads its files from the disk
    yardstick();
    for (auto _ : state) {
        const TStart start = viewer();
        if (start.wall < 0) {
            state.SkipWithError("the viewer reported no first paint");
            return;
        }
        state.SetIterationTime(start.wall);
        viewerWall.push_back(start.wall);
        viewerCpu.push_back(start.cpu);
        const TStart other = yardstick();
        yardstickWall.push_back(other.wall);
        yardstickCpu.push_back(other.cpu);
    }
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["viewer_s"] = Median(viewerWall);
    state.counters[yardstickName + "_s"] = Median(yardstickWall);
    state.counters["ratio"] = ratio(Median(viewerWall), Median(yardstickWall));
    state.counters["viewer_cpu_s"] = Median(viewerCpu);
    state.counters[yardstickName + "_cpu_s"] = Median(yardstickCpu);
    state.counters["cpu_ratio"] = ratio(Median(viewerCpu), Median(yardstickCpu));
    std::vector<double> pairWall;
    std::vector<double> pairCpu;
    for (std::size_t i = 0; i < viewerWall.size(); ++i) {
        pairWall.push_back(ratio(viewerWall[i], yardstickWall[i]));
        pairCpu.push_back(ratio(viewerCpu[i], yardstickCpu[i]));
    }
    state.counters["pair_ratio"] = Median(pairWall);
    state.counters["pair_cpu_ratio"] = Median(pairCpu);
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
            return FirstPaint(QStringLiteral(CLIPWISE_VIEWER), {QStringLiteral("-O") + index},
                              folder.path());
        },
        [&] {
            return Finished(QStringLiteral(CLIPWISE_CLI), {QStringLiteral("counts"), index});
        },
        "cli_counts");
}
BENCHMARK(FirstPaint100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void FirstPaintSample(benchmark::State& state) {
    QTemporaryDir folder;
    ComparePaired(
        state,
        [&] {
            return FirstPaint(QStringLiteral(CLIPWISE_VIEWER),
                              {QStringLiteral("-O" CLIPWISE_SAMPLE)}, folder.path());
        },
        [&] { return FirstPaint(QStringLiteral(CLIPWISE_BARE_WINDOW), {}, folder.path()); },
        "bare_window");
}
BENCHMARK(FirstPaintSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
