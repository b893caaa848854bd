/*
 * Builds a reel plan from a result or from a list of scenes under a busy cursor, asks where to
 * save it, and hands the plan to a renderer that reports back through the listener methods below.
 * StartPlanned keeps the output path, the clip count and the skipped messages in members for the
 * closing report. ReelProgress moves a non-modal progress dialog and estimates the time left.
 * ReelFinished, ReelFailed and ReelCancelled each close that dialog through CloseProgress before
 * any message. The renderer is made on the first export and kept for later ones; a start while a
 * render runs is ignored.
 */
#include "ReelExport.h"

#include "MediaStatusBar.h"
#include "QtBusyCursor.h"
#include "ReelModule.h"
#include "ReelPlan.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const QString kTitle = QStringLiteral("Export Clips");
constexpr std::size_t kListedSkips = 10; // more would not fit a message box on the screen

// Only exactly one is singular: 0 gives "0 clips", 2 gives "2 clips".
QString Clips(int count) {
    return count == 1 ? QStringLiteral("1 clip") : QStringLiteral("%1 clips").arg(count);
}

// At most kListedSkips messages, one per line: with 13 skipped, the first 10 are listed, then "...
// and 3 more.".
QString SkippedList(const std::vector<QString>& skipped) {
    QStringList lines;
    for (std::size_t i = 0; i < std::min(skipped.size(), kListedSkips); ++i) {
        lines << skipped[i];
    }
    if (skipped.size() > kListedSkips) {
        lines << QStringLiteral("... and %1 more.").arg(skipped.size() - kListedSkips);
    }
    return lines.join(u'\n');
}

// What was written, then the clips left out.
QString ExportReport(const QString& output, int clipCount, const std::vector<QString>& skipped) {
    // The chapters' path is derived from the output path by ReelChaptersPath, so the report names
    // both files.
    QString text = QStringLiteral("Exported %1 to \"%2\", with their chapters in \"%3\".")
                       .arg(Clips(clipCount), output, ReelChaptersPath(output));
    if (!skipped.empty()) {
        text += QStringLiteral("\n\nLeft out of the result's clips:\n") + SkippedList(skipped);
    }
    return text;
}

// The reel module measures the videos as it will render them.
TVideoLength VideoLength() {
    // The lambda holds a reference to the module that LoadReelModule returns, not a copy of it.
    IReelModule& module = LoadReelModule();
    return [&module](const QString& path) { return module.VideoLengthMs(path); };
}

} // namespace

TReelExport::TReelExport(QWidget* window, std::shared_ptr<IUserQuestions> questions)
    : m_window(window), m_questions(std::move(questions)) {}

// The renderer is released before the dialog goes; when the QPointer has already cleared, data()
// is null and the delete does nothing.
TReelExport::~TReelExport() {
    m_renderer.reset();
    delete m_progress.data();
}

bool TReelExport::IsRunning() const {
    return m_renderer && m_renderer->IsRunning();
}

void TReelExport::Start(const TSituationSet& set, const QString& mediaFolder,
                        const QString& suggestedFile) {
    // The lambda captures set and mediaFolder by reference; StartPlanned calls it before Start
    // returns, so both are still alive.
    StartPlanned([&] { return PlanReel(set, mediaFolder, VideoLength()); }, suggestedFile);
}

void TReelExport::Start(const std::vector<TReelSource>& scenes, const QString& mediaFolder,
                        const QString& suggestedFile) {
    StartPlanned([&] { return PlanReel(scenes, mediaFolder, VideoLength()); }, suggestedFile);
}

