// clipwise-cli merge and check, run as a user would run them.

#include "CliRunner.h"
#include "TestSupport.h"
#include "VelUtils.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;
using testsupport::WriteFile;

namespace {

// Tests run merge and check through RunCli. merge is compared byte-for-byte with
// merge-expected.vmi, and a merge of a file into itself is compared with its target edited by
// hand. Failing merges must leave OUT uncreated. check is given a hand-built document, Faulty,
// whose report must name each problem once in a fixed order. Sound documents, including one with a
// match that has no video, must print nothing and exit 0. Faulty takes the first match's video
// path as an argument so that this match is sound wherever the temporary directory lies.
TEST(RepositoryCommands, MergeWritesWhatTheImportWould) {
    TTempDir dir;
    TCliRun run = RunCli(
        {"merge", DataPath("merge-target.vmi"), DataPath("merge-import.vmi"), dir.File("out.vmi")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A byte comparison, so line endings, indentation and attribute order all count.
    EXPECT_EQ(ReadFile(dir.File("out.vmi")), ReadFile(DataPath("merge-expected.vmi")));

    // Into itself: only a copy of the presentation, whose scene shows the existing situation.
    run = RunCli({"merge", DataPath("merge-target.vmi"), DataPath("merge-target.vmi"),
                  dir.File("self.vmi")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string target = ReadFile(DataPath("merge-target.vmi"));
    // The copy gets Ids 19 and 20, and its scene points at the existing situation 13 rather than
    // at a duplicate. The two-space indent and "\r\n" match the target's own layout.
    const std::string copy =
        "  <Presentation Id=\"19\" Rel=\"Presentations\" Description=\"Goals\">Best<Scene "
        "Id=\"20\" Rel=\"Scenes\" SituationId=\"13\">First goal</Scene></Presentation>\r\n";
    std::string expected = target;
    // 11 is the length of NextId="18". Moving it to 20 makes NextId equal to the highest Id now
    // used.
    expected.replace(expected.find("NextId=\"18\""), 11, "NextId=\"20\"");
    // The copy goes just before the closing root tag, after every existing child.
    expected.insert(expected.find("</MatchStatFile>"), copy);
    EXPECT_EQ(ReadFile(dir.File("self.vmi")), expected);
}

TEST(RepositoryCommands, MergeFailuresWriteNothing) {
    TTempDir dir;
    // Truncated XML, which cannot be loaded.
    WriteFile(dir.File("bad.vmi"), "<MatchStatFile><Match");
    struct TCase {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // Each message is matched as a substring, since a path or detail may follow it. Two arguments
    // instead of three is a usage error with exit 2.
    const std::vector<TCase> cases = {
        {{"merge", DataPath("merge-target.vmi"), dir.File("bad.vmi"), dir.File("out.vmi")},
         1,
         "clipwise-cli: Cannot load"},
        {{"merge", dir.File("absent.vmi"), DataPath("merge-import.vmi"), dir.File("out.vmi")},
         1,
         "clipwise-cli: Cannot read"},
        {{"merge", DataPath("merge-target.vmi"), dir.File("out.vmi")},
         2,
         "usage: clipwise-cli merge TARGET IMPORT OUT"},
    };
    for (const TCase& c : cases) {
        TCliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    // Checked once after all cases: no failure, whatever its kind, created OUT.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.File("out.vmi"))));
}

// Every kind of problem once, beside sound elements that must not be reported.
std::string Faulty(const std::string& videoAtItsPath) {
    // Faults, matched to the report. Id 6 is used by two situations; NextId 12 is below 44;
    // 31-02-2006 is no date. Situation 23 has the start "soon" and the team 4 of match 3.
    // Situation 24 has no TeamId, and the second Id 6 has TeamId 77. Match 30's video exists
    // nowhere. Scenes 42, 43 and 44 name, in turn, a missing Id, the Team 21 and nothing. Match 25
    // has an empty VideoFilename, and match 20's video exists only in the media folder. Neither of
    // these may be reported.
    return "<MatchStatFile NextId=\"12\"><ActorFile Id=\"1\" Rel=\"ActorFile\"/>"
           "<SituationFile Id=\"2\" Rel=\"SituationFile\"/>"
           "<Match Id=\"3\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" Name=\"Sound\" "
           "VideoFilename=\"" +
           videoAtItsPath +
           "\"><Team Id=\"4\" Rel=\"HomeTeam\">A</Team><Team Id=\"5\" Rel=\"GuestTeam\">B</Team>"
           "<Situation Id=\"6\" Rel=\"Situations\" TeamId=\"4\" StartingTime=\"05-08-2006 "
           "00:01:00\" EndingTime=\"05-08-2006 00:01:10\">Attack</Situation></Match>"
           "<Match Id=\"20\" Rel=\"Matches\" DateTime=\"31-02-2006\" Name=\"Faulty\" "
           "VideoFilename=\"D:\\Video\\in-media.avi\"><Team Id=\"21\" Rel=\"HomeTeam\">C</Team>"
           "<Team Id=\"22\" Rel=\"GuestTeam\">D</Team>"
           "<Situation Id=\"23\" Rel=\"Situations\" TeamId=\"4\" StartingTime=\"soon\" "
           "EndingTime=\"05-08-2006 00:01:10\">Attack</Situation>"
           "<Situation Id=\"24\" Rel=\"Situations\" StartingTime=\"05-08-2006 00:01:00\" "
           "EndingTime=\"05-08-2006 00:01:10\">Attack</Situation>"
           "<Situation Id=\"6\" Rel=\"Situations\" TeamId=\"77\" StartingTime=\"05-08-2006 "
           "00:01:00\" EndingTime=\"05-08-2006 00:01:10\">Attack</Situation></Match>"
           "<Match Id=\"25\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" Name=\"Untaped\" "
           "VideoFilename=\"\"><Team Id=\"26\" Rel=\"HomeTeam\">G</Team>"
           "<Team Id=\"27\" Rel=\"GuestTeam\">H</Team></Match>"
           "<Match Id=\"30\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" Name=\"Lost\" "
           "VideoFilename=\"D:\\Video\\lost.avi\"><Team Id=\"31\" Rel=\"HomeTeam\">E</Team>"
           "<Team Id=\"32\" Rel=\"GuestTeam\">F</Team></Match>"
           "<Presentation Id=\"40\" Rel=\"Presentations\">P"
           "<Scene Id=\"41\" Rel=\"Scenes\" SituationId=\"6\">fine</Scene>"
           "<Scene Id=\"42\" Rel=\"Scenes\" SituationId=\"99\">gone</Scene>"
           "<Scene Id=\"43\" Rel=\"Scenes\" SituationId=\"21\">team</Scene>"
           "<Scene Id=\"44\" Rel=\"Scenes\">none</Scene></Presentation></MatchStatFile>";
}

TEST(RepositoryCommands, CheckListsEveryProblemOnce) {
    TTempDir dir;
    // in-media.avi placed in the media folder lets match 20's D:\Video path go unreported, while
    // lost.avi is in neither place.
    QDir().mkpath(QString::fromStdString(dir.File("media")));
    WriteFile(dir.File("media/in-media.avi"), "video");
    WriteFile(dir.File("here.avi"), "video");
    WriteFile(dir.File("faulty.vmi"), Faulty(dir.File("here.avi")));

    TCliRun run = RunCli({"check", dir.File("faulty.vmi"), "--media-folder", dir.File("media")});
    // Exit 1 because at least one problem is reported.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string media = dir.File("media/");
    // The order is document-wide problems first, then each match with its situations in document
    // order, then presentation scenes. A scene without a SituationId is reported as naming
    // situation "".
    EXPECT_EQ(run.out,
              "Id \"6\" is used by 2 elements\n"
              "NextId \"12\" is below the highest Id 44\n"
              "Match \"20\" \"Faulty\": DateTime \"31-02-2006\" is not a date-time\n"
              "Situation \"23\" of match \"20\": StartingTime \"soon\" is not a date-time\n"
              "Situation \"23\" of match \"20\": TeamId \"4\" is not a team of its match\n"
              "Situation \"24\" of match \"20\": no TeamId\n"
              "Situation \"6\" of match \"20\": TeamId \"77\" is not a team of its match\n"
              "Match \"30\" \"Lost\": video \"D:\\Video\\lost.avi\" is found neither at its path "
              "nor in the media folder \"" +
                  media +
                  "\"\n"
                  "Scene \"42\" of presentation \"P\": situation \"99\" does not exist\n"
                  "Scene \"43\" of presentation \"P\": SituationId \"21\" names a Team, not a "
                  "situation\n"
                  "Scene \"44\" of presentation \"P\": situation \"\" does not exist\n");
}

TEST(RepositoryCommands, CheckOfASoundFileSaysNothing) {
    TTempDir dir;
    WriteFile(dir.File("lions.avi"), "video");
    // Without --media-folder the viewer's own media folder setting counts.
    RegistryPut("Software\\Velmora\\Clipwise\\Repository\\Options\\", "Media Folder",
                QString::fromStdString(dir.Path() + "/"));
    // merge-target.vmi names lions.avi, which exists only in the folder set through the registry,
    // so this passes only if that setting is read.
    TCliRun run = RunCli({"check", DataPath("merge-target.vmi")});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");

    // A match without a video is one the viewer plays nothing of, not a fault.
    std::string untaped = ReadFile(DataPath("merge-target.vmi"));
    // 25 is the length of VideoFilename="lions.avi".
    untaped.replace(untaped.find("VideoFilename=\"lions.avi\""), 25, "VideoFilename=\"\"");
    WriteFile(dir.File("untaped.vmi"), untaped);
    run = RunCli({"check", dir.File("untaped.vmi")});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");

    WriteFile(dir.File("bad.vmi"), "not xml");
    run = RunCli({"check", dir.File("bad.vmi")});
    // An unparsable file exits 1 with the load error on stderr and prints no report.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("clipwise-cli: Cannot load"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace
