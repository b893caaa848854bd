// The reel renderer as a window drives it: it starts, reports progress on the thread that
// started it while GStreamer renders on its own threads, and finishes or is cancelled.

#include "ReelRenderer.h"
#include "ReelPlan.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using testsupport::DataPath;
using testsupport::TTempDir;

namespace {

// Records every callback and whether any ran off the application thread; with renderer and
// cancelAt set, a progress call cancels the render from inside the callback.
class TRecordingListener final : public IReelListener {
public:
    void ReelProgress(double rendered, double total) override {
        // qApp->thread() is the thread that starts each render here, so one call from a GStreamer
        // thread sets the flag for good.
        offThread = offThread || QThread::currentThread() != qApp->thread();
        // Set by any progress report that arrives after an end callback.
        progressAfterEnd = progressAfterEnd || !ends.empty();
        progress.push_back(rendered);
        this->total = total;
        // A negative cancelAt turns cancelling off; otherwise the first report at or past it
        // cancels, and later reports may call Cancel again.
        if (cancelAt >= 0 && rendered >= cancelAt && renderer) {
            renderer->Cancel();
        }
    }
    void ReelFinished() override { Record("finished"); }
    void ReelFailed(const QString& message) override { Record("failed: " + message.toStdString()); }
    void ReelCancelled() override { Record("cancelled"); }