void TReelExport::StartPlanned(const std::function<TReelSelection()>& plan,
                               const QString& suggestedFile) {
    // A second start while one renders is dropped without a message.
    if (IsRunning()) {
        return;
    }
    TReelSelection selection;
    try {
        // Each video is opened to read its length: a moment per match.
        TQtBusyCursor cursor;
        cursor.Begin();
        // The destructor of TEnd ends the busy cursor both on a normal return from plan() and when
        // it throws.
        struct TEnd {
            TQtBusyCursor& cursor;
            ~TEnd() { cursor.End(); }
        } end{cursor};
        selection = plan();
    } catch (const std::exception& error) {
        // A planning error reaches the user as a warning, and nothing is asked or started.
        Warn(QString::fromUtf8(error.what()));
        return;
    }
    std::vector<QString> skipped;
    QStringList withoutVideo;
    for (const TReelSkip& skip : selection.skipped) {
        skipped.push_back(skip.message);
        // Only skips with this prefix go to the status bar; every skip, these included, goes into
        // the final report.
        if (skip.message.startsWith(QLatin1String("No video for match "))) {
            withoutVideo << skip.message;
        }
    }
    // As playback says it, in the status bar; the report at the end lists them too.
    auto* window = qobject_cast<QMainWindow*>(m_window);
    // Nothing goes to the status bar when the window is not a QMainWindow; the message stays for
    // 8000 ms, that is 8 seconds.
    if (window && !withoutVideo.isEmpty()) {
        window->statusBar()->showMessage(withoutVideo.join(u' '), 8000);
    }
    // With no clip left there is no file dialog: the warning lists why each one was skipped.
    if (selection.plan.clips.empty()) {
        Warn(QStringLiteral("No clip of the result can be exported.\n\n") + SkippedList(skipped));
        return;
    }

    const QString output = m_questions->SaveFileDialog(
        kTitle, QStringLiteral("WebM video (*.webm)|*.webm|MP4 video (*.mp4)|*.mp4"),
        QStringLiteral("webm"), suggestedFile);
    // An empty path means the save dialog was cancelled.
    if (output.isEmpty()) {
        return;
    }
    try {
        if (!m_renderer) {
            m_renderer = LoadReelModule().CreateRenderer();
        }
        // This object is the listener: the render's progress and its end arrive in the Reel
        // methods below.
        m_renderer->Start(selection.plan, output, this);
    } catch (const std::exception& error) {
        Warn(QString::fromUtf8(error.what()));
        return;
    }
    // These members are set only after Start succeeded, so a failed start leaves the previous
    // values in place.
    m_output = output;
    m_clipCount = static_cast<int>(selection.plan.clips.size());
    m_skipped = std::move(skipped);

    m_label = QStringLiteral("Exporting %1 to \"%2\"...")
                  .arg(Clips(m_clipCount), QFileInfo(output).fileName());
    // The clock times the render for the time-left estimate in ReelProgress.
    m_clock.start();
    auto* progress =
        new QProgressDialog(m_label + u'\n', QStringLiteral("Cancel"), 0, 100, m_window);
    progress->setObjectName(QStringLiteral("ExportProgress"));
    progress->setWindowTitle(kTitle);
    // Not modal: the window goes on playing and browsing while the render runs.
    progress->setWindowModality(Qt::NonModal);
    // Without these, reaching 100 would hide or reset the dialog; here only the end callbacks
    // close it, and the zero minimum duration shows it at once.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setMinimumWidth(360);
    progress->setValue(0);
    // Cancel only asks the renderer to stop; the dialog stays until ReelCancelled closes it.
    connect(progress, &QProgressDialog::canceled, this, [this] { m_renderer->Cancel(); });
    m_progress = progress;
    progress->show();
}

void TReelExport::ReelProgress(double renderedSeconds, double totalSeconds) {
    // A missing dialog or a total of zero or less is ignored, which also keeps the division below
    // from dividing by zero.
    if (!m_progress || totalSeconds <= 0) {
        return;
    }
    const double part = std::clamp(renderedSeconds / totalSeconds, 0.0, 1.0);
    // The bar stops at 99 and never shows 100: 59.5 of 60 seconds gives 99.17%, floored to 99.
    m_progress->setValue(std::min(static_cast<int>(std::floor(100 * part)), 99));
    // Guessed from the pace so far, once there is a pace to go by.
    constexpr double kSecondsPerDay = 86400;
    const double elapsed = static_cast<double>(m_clock.elapsed()) / 1000;
    // The estimate is elapsed × (1 − part) / part: 30% done after 12 s gives 28 s, divided into
    // days for FormatDuration, so "0:00:28 left". Below 1% or before 1 s the line stays blank.
    m_progress->setLabelText(m_label + u'\n' +
                             (part >= 0.01 && elapsed >= 1
                                  ? FormatDuration(elapsed * (1 - part) / part / kSecondsPerDay) +
                                        QStringLiteral(" left")
                                  : QString()));
}

void TReelExport::ReelFinished() {
    CloseProgress();
    const QString report = ExportReport(m_output, m_clipCount, m_skipped);
    // The same report is shown as information when nothing was skipped and as a warning otherwise.
    if (m_skipped.empty()) {
        m_questions->Ask(TQuestionKind::Information, report, TQuestionButtons::Ok);
    } else {
        Warn(report);
    }
}

void TReelExport::ReelFailed(const QString& message) {
    CloseProgress();
    Warn(message);
}

void TReelExport::ReelCancelled() {
    CloseProgress();
}

void TReelExport::CloseProgress() {
    if (m_progress) {
        m_progress->hide();
        // Later: the dialog may be the sender of the cancel that brought us here.
        m_progress->deleteLater();
        // Clearing the pointer makes Progress() return null and makes ReelProgress ignore late
        // calls.
        m_progress.clear();
    }
}

void TReelExport::Warn(const QString& text) {
    m_questions->Ask(TQuestionKind::Warning, text, TQuestionButtons::Ok);
}
