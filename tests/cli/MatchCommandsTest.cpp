// add-match and add-situation from nothing, as a new user tags a match on the command line,
// and the mistakes that must leave every file as it was.

#include "CliRunner.h"
#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

class MatchCommandsTest : public ::testing::Test {
protected:
    // GStreamer, which measures the video, keeps memory until exit.
    static void SetUpTestSuite() {
        // The suppressions reach each clipwise-cli this suite starts, since children inherit the
        // environment.
        qputenv("LSAN_OPTIONS",
                "suppressions=" CLIPWISE_REEL_LSAN_SUPPRESSIONS ":print_suppressions=0");
    }
    std::string Out(const std::string& name) const { return m_dir.File(name); }

    // A new document with the match of the test video; answers the match's Id.
    std::string NewMatch() {
        // "-" as the input makes a new document, written to cup.vmi.
        const TCliRun run = RunCli({"add-match", "-", Out("cup.vmi"), "--video",
                                    DataPath("media/bits.mp4"), "--home", "Lions", "--guest",
                                    "Tigers", "--date", "2006-08-05 15:30", "--result", "2:1"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The first line of stdout; with no newline, find returns npos and the whole output is
        // taken.
        return run.out.substr(0, run.out.find('\n'));
    }

    TTempDir m_dir;
};

TEST_F(MatchCommandsTest, ANewMatchIsTaggedWithRoundedTimesAnswersAndANote) {
    const std::string match = NewMatch();
    EXPECT_EQ(match, "5");
    // The times round outwards to 1 s and 3 s, and two answers to one question are joined as "Goal
    // & Header" in the clips table.
    const TCliRun tag =
        RunCli({"add-situation", Out("cup.vmi"), Out("cup.vmi"), "--match", match, "--type",
                "Corner", "--team", "guest", "--from", "00:00:01.300", "--to", "00:00:02.200",
                "--answer", "Outcome=Goal", "--answer", "Outcome=Header", "--note", "Near post"});
    ASSERT_EQ(tag.exitCode, 0) << tag.err;
    EXPECT_EQ(tag.out, "12\n"); // after the catalogue's new type, question and answers
    // The 4 s video cuts an end past it.
    const TCliRun late =
        RunCli({"add-situation", Out("cup.vmi"), Out("cup.vmi"), "--match", match, "--type",
                "Attack", "--team", "home", "--from", "00:00:03", "--to", "00:00:09"});
    ASSERT_EQ(late.exitCode, 0) << late.err;

    const TCliRun clips = RunCli({"clips", Out("cup.vmi"), "--format", "csv", "--sort", "From"});
    ASSERT_EQ(clips.exitCode, 0) << clips.err;
    EXPECT_NE(
        clips.out.find("Lions - Tigers,Lions,Tigers,00:00:01,00:00:03,Tigers,Corner,Goal & Header"),
        std::string::npos)
        << clips.out;
    EXPECT_NE(clips.out.find("00:00:03,00:00:04,Lions,Attack,"), std::string::npos) << clips.out;
    const std::string saved = ReadFile(Out("cup.vmi"));
    // The date given as 2006-08-05 15:30 is saved as 05-08-2006 15:30:00, and the name is built
    // from home and guest.
    EXPECT_NE(saved.find("<Match Id=\"5\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" "
                         "Name=\"Lions - Tigers\" Result=\"2:1\""),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<TeamDscr Id=\"3\" Rel=\"Teams\">Lions</TeamDscr>"), std::string::npos);
    EXPECT_NE(saved.find("<Question Id=\"13\" Rel=\"Questions\">Outcome<Answer Id=\"14\" "
                         "Rel=\"Answer\">Goal</Answer><Answer Id=\"15\" Rel=\"Answer\">Header"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<Note><![CDATA[Near post]]></Note>"), std::string::npos);
}

TEST_F(MatchCommandsTest, MistakesExitWithAMessageAndWriteNothing) {
    const std::string match = NewMatch();
    // A snapshot to prove the nameless add-match, which names cup.vmi as its output, leaves it
    // byte for byte.
    const std::string before = ReadFile(Out("cup.vmi"));
    struct TCase {
        std::vector<std::string> options;
        int exitCode;
        std::string message;
    };
    // Exit 1 is for bad values and exit 2 for a malformed option; an end at 1.5 s before a start
    // at 3 s, or one equal to the start, is refused alike.
    const std::vector<TCase> cases = {
        {{"--match", "99", "--from", "00:00:01", "--to", "00:00:02"}, 1, "no match has the Id"},
        {{"--match", match, "--from", "00:00:02", "--to", "00:00:02"}, 1, "not after its start"},
        {{"--match", match, "--from", "00:00:03", "--to", "00:00:01.5"}, 1, "not after its start"},
        {{"--match", match, "--from", "1:5", "--to", "00:00:02"}, 1, "is not a time"},
        {{"--match", match, "--from", "00:00:01", "--to", "00:00:02", "--answer", "Goal"},
         2,
         "is not QUESTION=ANSWER"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args = {"add-situation", Out("cup.vmi"), Out("out.vmi"), "--type",
                                         "Corner",        "--team",       "home"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const TCliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Each case writes to out.vmi, which must never appear.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Out("out.vmi")))) << c.message;
    }
    // An empty guest name is refused with exit 1 before cup.vmi, named as both input and output,
    // is touched.
    const TCliRun nameless =
        RunCli({"add-match", Out("cup.vmi"), Out("cup.vmi"), "--video", "x.mp4", "--home", "Lions",
                "--guest", "", "--date", "2006-08-05"});
    EXPECT_EQ(nameless.exitCode, 1);
    EXPECT_NE(nameless.err.find("home and guest"), std::string::npos) << nameless.err;
    EXPECT_EQ(ReadFile(Out("cup.vmi")), before);
}

} // namespace
