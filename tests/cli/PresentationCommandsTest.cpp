// clipwise-cli presentations and present, run as a user would run them, over query-basic.vmi:
// Best (scenes of situations 20 and 70), Review (20 and 100) and Empty.

#include "CliRunner.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

// Tests run the presentations and present commands through RunCli and judge them by exit code,
// stdout, stderr and the bytes of any file written. The listing is checked in its tab-separated
// and JSON forms. present is checked three ways: adding a new presentation into a separate OUT,
// appending in place with OUT equal to IN, and refusing bad input without creating OUT. kHeader is
// the tab-separated header that every expected listing begins with.
const std::string kHeader = "Name\tDescription\tScenes\tLength\n";

TEST(PresentationCommands, PresentationsListsNameDescriptionScenesAndLength) {
    // One row per presentation in document order; a presentation without a description shows an
    // empty second column.
    const TCliRun run = RunCli({"presentations", DataPath("query-basic.vmi")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              kHeader + "Best\t\t2\t00:00:22\nReview\t\t2\t00:00:31\nEmpty\t\t0\t00:00:00\n");

    const TCliRun json = RunCli({"presentations", DataPath("query-basic.vmi"), "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // rfind(prefix, 0) == 0 is a starts-with test, so only the header row and the first
    // presentation row are pinned. Every cell, the scene count included, is a JSON string.
    EXPECT_EQ(json.out.rfind("[[\"Name\",\"Description\",\"Scenes\",\"Length\"],[\"Best\",\"\","
                             "\"2\",\"00:00:22\"],",
                             0),
              0u)
        << json.out;

    // With "-" as the document the listing is the header alone, so that input holds no
    // presentations.
    EXPECT_EQ(RunCli({"presentations", "-"}).out, kHeader);
}

TEST(PresentationCommands, PresentAddsTheQueryInClipListOrderAndAppendExtends) {
    TTempDir dir;
    const std::string in = dir.File("in.vmi");
    // IN is a copy so that the later in-place append cannot alter the shared test data.
    QFile::copy(QString::fromStdString(DataPath("query-basic.vmi")), QString::fromStdString(in));

    TCliRun run = RunCli({"present", in, dir.File("out.vmi"), "--name", "Corners", "--description",
                          "Set pieces", "--select", "Clip Type=Corner"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "clipwise-cli: 2 clips added to \"Corners\"\n");
    // With a separate OUT, IN stays byte-for-byte as loaded.
    EXPECT_EQ(ReadFile(in), ReadFile(DataPath("query-basic.vmi")));
    const std::string out = ReadFile(dir.File("out.vmi"));
    // Pins the new presentation's Ids 201 to 203 in sequence, presentation first and then its
    // scenes. It also pins the scene text with the middle dot written as the character reference
    // &#183; and scene 30 before scene 70.
    EXPECT_NE(out.find("<Presentation Id=\"201\" Rel=\"Presentations\" Description=\"Set pieces\">"
                       "Corners<Scene Id=\"202\" Rel=\"Scenes\" SituationId=\"30\">Corner "
                       "&#183; Tigers</Scene><Scene Id=\"203\" Rel=\"Scenes\" "
                       "SituationId=\"70\">"),
              std::string::npos)
        << out;
    // The existing presentations are untouched and the new one is listed last.
    EXPECT_EQ(RunCli({"presentations", dir.File("out.vmi")}).out,
              kHeader + "Best\t\t2\t00:00:22\nReview\t\t2\t00:00:31\nEmpty\t\t0\t00:00:00\n"
                        "Corners\tSet pieces\t2\t00:00:41\n");

    // OUT may be IN; the order follows --sort (the list starts sorted by Date: latest first).
    run = RunCli({"present", in, in, "--name", "Empty", "--append", "--select", "Clip Type=Corner",
                  "--sort", "Date"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string appended = ReadFile(in);
    const std::size_t empty = appended.find(">Empty");
    ASSERT_NE(empty, std::string::npos);
    // The search starts at ">Empty" because Best also holds situation 70. Under --sort Date, 70
    // comes before 30 in Empty.
    EXPECT_LT(appended.find("SituationId=\"70\"", empty),
              appended.find("SituationId=\"30\"", empty));
    // Empty now has the same two clips and the same 41-second length as Corners.
    EXPECT_EQ(RunCli({"presentations", in}).out,
              kHeader + "Best\t\t2\t00:00:22\nReview\t\t2\t00:00:31\nEmpty\t\t2\t00:00:41\n");

    // A new document holds the new presentation alone.
    run = RunCli({"present", "-", dir.File("new.vmi"), "--name", "X"});
    // A new document has no clips, so the result is empty and the command fails with exit 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "clipwise-cli: The result holds no clips.\n");
}

TEST(PresentationCommands, PresentRefusesBadNamesAndEmptyResultsAndWritesNothing) {
    TTempDir dir;
    const std::string in = DataPath("query-basic.vmi");
    const std::string out = dir.File("out.vmi");
    struct TCase {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // Exit 1 means the document refused the request; exit 2 means a command-line misuse, such as a
    // --description with --append or a missing --name.
    const std::vector<TCase> cases = {
        {{"--name", ""}, 1, "clipwise-cli: A presentation needs a name.\n"},
        {{"--name", "Best"},
         1,
         "clipwise-cli: A presentation named \"Best\" exists already. Use --append.\n"},
        {{"--name", "Worst", "--append"}, 1, "clipwise-cli: No presentation \"Worst\".\n"},
        {{"--name", "None", "--select", "Clip Type=Corner", "--select", "Team=Lions"},
         1,
         "clipwise-cli: The result holds no clips.\n"},
        {{"--name", "Bad", "--select", "Clip Type=Throw-in"},
         1,
         "clipwise-cli: No value \"Throw-in\" of property \"Clip Type\".\n"},
        {{"--name", "Best", "--append", "--description", "x"},
         2,
         "clipwise-cli: --description names a new presentation; --append extends one\n"},
        {{}, 2, "clipwise-cli: option --name is required\n"},
    };
    // All cases share one OUT path, so a file left by one case would also fail every later case.
    for (const TCase& each : cases) {
        std::vector<std::string> args = {"present", in, out};
        args.insert(args.end(), each.args.begin(), each.args.end());
        const TCliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, each.exitCode) << each.err;
        // Only a prefix of stderr is compared, so text after the message, such as usage help, does
        // not matter.
        EXPECT_EQ(run.err.substr(0, each.err.size()), each.err);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out))) << each.err;
    }
}

} // namespace
