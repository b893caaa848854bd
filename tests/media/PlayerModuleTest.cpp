/*
 * Checks that the player module loads from the build tree when nothing is installed beside a fresh
 * program folder, and that an engine it creates reports the test video's properties through a
 * recorder of events. The first test loads the module with LoadModule, checks that PlayerModuleOf
 * gives the same object as LoadPlayerModule, creates an engine under a QObject owner, attaches a
 * TRecordedEvents and waits for Loaded. The parameterized test puts each unusable module variant
 * into a temporary installed-modules folder. It then expects a runtime_error whose message starts
 * with "Videos cannot be played: " and contains the case's reason.
 */
#include "PlayerModule.h"

#include "MediaTestSupport.h"
#include "ModuleLoader.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using mediatest::VideoPath;
using mediatest::WaitUntil;
using testsupport::TTempDir;

namespace {

// What an engine reports, in order.
class TRecordedEvents final : public IPlayerEngineEvents {
public:
    // Statuses are appended in arrival order, so a test can inspect the first and last after a
    // wait; playback state, duration and position reports are ignored.
    void MediaStatusChanged(TMediaStatus status) override { statuses.push_back(status); }
    void PlaybackStateChanged(TPlaybackState) override {}
    void ErrorOccurred(TPlayerError error, const QString&) override { errors.push_back(error); }
    void DurationChanged(qint64) override {}
    void PositionChanged(qint64) override {}
    // Frames are held as shared pointers, so each reported frame stays alive as long as the
    // recorder.
    void FrameChanged(const std::shared_ptr<const IVideoFrame>& frame) override {
        frames.push_back(frame);
    }

    std::vector<TMediaStatus> statuses;
    std::vector<TPlayerError> errors;
    std::vector<std::shared_ptr<const IVideoFrame>> frames;
};

// A program folder with nothing installed beside it.
QString ProgramFolder(const TTempDir& dir) {
    // The path is only built, never created, so no installed module exists under it and the first
    // test expects the build tree's module file instead.
    return QString::fromStdString(dir.Path()) + "/bin";
}

TEST(PlayerModuleTest, TheBuildTreesModuleReadsTheTestVideo) {
    TTempDir dir;
    // The name has no extension; the expected file at the next check shows ".so" added and a
    // "modules" folder.
    const TLoadedModule loaded = LoadModule(QStringLiteral("clipwise-player"), ProgramFolder(dir));
    ASSERT_NE(loaded.instance, nullptr) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.file.endsWith("/modules/clipwise-player.so")) << loaded.file.toStdString();
    IPlayerModule& module = PlayerModuleOf(loaded);
    // Compared by address, so both routes must hand out the very same module object.
    EXPECT_EQ(&module, &LoadPlayerModule()) << "the component's module is the same one";

    QObject owner;
    IPlayerEngine* engine = module.CreateEngine(TPlayerOutput::None, &owner);
    // With owner as Qt parent, the engine's object is deleted when owner leaves scope at the end
    // of the test.
    EXPECT_EQ(engine->Object()->parent(), &owner);
    TRecordedEvents events;
    engine->SetEvents(&events);
    engine->Open(VideoPath());
    // Open only starts loading, so the test polls the status until it reaches Loaded or WaitUntil
    // gives up.
    ASSERT_TRUE(WaitUntil([&] { return engine->Status() == TMediaStatus::Loaded; }));
    EXPECT_EQ(events.statuses.back(), TMediaStatus::Loaded);
    EXPECT_EQ(engine->Duration(), 4000);
    EXPECT_TRUE(engine->HasVideo());
    EXPECT_EQ(engine->Resolution(), QSize(320, 240));
    EXPECT_DOUBLE_EQ(engine->FrameRate(), mediatest::kFramesPerSecond);
    EXPECT_TRUE(events.errors.empty());
    // Without picture output it decodes nothing to show.
    EXPECT_EQ(engine->CurrentFrame(), nullptr);
    EXPECT_TRUE(events.frames.empty());

    // Opening the same file again starts afresh.
    events.statuses.clear();
    engine->Open(VideoPath());
    ASSERT_TRUE(WaitUntil([&] { return engine->Status() == TMediaStatus::Loaded; }));
    ASSERT_FALSE(events.statuses.empty());
    // A first status other than Loaded shows the engine reset its state instead of staying Loaded.
    EXPECT_NE(events.statuses.front(), TMediaStatus::Loaded);
    // events is declared after owner and so is destroyed before the engine; detaching here keeps
    // the engine from holding a pointer to a dead recorder.
    engine->SetEvents(nullptr);
}

// One unusable-module case: name becomes the test name, install prepares the folder and why must
// appear in the error text.
struct TUnusableModule {
    const char* name;
    // Writes the module into the installed modules' folder, if at all.
    std::function<void(const QString& folder)> install;
    const char* why;
};

// Lets googletest print a case by its name in failure output rather than as raw bytes.
void PrintTo(const TUnusableModule& module, std::ostream* out) {
    *out << module.name;
}

class PlayerModuleUnusableTest : public ::testing::TestWithParam<TUnusableModule> {};

TEST_P(PlayerModuleUnusableTest, SaysThatVideosCannotBePlayedAndWhy) {
    TTempDir dir;
    const QString modules =
        QDir::cleanPath(ProgramFolder(dir) + "/" + QStringLiteral(CLIPWISE_INSTALLED_MODULES));
    // The folder exists in every case, so "Missing" differs from "NotASharedObject" only by the
    // absent file.
    QDir().mkpath(modules);
    GetParam().install(modules);
    std::string message;
    try {
        // PlayerModuleOf is the call expected to throw; if nothing throws, message stays empty and
        // both checks below fail.
        PlayerModuleOf(LoadModule(QStringLiteral("clipwise-unusable"), ProgramFolder(dir)));
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    // rfind from position 0 returning 0 is a prefix test.
    EXPECT_EQ(message.rfind("Videos cannot be played: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().why), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Modules, PlayerModuleUnusableTest,
    ::testing::Values(TUnusableModule{"Missing", [](const QString&) {},
                                      "clipwise-unusable.so is not installed"},
                      TUnusableModule{"NotASharedObject",
                                      [](const QString& folder) {
                                          // Only the file name is required in the message here,
                                          // while the missing case needs the whole "is not
                                          // installed" phrase.
                                          testsupport::WriteFile(
                                              (folder + "/clipwise-unusable.so").toStdString(),
                                              "not a shared object");
                                      },
                                      "clipwise-unusable.so"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
