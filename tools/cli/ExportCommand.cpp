// clipwise-cli export: the clips of a query rendered into one video file, a highlight reel.

#include "Cli.h"
#include "CliQuery.h"
#include "MatchStatFile.h"
#include "ReelPlan.h"
#include "ReelRenderer.h"
#include "UntStatistics.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace cli {
namespace {

constexpr int kInterrupted = 130; // what a shell reports for a program ended by Ctrl+C

// An absent --size gives an empty QSize, which the help describes as the first clip's video size.
// sscanf returns 2 only when nothing follows the height: "1280x720" passes, "1280x720p" returns 3
// and "1280" returns 1, and both fail. The accepted range is 16 to 7680 wide and 16 to 4320 high.
QSize SizeOf(const TArguments& arguments) {
    if (!arguments.IsSet("size")) {
        return {};
    }
    const std::string text = arguments.Value("size");
    int width = 0;
    int height = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &end) != 2 || width < 16 ||
        height < 16 || width > 7680 || height > 4320) {
        throw EUsageError("--size needs WIDTHxHEIGHT from 16x16 to 7680x4320, not \"" + text +
                          "\"");
    }
    return {width, height};
}

// Ctrl+C and termination reach the event loop through a pipe, so that the render is cancelled
// there and its temporary file removed before the program ends.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, so it does only a write to the pipe. A failed write is ignored: the pipe
// is non-blocking, and a full pipe already holds bytes that wake the notifier.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// Installs a handler for SIGINT and SIGTERM, keeping the old handlers, and watches the pipe's read
// end. onSignal therefore runs in the event loop, not in the handler. The pipe is global, so only
// one watch can exist at a time.
class TSignalWatch {
public:
    explicit TSignalWatch(const std::function<void()>& onSignal) {
        // O_NONBLOCK keeps the handler's write from blocking. O_CLOEXEC keeps the descriptors out
        // of any child process.
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            throw std::runtime_error("Cannot watch for Ctrl+C.");
        }
        m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, onSignal);
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &m_oldInt);
        ::sigaction(SIGTERM, &action, &m_oldTerm);
    }
    // The old handlers are restored and the notifier is dropped before the pipe is closed. This
    // ensures no handler writes to, and no notifier reads from, a closed descriptor.
    ~TSignalWatch() {
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
        m_notifier.reset();
        ::close(g_signalPipe[0]);
        ::close(g_signalPipe[1]);
    }
    TSignalWatch(const TSignalWatch&) = delete;
    TSignalWatch& operator=(const TSignalWatch&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_oldInt {};
    struct sigaction m_oldTerm {};
};

// Rounds to whole seconds, treats negatives as 0, and writes mm:ss under an hour and h:mm:ss from
// 3600. E.g. 65 gives "01:05" and 3725.4 gives "1:02:05".
std::string Clock(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    } else {
        std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    }
    return text;
}

// Follows the render; on a terminal it redraws one progress line on stderr.
class TExportListener final : public IReelListener {
public:
    TExportListener(QEventLoop& loop, bool terminal) : m_loop(loop), m_terminal(terminal) {}

    // Keeps the latest total for ReelFinished and draws only on a terminal with a positive total.
    // Rendered 30 of 120 gives part 0.25, 7 '#' and 23 spaces, and "25%". With 20 s elapsed the
    // estimate is 20 × 0.75 / 0.25 = "01:00 left". '\r' redraws the same line, and the trailing
    // spaces cover the tail of a longer previous line.
    void ReelProgress(double rendered, double total) override {
        m_total = total;
        if (!m_terminal || total <= 0) {
            return;
        }
        const double part = std::clamp(rendered / total, 0.0, 1.0);
        const double elapsed = std::chrono::duration<double>(Clock::now() - m_started).count();
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(part * kWidth);
        std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, ' ') +
                           "] " + std::to_string(static_cast<int>(part * 100)) + "%  " +
                           ::cli::Clock(elapsed) + " elapsed";
        // At part 0 no estimate is shown, which avoids a division by zero.
        if (part > 0) {
            line += ", " + ::cli::Clock(elapsed * (1 - part) / part) + " left";
        }
        std::cerr << line << "   " << std::flush;
        m_drawn = true;
    }
    void ReelFinished() override {
        // Draws a final 100% line from the last known total before ending with exit code 0.
        ReelProgress(m_total, m_total);
        End(0, {});
    }
    void ReelFailed(const QString& message) override { End(1, message.toStdString()); }
    void ReelCancelled() override { End(kInterrupted, "interrupted; nothing was written"); }

    int ExitCode() const { return m_exitCode; }

