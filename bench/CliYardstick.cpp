// Measures clipwise-cli against a yardstick, as paired runs on the same machine: the machine
// is shared, so only ratios of runs taken side by side mean anything.
//
//   cli-yardstick roundtrip IN OUT
//       The yardstick: pugixml's own load_file of IN and save_file to OUT, nothing else.
//   cli-yardstick save CLI IN [RUNS]
//       RUNS pairs of `CLI save IN OUT` and the roundtrip of IN, in alternating order.
//   cli-yardstick counts CLI SMALL LARGE [RUNS]
//       RUNS pairs of `CLI counts SMALL` and `CLI counts LARGE`.
//   cli-yardstick load IN
//       The yardstick of opening: pugixml's own load_file of IN with the parse options of the
//       program, nothing else.
//   cli-yardstick open CLI VIEWER IN [RUNS]
//       RUNS pairs of `CLI counts IN` and the load of IN, then RUNS pairs of the viewer
//       started on IN until its window is first painted, clip list filled, and the load of IN.
// Each run reports wall time, CPU time (user + system, and each), peak resident memory and
// minor page faults; each pair the ratios of the command measured to its yardstick. The
// commands' output is discarded.

#include "XmlReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TRun {
    double wall = 0;   // seconds
    double cpu = 0;    // seconds, user + system
    double user = 0;   // seconds
    double peakMb = 0; // resident, MB
    double faults = 0; // minor page faults: first touches of fresh memory
    bool split = true; // user and system time told apart
};

// How a command is run: by default as it is, its output discarded.
struct TRunOptions {
    // "NAME=VALUE" entries added to the environment.
    std::vector<std::string> environment;
    std::string folder; // the working folder; empty for this one's
    // The run ends, for its wall time, at the first line the command writes rather than at
    // its exit (the viewer's first paint); its CPU time is then the one it writes on that line
    // in milliseconds, after the first two words.
    bool untilFirstLine = false;
};

