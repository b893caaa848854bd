/*
 * Checks the layer above the readers. RecogniseCodeFormat tells a Sportscode XML edit list from a
 * BORIS table by content, CodeFormatName and CodeFormatNamed turn formats into names and back, and
 * ReadCodesFile reads a file in the format found or forced. Reader errors come back prefixed with
 * Cannot import and the path, file errors with Cannot read, while an observation error keeps its
 * own type.
 */
#include "CodeFormat.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Only content counts: a comment and a document type before the file element still make an edit
// list, while another XML root, a media index, a table without a Behavior column and empty input
// give no format.
TEST(CodeFormatTest, RecognisesTheFormatFromTheContent) {
    struct TCase {
        std::string name;
        std::string bytes;
        std::optional<TCodeFormat> expected;
    };
    auto fixture = [](const char* name) {
        return testsupport::ReadFile(testsupport::DataPath(std::string("codes/") + name));
    };
    const TCase cases[] = {
        {"Sportscode fixture", fixture("sportscode-tolerant.xml"), TCodeFormat::Sportscode},
        {"BORIS TSV", fixture("boris-aggregated.tsv"), TCodeFormat::Boris},
        {"BORIS CSV", fixture("boris-aggregated.csv"), TCodeFormat::Boris},
        {"edit list after a comment and a document type",
         "\xEF\xBB\xBF<!-- made by hand --><!DOCTYPE file>\n<file/>", TCodeFormat::Sportscode},
        {"other XML", "<?xml version=\"1.0\"?><matches/>", std::nullopt},
        {"a media index", testsupport::ReadFile(testsupport::DataPath("roundtrip.vmi")),
         std::nullopt},
        {"another table", "Time,Event\n1,Kick\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(RecogniseCodeFormat(c.bytes), c.expected) << c.name;
    }
}

// Names come out in lower case and are looked up without regard to case; an unknown name gives no
// format.
TEST(CodeFormatTest, NamesFormatsBothWays) {
    EXPECT_STREQ(CodeFormatName(TCodeFormat::Sportscode), "sportscode");
    EXPECT_STREQ(CodeFormatName(TCodeFormat::Boris), "boris");
    EXPECT_EQ(CodeFormatNamed("BORIS"), TCodeFormat::Boris);
    EXPECT_EQ(CodeFormatNamed("sportscode"), TCodeFormat::Sportscode);
    EXPECT_EQ(CodeFormatNamed("csv"), std::nullopt);
}

TEST(CodeFormatTest, ReadsAFileInTheFormatFoundOrGiven) {
    const testsupport::TTempDir dir;
    // The .txt extension does not stop this being read as a BORIS table.
    const std::string tsv = dir.File("events.txt");
    testsupport::WriteFile(tsv, "Behavior\tStart (s)\tStop (s)\nKick\t1\t4\n");
    EXPECT_EQ(ReadCodesFile(tsv).instances.size(), 1u);

    const std::string xml = dir.File("codes.xml");
    testsupport::WriteFile(xml, "<file><ALL_INSTANCES><instance><code>Kick</code><start>1</start>"
                                "<end>4</end></instance></ALL_INSTANCES></file>");
    EXPECT_EQ(ReadCodesFile(xml).instances.size(), 1u);
    // Forced to the other format, it says what it found instead.
    EXPECT_EQ(testsupport::ErrorMessage([&] { ReadCodesFile(xml, TCodeFormat::Boris); }),
              "Cannot import \"" + xml +
                  "\": The file is not a BORIS aggregated events table: it has no \"Behavior\" "
                  "column.");

    // An edit list is parsed where it was read, changing those bytes: a fault is still placed
    // in the file as it stands. Text in another encoding still comes in.
    const std::string broken = dir.File("broken.xml");
    testsupport::WriteFile(broken, "<file>\r\n<ALL_INSTANCES>\r\n<instance><code>a &amp; b\r\n"
                                   "c\r\n\r\nd</code>\r\n</file>");
    EXPECT_EQ(testsupport::ErrorMessage([&] { ReadCodesFile(broken); }),
              "Cannot import \"" + broken +
                  "\": The file is not a Sportscode XML edit list: it is not readable XML "
                  "(Start-end tags mismatch at line 7, column 3).");
    // The declared ISO-8859-1 encoding is honoured, so the code comes back in UTF-8.
    const std::string latin1 = dir.File("latin1.xml");
    testsupport::WriteFile(latin1, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><file>"
                                   "<ALL_INSTANCES><instance><code>D\xE9"
                                   "fense</code><start>1</start>"
                                   "<end>4</end></instance></ALL_INSTANCES></file>");
    EXPECT_EQ(ReadCodesFile(latin1).instances.at(0).code, "D\xC3\xA9"
                                                          "fense");

    const std::string other = dir.File("notes.txt");
    testsupport::WriteFile(other, "just some notes\n");
    EXPECT_EQ(testsupport::ErrorMessage([&] { ReadCodesFile(other); }),
              "Cannot import \"" + other +
                  "\": The file is neither a Sportscode XML edit list nor a BORIS aggregated "
                  "events table.");
    const std::string missing = dir.File("missing.xml");
    EXPECT_EQ(testsupport::ErrorMessage([&] { ReadCodesFile(missing); }),
              "Cannot read \"" + missing + "\": No such file or directory.");
    // Reading a folder fails too; only the first 12 characters, Cannot read and a space, are
    // compared.
    EXPECT_EQ(testsupport::ErrorMessage([&] { ReadCodesFile(dir.Path()); }).substr(0, 12),
              "Cannot read ");
}

// Options given as the third argument reach the BORIS reader; without them the same file throws
// EBorisObservation itself, not a generic import message.
TEST(CodeFormatTest, ObservationChoiceReachesTheCallerWhole) {
    TBorisOptions options;
    options.observation = "match-2";
    const std::string path = testsupport::DataPath("codes/boris-two-observations.tsv");
    EXPECT_EQ(ReadCodesFile(path, std::nullopt, options).instances.size(), 1u);
    EXPECT_THROW(ReadCodesFile(path), EBorisObservation);
}

} // namespace