private:
    using Clock = std::chrono::steady_clock;

    // A newline ends a drawn progress line so the message starts on its own line. Quitting the
    // loop lets Export return the stored exit code.
    void End(int exitCode, const std::string& message) {
        if (m_drawn) {
            std::cerr << "\n";
        }
        if (!message.empty()) {
            std::cerr << "clipwise-cli: " << message << "\n";
        }
        m_exitCode = exitCode;
        m_loop.quit();
    }

    QEventLoop& m_loop;
    bool m_terminal;
    bool m_drawn = false;
    double m_total = 0;
    // The exit code stays 1 until End sets it.
    int m_exitCode = 1;
    // Timing starts when the listener is built, just before the render starts.
    Clock::time_point m_started = Clock::now();
};

// The scenes of --presentation in scene order, captioned by their captions.
std::vector<TReelSource> PresentationScenes(TQuery& query, const TArguments& arguments) {
    if (arguments.IsSet("select") || arguments.IsSet("sort")) {
        throw EUsageError("--presentation plays its scenes in their order: no --select or --sort");
    }
    const std::string name = arguments.Value("presentation");
    for (const TPresentation* presentation : query.Document().Presentations()) {
        if (presentation->Text() == name) {
            std::vector<TReelSource> scenes = ReelSourcesOf(*presentation);
            if (scenes.empty()) {
                throw std::runtime_error("The presentation \"" + name + "\" holds no scenes.");
            }
            return scenes;
        }
    }
    throw std::runtime_error("No presentation \"" + name + "\".");
}

// Parses --size first, so a bad size fails before IN is loaded. The reel is planned either from a
// presentation or from the query's sorted result, and skips are reported, with --strict stopping
// before rendering. The render then runs inside a local event loop until the listener ends it.
int Export(const TArguments& arguments) {
    const QSize size = SizeOf(arguments);
    const QString output = QString::fromStdString(arguments.Positional()[1]);
    TQuery query(arguments.Positional()[0]);
    TReelSelection selection;
    if (arguments.IsSet("presentation")) {
        selection = PlanReel(PresentationScenes(query, arguments), MediaFolderOf(arguments),
                             TReelRenderer::VideoLengthMs);
    } else {
        query.Select(arguments.Values("select"));
        query.SortBy(arguments.Values("sort"));
        const TSituationSet& set = query.Result().GetSituationSet();
        if (set.SortedCount() == 0) {
            throw std::runtime_error("The result holds no clips.");
        }
        selection = PlanReel(set, MediaFolderOf(arguments), TReelRenderer::VideoLengthMs);
    }
    const bool strict = arguments.IsSet("strict");
    // Without --strict, skipped clips print as warnings and the render goes on with the rest.
    for (const TReelSkip& skip : selection.skipped) {
        std::cerr << "clipwise-cli: " << (strict ? "" : "warning: ") << skip.message.toStdString()
                  << "\n";
    }
    if (strict && !selection.skipped.empty()) {
        return 1;
    }
    // If every clip was skipped there is nothing to render, even without --strict.
    if (selection.plan.clips.empty()) {
        throw std::runtime_error("No clip of the result can be exported.");
    }
    selection.plan.titles = arguments.IsSet("titles");
    selection.plan.size = size;

    QEventLoop loop;
    // The progress line is drawn only when stderr is a terminal.
    TExportListener listener(loop, ::isatty(STDERR_FILENO) == 1);
    TReelRenderer renderer;
    // The watch is declared after the renderer, so it is destroyed first. Ctrl+C can only reach a
    // renderer that still exists, and Cancel runs in the event loop.
    const TSignalWatch interrupts([&renderer] { renderer.Cancel(); });
    // Start comes before exec, and the listener's End quits the loop.
    renderer.Start(selection.plan, output, &listener);
    loop.exec();
    return listener.ExitCode();
}

} // namespace

// The single export command, wired to Export.
std::vector<TCommand> ExportCommands() {
    return {
        {"export",
         "IN OUT [--select PROPERTY=VALUE]... [--sort CAPTION]... [--presentation NAME] "
         "[--titles] [--size WxH] [--media-folder DIR] [--strict]",
         "render the clips of a query, in display order, or the scenes of a presentation, in "
         "scene order, into one video file (.webm or .mp4) with a WebVTT chapters file beside "
         "it",
         {{"IN", "the media index to query"},
          {"OUT", "the video to write; its extension (.webm, .mp4) chooses the format"}},
         {{"select", "PROPERTY=VALUE",
           "toggle a value of a property, in order; values of one property combine with OR, "
           "properties with AND"},
          {"sort", "CAPTION",
           "sort by the column with this caption, as a click on its header does; the same "
           "caption again reverses the order"},
          {"presentation", "NAME",
           "render this presentation's scenes in scene order, their captions as the chapters"},
          {"titles", "", "lay a caption over the first seconds of each clip"},
          {"size", "WxH", "the picture size (the first clip's video's size)"},
          {"media-folder", "DIR", "where to look for match videos besides their own paths"},
          {"strict", "", "exit 1 before rendering if any clip would be skipped"}},
         Export},
    };
}

} // namespace cli
