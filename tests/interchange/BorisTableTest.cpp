/*
 * Checks ReadBorisTable, which turns the text of a BORIS aggregated events table into code
 * instances plus skipped rows with their reasons. Columns are found by name in tab- or
 * comma-separated text, and a point event becomes an interval of the chosen point length centred
 * on its time. A table holding several observations needs one named in the options. Text that is
 * not such a table raises an error whose message is checked word for word.
 */
#include "BorisTable.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Fixture(const std::string& name) {
    return testsupport::ReadFile(testsupport::DataPath("codes/" + name));
}

// Fields in the order of the TCodeInstance aggregate: id, code, start, end, labels, note.
TCodeInstance Instance(std::string id, std::string code, double start, double end,
                       std::vector<TCodeLabel> labels = {}, std::string note = {}) {
    return {std::move(id), std::move(code), start, end, std::move(labels), std::move(note)};
}

// The default point length is 5 s, so a shot at 33.4 s spans 30.9 to 35.9. The timeout's end of
// 3.5 means a time of 1 s, whose start of -1.5 is held at 0.
TEST(BorisTableTest, ReadsStateAndPointEventsAsBorisWritesThem) {
    const TCodeList list = ReadBorisTable(Fixture("boris-aggregated.tsv"));
    const std::vector<TCodeInstance> expected = {
        Instance("2", "Attack", 12.5, 20.25,
                 {{"Subject", "Lions"}, {"Modifiers", "Left"}, {"Modifiers", "Fast"}},
                 "Counter after turnover"),
        // POINT rows: stop written as the start, or "NA"; five seconds centred on the time.
        Instance("3", "Shot", 33.4 - 2.5, 33.4 + 2.5, {{"Subject", "Tigers"}}),
        Instance("4", "Timeout", 0, 3.5), // not before 0; no focal subject, no label
        Instance("7", "Foul", 58.5, 63.5, {{"Subject", "Tigers"}}, "Late tackle"),
    };
    EXPECT_EQ(list.instances, expected);
    // A skipped row keeps its id, with a reason giving the times read.
    const std::vector<TSkippedInstance> skipped = {
        {"5", "it ends at 38 s, not after its start at 40 s"},
        {"6", "it has no stop time"},
    };
    EXPECT_EQ(list.skipped, skipped);
}

// Embedded commas, doubled quotes and CRLF line ends are read as CSV quoting gives them.
TEST(BorisTableTest, ReadsCommaSeparatedQuotedFieldsWithCrLf) {
    const TCodeList list = ReadBorisTable(Fixture("boris-aggregated.csv"));
    const std::vector<TCodeInstance> expected = {
        Instance("2", "Attack", 12.5, 20.25,
                 {{"Subject", "Lions"}, {"Modifiers", "Left"}, {"Modifiers", "Fast"}},
                 "Counter, after \"turnover\""),
        Instance("3", "Shot", 33.4 - 2.5, 33.4 + 2.5, {{"Subject", "Tigers"}}),
    };
    EXPECT_EQ(list.instances, expected);
    EXPECT_TRUE(list.skipped.empty());
}

TEST(BorisTableTest, FindsColumnsByNameAndTellsPointsByTheirTimesWithoutATypeColumn) {
    // Another version's columns, in another order and letter case, with a blank line.
    const std::string table = "Stop (s)\tbehavior\tSubject\tStart (s)\tcomment start\n"
                              "3\tKick\tLions\t3\t\n"
                              "NA\tKick\tLions\t10\t\n"
                              "\tKick\tLions\t20\tno stop\n"
                              "\n"
                              "35\tRun\tLions\t30\t\n";
    TBorisOptions options;
    options.pointLength = 2;
    const TCodeList list = ReadBorisTable(table, options);
    const std::vector<TCodeInstance> expected = {
        Instance("2", "Kick", 2, 4, {{"Subject", "Lions"}}),
        Instance("3", "Kick", 9, 11, {{"Subject", "Lions"}}),
        Instance("4", "Kick", 19, 21, {{"Subject", "Lions"}}, "no stop"),
        Instance("6", "Run", 30, 35, {{"Subject", "Lions"}}),
    };
    EXPECT_EQ(list.instances, expected);
}

// The name is matched without regard to case, so MATCH-2 selects match-2. Ids stay those of the
// whole table, 2 and 4 for match-1, and an unknown name lists the names held.
TEST(BorisTableTest, SeveralObservationsNeedOneChosen) {
    const std::string table = Fixture("boris-two-observations.tsv");
    try {
        ReadBorisTable(table);
        ADD_FAILURE() << "several observations were read as one";
    } catch (const EBorisObservation& e) {
        EXPECT_STREQ(e.what(), "The table holds several observations: \"match-1\", \"match-2\". "
                               "Choose one of them.");
        EXPECT_EQ(e.Observations(), (std::vector<std::string>{"match-1", "match-2"}));
    }
    TBorisOptions options;
    options.observation = "MATCH-2";
    TCodeList list = ReadBorisTable(table, options);
    ASSERT_EQ(list.instances.size(), 1u);
    EXPECT_EQ(list.instances[0].id, "3");
    options.observation = "match-1";
    list = ReadBorisTable(table, options);
    const std::vector<TCodeInstance> expected = {
        Instance("2", "Attack", 12.5, 20.25, {{"Subject", "Lions"}}),
        Instance("4", "Shot", 67.5, 72.5, {{"Subject", "Lions"}}),
    };
    EXPECT_EQ(list.instances, expected);
    options.observation = "match-3";
    EXPECT_EQ(testsupport::ErrorMessage([&] { ReadBorisTable(table, options); }),
              "The table has no observation \"match-3\"; it holds \"match-1\", \"match-2\".");
}

// An XML edit list fails on the missing Behavior column; a point length of 0 or NaN gets its own
// message.
TEST(BorisTableTest, RefusesWhatIsNotSuchATable) {
    auto error = [](std::string_view bytes, double pointLength = 5) {
        TBorisOptions options;
        options.pointLength = pointLength;
        return testsupport::ErrorMessage([&] { ReadBorisTable(bytes, options); });
    };
    const std::string prefix = "The file is not a BORIS aggregated events table: ";
    EXPECT_EQ(error(""), prefix + "it is empty.");
    EXPECT_EQ(error("Subject,Start (s)\nLions,3\n"), prefix + "it has no \"Behavior\" column.");
    EXPECT_EQ(error("<file><ALL_INSTANCES/></file>"), prefix + "it has no \"Behavior\" column.");
    EXPECT_EQ(error("Behavior\tStop (s)\nKick\t3\n"), prefix + "it has no \"Start (s)\" column.");
    EXPECT_EQ(error("Behavior,Start (s)\n", 0),
              "The length of a point event must be a positive number of seconds, not 0.");
    EXPECT_EQ(error("Behavior,Start (s)\n", std::nan("")),
              "The length of a point event must be a positive number of seconds, not nan.");
}

} // namespace
