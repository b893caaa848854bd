// import-codes and export-codes on hand-made files in the shapes Sportscode and BORIS write:
// what comes in, what is skipped and why, what --strict refuses, and a round trip that gives
// back the same situations.

#include "CliRunner.h"
#include "TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

class CodeCommandsTest : public ::testing::Test {
protected:
    std::string Out(const std::string& name) const { return m_dir.File(name); }
    // A new match for the codes; its video is not there, so nothing is cut at its end.
    std::vector<std::string> NewMatch() const {
        return {"--new-match", "--video", Out("absent.mp4"), "--home",          "Lions",
                "--guest",     "Tigers",  "--date",          "2024-03-02 15:00"};
    }
    std::string Clips(const std::string& index) {
        const TCliRun run = RunCli({"clips", index, "--format", "csv", "--sort", "From"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
    TCliRun Import(const std::string& codes, const std::string& out,
                   std::vector<std::string> options) {
        std::vector<std::string> args = {"import-codes", "-", codes, out};
        args.insert(args.end(), options.begin(), options.end());
        return RunCli(args);
    }

    TTempDir m_dir;
};

TEST_F(CodeCommandsTest, ASportscodeEditListComesInWithTeamsAnswersAndNotesAndReportsWhatItSkips) {
    const TCliRun run =
        Import(DataPath("codes/sportscode-tolerant.xml"), Out("cup.vmi"), NewMatch());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Added 2 situations to match 5 (\"Lions - Tigers\"); skipped 5.\n");
    EXPECT_EQ(run.err.find("QCommandLineParser"), std::string::npos) << run.err;
    for (const char* skipped : {"skipped instance 3: ", "skipped instance 4: ",
                                "skipped instance 5: ", "skipped instance 6: "}) {
        EXPECT_NE(run.err.find(skipped), std::string::npos) << skipped << "\n" << run.err;
    }
    // A team label in other letter case names the home team; two values of one group are two
    // answers in file order; a flag answers "Labels"; times round outwards to whole seconds.
    const std::string clips = Clips(Out("cup.vmi"));
    EXPECT_NE(clips.find("Lions - Tigers,Lions,Tigers,00:00:12,00:00:21,Lions,Attack,"),
              std::string::npos)
        << clips;
    EXPECT_NE(clips.find("Left & Centre"), std::string::npos) << clips;
    EXPECT_NE(clips.find("Key moment"), std::string::npos) << clips;
    EXPECT_NE(clips.find("00:01:20,00:01:35,,Tackles & blocks,"), std::string::npos) << clips;
    const std::string saved = ReadFile(Out("cup.vmi"));
    EXPECT_NE(saved.find("<![CDATA[Fast break & finish]]>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("fense haute]]>"), std::string::npos) << saved;

    // --strict refuses the file whole and writes nothing.
    const TCliRun strict =
        Import(DataPath("codes/sportscode-tolerant.xml"), Out("strict.vmi"), [&] {
            std::vector<std::string> options = NewMatch();
            options.push_back("--strict");
            return options;
        }());
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_NE(strict.err.find("nothing was written"), std::string::npos) << strict.err;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Out("strict.vmi"))));
}

TEST_F(CodeCommandsTest, ABorisTableComesInWithSubjectsModifiersAndPointEvents) {
    const TCliRun run =
        Import(DataPath("codes/boris-aggregated.tsv"), Out("boris.vmi"), NewMatch());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Added 4 situations to match 5", 0), 0u) << run.out << run.err;
    EXPECT_NE(run.err.find("skipped row 5: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("skipped row 6: "), std::string::npos) << run.err;
    const std::string clips = Clips(Out("boris.vmi"));
    // The point event at 1 s is centred on its time but does not start before 0; the one at
    // 33.4 s runs from 30.9 s to 35.9 s, rounded outwards.
    EXPECT_NE(clips.find("00:00:00,00:00:04,,Timeout"), std::string::npos) << clips;
    EXPECT_NE(clips.find("00:00:30,00:00:36,Tigers,Shot"), std::string::npos) << clips;
    EXPECT_NE(clips.find("00:00:12,00:00:21,Lions,Attack,Left & Fast"), std::string::npos) << clips;

    // Two observations: the error names them; --observation picks one.
    const TCliRun two =
        Import(DataPath("codes/boris-two-observations.tsv"), Out("two.vmi"), NewMatch());
    EXPECT_EQ(two.exitCode, 1);
    EXPECT_NE(two.err.find("match-1"), std::string::npos) << two.err;
    EXPECT_NE(two.err.find("match-2"), std::string::npos) << two.err;
    std::vector<std::string> pick = NewMatch();
    pick.insert(pick.end(), {"--observation", "match-1"});
    const TCliRun one = Import(DataPath("codes/boris-two-observations.tsv"), Out("two.vmi"), pick);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out.rfind("Added 2 situations", 0), 0u) << one.out;
}

TEST_F(CodeCommandsTest, ExportedCodesComeBackAsTheSameSituations) {
    ASSERT_EQ(
        Import(DataPath("codes/sportscode-tolerant.xml"), Out("cup.vmi"), NewMatch()).exitCode, 0);
    const TCliRun exported = RunCli({"export-codes", Out("cup.vmi"), Out("codes.xml")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "Exported 2 instances.\n");
    const std::string xml = ReadFile(Out("codes.xml"));
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << xml;
    EXPECT_NE(xml.find("<group>Team</group>"), std::string::npos) << xml;

    // With an offset: a coding made on a copy of the video trimmed by 10 s.
    std::vector<std::string> options = NewMatch();
    const TCliRun back = Import(Out("codes.xml"), Out("back.vmi"), options);
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.out, "Added 2 situations to match 5 (\"Lions - Tigers\").\n");
    EXPECT_EQ(Clips(Out("back.vmi")), Clips(Out("cup.vmi")));
    const std::string original = ReadFile(Out("cup.vmi"));
    EXPECT_EQ(ReadFile(Out("back.vmi")), original);

    options.insert(options.end(), {"--offset", "10"});
    ASSERT_EQ(Import(Out("codes.xml"), Out("later.vmi"), options).exitCode, 0);
    EXPECT_NE(Clips(Out("later.vmi")).find("00:00:22,00:00:31,Lions,Attack"), std::string::npos);
}

} // namespace