TRun Run(const std::vector<std::string>& command, const TRunOptions& options = {}) {
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (options.untilFirstLine && ::pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(stdout); // or the child writes what is buffered once more
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (options.untilFirstLine) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
        } else {
            std::freopen("/dev/null", "w", stdout);
        }
        for (const std::string& entry : options.environment) {
            ::putenv(const_cast<char*>(entry.c_str()));
        }
        if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0) {
            std::perror(options.folder.c_str());
            std::_Exit(127);
        }
        ::execv(argv[0], argv.data());
        std::perror(argv[0]);
        std::_Exit(127);
    }
    auto end = std::chrono::steady_clock::now();
    std::string line;
    if (options.untilFirstLine) {
        ::close(pipeEnds[1]);
        char c = 0;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        end = std::chrono::steady_clock::now();
        ::close(pipeEnds[0]);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!options.untilFirstLine) {
        end = std::chrono::steady_clock::now();
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cli-yardstick: %s failed\n", argv[0]);
        std::exit(1);
    }
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    TRun run;
    run.wall = std::chrono::duration<double>(end - start).count();
    run.user = seconds(usage.ru_utime);
    run.cpu = run.user + seconds(usage.ru_stime);
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    run.faults = static_cast<double>(usage.ru_minflt);
    if (options.untilFirstLine) {
        // "first paint MILLISECONDS": the processor time up to the paint, user and system.
        const std::size_t last = line.rfind(' ');
        if (line.rfind("first paint", 0) != 0 || last == std::string::npos) {
            std::fprintf(stderr, "cli-yardstick: %s reported no first paint\n", argv[0]);
            std::exit(1);
        }
        run.cpu = std::atof(line.c_str() + last + 1) / 1000;
        run.user = run.cpu;
        run.split = false;
    }
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double FileMb(const std::string& path) {
    return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void PrintRun(const char* name, const TRun& run, double fileMb) {
    if (!run.split) {
        std::printf("  %-10s wall %7.3f s  cpu %7.3f s  peak %8.1f MB (%.2f x file)\n", name,
                    run.wall, run.cpu, run.peakMb, run.peakMb / fileMb);
        return;
    }
    std::printf("  %-10s wall %7.3f s  cpu %7.3f s (user %.3f, system %.3f)  peak %8.1f MB "
                "(%.2f x file)  %.0f page faults\n",
                name, run.wall, run.cpu, run.user, run.cpu - run.user, run.peakMb,
                run.peakMb / fileMb, run.faults);
}

void Summarise(const char* what, const std::vector<double>& ratios) {
    std::printf("%-34s median %.2f  min %.2f  max %.2f\n", what, Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

// The medians of a comparison.
struct TRatios {
    double wall = 0;
    double peakToFile = 0; // the measured command's peak memory to its file's size
};

// Runs pairs of measured and yardstick commands, alternating which goes first.
TRatios Compare(const std::vector<std::string>& measured, double measuredMb,
                const std::vector<std::string>& yardstick, double yardstickMb, int runs,
                const char* measuredName, const char* yardstickName,
                const TRunOptions& measuredOptions = {}) {
    std::vector<double> wall, cpu, user, system, peak, measuredPeak, faults;
    for (int i = 0; i < runs; ++i) {
        TRun a, b;
        if (i % 2 == 0) {
            a = Run(measured, measuredOptions);
            b = Run(yardstick);
        } else {
            b = Run(yardstick);
            a = Run(measured, measuredOptions);
        }
        std::printf("pair %d\n", i + 1);
        PrintRun(measuredName, a, measuredMb);
        PrintRun(yardstickName, b, yardstickMb);
        wall.push_back(a.wall / b.wall);
        cpu.push_back(a.cpu / b.cpu);
        if (a.split) {
            user.push_back(a.user / b.user);
            system.push_back((a.cpu - a.user) / std::max(b.cpu - b.user, 1e-3));
        }
        peak.push_back(a.peakMb / b.peakMb);
        measuredPeak.push_back(a.peakMb / measuredMb);
        faults.push_back(a.faults / std::max(b.faults, 1.0));
    }
    std::printf("\n%s / %s, over %d pairs:\n", measuredName, yardstickName, runs);
    Summarise("  wall time ratio", wall);
    Summarise("  CPU time ratio", cpu);
    // The kernel's part is mostly first touches of fresh memory, whose cost on a virtual
    // machine depends on how much memory the host has to hand over: shown apart.
    if (user.size() == wall.size()) {
        Summarise("    user CPU time ratio", user);
        Summarise("    system CPU time ratio", system);
    }
    Summarise("  peak memory ratio", peak);
    Summarise("  page fault ratio", faults);
    Summarise((std::string("  peak memory of ") + measuredName + " / file").c_str(), measuredPeak);
    return {Median(wall), Median(measuredPeak)};
}

int RoundTrip(const std::string& in, const std::string& out) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(in.c_str());
    if (!result) {
        std::fprintf(stderr, "cli-yardstick: %s: %s\n", in.c_str(), result.description());
        return 1;
    }
    return document.save_file(out.c_str()) ? 0 : 1;
}

int Load(const std::string& in) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_file(in.c_str(), xml::ParseFlags(false), pugi::encoding_utf8);
    if (!result) {
        std::fprintf(stderr, "cli-yardstick: %s: %s\n", in.c_str(), result.description());
        return 1;
    }
    return 0;
}

// A folder where the viewer finds every video that the generated index names (empty files),
// with settings and data of its own, removed again at the end.
class TViewerFolder {
public:
    explicit TViewerFolder(const std::string& index) {
        char pattern[] = "/tmp/cli-yardstick-XXXXXX";
        if (!::mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_path = pattern;
        pugi::xml_document document;
        document.load_file(index.c_str());
        for (pugi::xml_node match : document.document_element().children("Match")) {
            const std::string video = match.attribute("VideoFilename").value();
            if (!video.empty() && video.find('/') == std::string::npos) {
                std::ofstream(m_path + "/" + video);
            }
        }
    }
    ~TViewerFolder() { std::filesystem::remove_all(m_path); }
    TViewerFolder(const TViewerFolder&) = delete;
    TViewerFolder& operator=(const TViewerFolder&) = delete;

    TRunOptions Options() const {
        return {{"CLIPWISE_STARTUP_PROBE=1", "QT_QPA_PLATFORM=offscreen",
                 "CLIPWISE_USER_SETTINGS=" + m_path + "/user.ini",
                 "CLIPWISE_ADMIN_SETTINGS=" + m_path + "/admin.ini",
                 // No recovery file of the user's own sessions is offered, none is left.
                 "XDG_DATA_HOME=" + m_path + "/data", "XDG_RUNTIME_DIR=" + m_path},
                m_path,
                true};
    }

private:
    std::string m_path;
};

int Usage() {
    std::fprintf(stderr, "usage: cli-yardstick roundtrip IN OUT\n"
                         "       cli-yardstick save CLI IN [RUNS]\n"
                         "       cli-yardstick counts CLI SMALL LARGE [RUNS]\n"
                         "       cli-yardstick codes CLI INDEX [RUNS]\n"
                         "       cli-yardstick load IN\n"
                         "       cli-yardstick open CLI VIEWER IN [RUNS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "roundtrip") {
        return RoundTrip(args[1], args[2]);
    }
    if (args.size() == 2 && args[0] == "load") {
        return Load(args[1]);
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    if ((args.size() == 3 || args.size() == 4) && args[0] == "save") {
        const std::string& cli = args[1];
        const std::string& in = args[2];
        const int runs = args.size() == 4 ? std::atoi(args[3].c_str()) : 5;
        const std::string out = in + ".cli-saved";
        const std::string yardstickOut = in + ".pugixml-saved";
        const double mb = FileMb(in);
        std::printf("file %s: %.1f MB\n", in.c_str(), mb);
        Compare({cli, "save", in, out}, mb, {self, "roundtrip", in, yardstickOut}, mb, runs,
                "cli save", "pugixml");
        std::filesystem::remove(out);
        std::filesystem::remove(yardstickOut);
        return 0;
    }
    if ((args.size() == 4 || args.size() == 5) && args[0] == "counts") {
        const std::string& cli = args[1];
        const int runs = args.size() == 5 ? std::atoi(args[4].c_str()) : 3;
        const double smallMb = FileMb(args[2]);
        const double largeMb = FileMb(args[3]);
        std::printf("files %s: %.1f MB, %s: %.1f MB (%.2f x)\n", args[2].c_str(), smallMb,
                    args[3].c_str(), largeMb, largeMb / smallMb);
        Compare({cli, "counts", args[3]}, largeMb, {cli, "counts", args[2]}, smallMb, runs, "large",
                "small");
        return 0;
    }
    if ((args.size() == 4 || args.size() == 5) && args[0] == "open") {
        const std::string cli = std::filesystem::absolute(args[1]).string();
        const std::string viewer = std::filesystem::absolute(args[2]).string();
        const std::string in = std::filesystem::absolute(args[3]).string();
        const int runs = args.size() == 5 ? std::atoi(args[4].c_str()) : 3;
        const double mb = FileMb(in);
        const std::vector<std::string> load = {self, "load", in};
        std::printf("file %s: %.1f MB\n", in.c_str(), mb);
        const TRatios counts = Compare({cli, "counts", in}, mb, load, mb, runs, "counts", "load");
        std::printf("\n");
        const TViewerFolder folder(in);
        const TRatios window =
            Compare({viewer, "-O" + in}, mb, load, mb, runs, "window", "load", folder.Options());
        std::printf("\nsummary (medians): counts %.2f x load, peak %.2f x file; "
                    "window %.2f x load, peak %.2f x file\n",
                    counts.wall, counts.peakToFile, window.wall, window.peakToFile);
        return 0;
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "codes") {
        // The clips of INDEX as an edit list, imported into a new match and exported again,
        // each against saving the document that the import makes.
        const std::string& cli = args[1];
        const std::string& index = args[2];
        const int runs = args.size() == 4 ? std::atoi(args[3].c_str()) : 5;
        const std::string codes = index + ".codes.xml";
        const std::string imported = index + ".imported.vmi";
        const std::string saved = index + ".saved.vmi";
        const std::string exported = index + ".exported.xml";
        const std::vector<std::string> import = {
            cli,        "import-codes", "-",     codes,     imported, "--new-match", "--video",
            "none.mp4", "--home",       "Lions", "--guest", "Tigers", "--date",      "2026-12-12"};
        const std::vector<std::string> save = {cli, "save", imported, saved};
        Run({cli, "export-codes", index, codes});
        Run(import);
        const double codesMb = FileMb(codes);
        const double importedMb = FileMb(imported);
        std::printf("edit list %s: %.1f MB; imported index: %.1f MB\n\n", codes.c_str(), codesMb,
                    importedMb);
        Compare(import, codesMb, save, importedMb, runs, "import", "save");
        std::printf("\n");
        Compare({cli, "export-codes", imported, exported}, importedMb, save, importedMb, runs,
                "export", "save");
        for (const std::string& file : {codes, imported, saved, exported}) {
            std::filesystem::remove(file);
        }
        return 0;
    }
    return Usage();
}