    // The renderer's reports are delivered on the starting thread, so waiting must keep that
    // thread's event loop running, in 20 ms slices, for at most 60 seconds; false means no end
    // arrived.
    bool Await() {
        QElapsedTimer clock;
        clock.start();
        while (ends.empty() && clock.elapsed() < 60'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return !ends.empty();
    }

    std::vector<double> progress;
    double total = 0;
    std::vector<std::string> ends;
    bool offThread = false;
    bool progressAfterEnd = false;
    double cancelAt = -1;
    IReelRenderer* renderer = nullptr;

private:
    void Record(const std::string& end) {
        offThread = offThread || QThread::currentThread() != qApp->thread();
        ends.push_back(end);
    }
};

// Builds the given number of clips over the same range of bits.mp4, captioned "Clip 0", "Clip 1"
// and so on; the first test expects a total of 6.0 for two.
TReelPlan Plan(int clips) {
    TReelPlan plan;
    for (int i = 0; i < clips; ++i) {
        plan.clips.push_back({QString::fromStdString(DataPath("media/bits.mp4")), 500, 3000,
                              QStringLiteral("Clip %1").arg(i)});
    }
    return plan;
}

// Lists only files, sorted by name, so comparisons are order-stable and a folder standing at a
// file's path is not listed.
QStringList Files(const TTempDir& dir) {
    return QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files, QDir::Name);
}

TEST(ReelRenderer, FinishesWithProgressOnTheStartingThreadAndOneRenderAtATime) {
    TTempDir dir;
    TReelRenderer renderer;
    TRecordingListener listener;
    // Start returns while the render is still going, as IsRunning shows.
    renderer.Start(Plan(2), QString::fromStdString(dir.File("reel.webm")), &listener);
    EXPECT_TRUE(renderer.IsRunning());
    // A second Start while one render runs is refused with an exception; the first render still
    // finishes normally.
    EXPECT_THROW(renderer.Start(Plan(1), QString::fromStdString(dir.File("other.webm")), &listener),
                 std::runtime_error);
    ASSERT_TRUE(listener.Await());
    EXPECT_EQ(listener.ends, std::vector<std::string>{"finished"});
    EXPECT_FALSE(listener.offThread);
    EXPECT_FALSE(renderer.IsRunning());
    EXPECT_DOUBLE_EQ(listener.total, 6.0);
    ASSERT_FALSE(listener.progress.empty());
    EXPECT_TRUE(std::is_sorted(listener.progress.begin(), listener.progress.end()));
    // However early the render ended, its last report is the whole length, before the end.
    EXPECT_DOUBLE_EQ(listener.progress.back(), 6.0);
    EXPECT_FALSE(listener.progressAfterEnd);
    // The chapters go to a .vtt file with the video's base name, beside it.
    EXPECT_EQ(Files(dir), QStringList({"reel.vtt", "reel.webm"}));
}

TEST(ReelRenderer, CancelFromAProgressCallLeavesNoFileAndEndsOnce) {
    TTempDir dir;
    TReelRenderer renderer;
    TRecordingListener listener;
    listener.renderer = &renderer;
    // Cancels at the first progress report of 0.5 or more.
    listener.cancelAt = 0.5;
    renderer.Start(Plan(20), QString::fromStdString(dir.File("reel.webm")), &listener);
    ASSERT_TRUE(listener.Await());
    EXPECT_EQ(listener.ends, std::vector<std::string>{"cancelled"});
    EXPECT_FALSE(renderer.IsRunning());
    renderer.Cancel(); // nothing running: nobody is told again
    // Delivers any queued callback, so a second end call would show up in ends.
    QCoreApplication::processEvents();
    EXPECT_EQ(listener.ends.size(), 1u);
    // A cancelled render leaves neither video nor chapters behind.
    EXPECT_EQ(Files(dir), QStringList());

    // Abandoned by its owner: the temporary file goes with the renderer.
    {
        TReelRenderer dropped;
        dropped.Start(Plan(20), QString::fromStdString(dir.File("dropped.webm")), &listener);
        // While rendering, exactly one file exists in the folder: the render's temporary output.
        EXPECT_EQ(Files(dir).size(), 1);
    }
    // Destroying a running renderer removes that temporary file.
    EXPECT_EQ(Files(dir), QStringList());
}

TEST(ReelRenderer, AVideoThatCannotBePutInPlaceLeavesTheOldChaptersAndNoTemporaryFile) {
    TTempDir dir;
    const std::string oldChapters = "WEBVTT\n\nthe chapters of an earlier reel\n";
    // Chapters from an earlier reel, so the test can show they survive a failed export.
    testsupport::WriteFile(dir.File("reel.vtt"), oldChapters);
    TReelRenderer renderer;
    TRecordingListener listener;
    renderer.Start(Plan(1), QString::fromStdString(dir.File("reel.webm")), &listener);
    // A folder that is not empty now stands where the video goes, so the last rename fails.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.File("reel.webm/kept"))));
    ASSERT_TRUE(listener.Await());
    ASSERT_EQ(listener.ends.size(), 1u);
    EXPECT_EQ(listener.ends[0].rfind("failed: Cannot export", 0), 0u) << listener.ends[0];
    // The blocking reel.webm is a folder and so is not listed; no temporary file remains.
    EXPECT_EQ(Files(dir), QStringList{"reel.vtt"});
    // The chapters are not replaced when the video cannot be.
    EXPECT_EQ(testsupport::ReadFile(dir.File("reel.vtt")), oldChapters);
}

TEST(ReelRenderer, RefusesToWriteOverOneOfItsOwnVideos) {
    TTempDir dir;
    const QString video = QString::fromStdString(dir.File("match.mp4"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(DataPath("media/bits.mp4")), video));
    const std::string before = testsupport::ReadFile(video.toStdString());
    TReelPlan plan = Plan(1);
    plan.clips[0].videoFile = video;
    TReelRenderer renderer;
    TRecordingListener listener;
    try {
        // The "/./" spelling names the same file as video, so the check must compare resolved
        // paths, not text.
        renderer.Start(plan, QString::fromStdString(dir.Path()) + "/./match.mp4", &listener);
        ADD_FAILURE() << "the render started";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("one of the videos"), std::string::npos)
            << error.what();
    }
    // Refused before starting: nothing runs, no file is added and the source video is
    // byte-for-byte unchanged.
    EXPECT_FALSE(renderer.IsRunning());
    EXPECT_EQ(Files(dir), QStringList{"match.mp4"});
    EXPECT_EQ(testsupport::ReadFile(video.toStdString()), before);
}

} // namespace
