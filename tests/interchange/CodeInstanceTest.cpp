/*
 * Checks the free functions of the code-instance model: ParseSeconds and FormatSeconds as a pair
 * that must round-trip times in seconds, WhyUnusable as the wording of why an instance is
 * rejected, and MatchName and FindTeamLabel, which match text against a list of team names. Each
 * test is a table of cases, and each row streams its input into the failure message so that a
 * failing row names itself.
 */
#include "CodeInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Only a decimal number parses, with an optional sign and exponent and surrounding whitespace.
// Empty or blank text, clock notation, decimal commas, non-finite words and an overflowing 1e999
// all give nullopt.
TEST(CodeInstanceTest, ParseSecondsTakesDecimalsOnly) {
    struct TCase {
        const char* text;
        std::optional<double> expected;
    };
    const TCase cases[] = {
        {"12", 12.0},           {" 12.5\n", 12.5},       {"+3", 3.0},
        {"-1.25", -1.25},       {"1e2", 100.0},          {"", std::nullopt},
        {"  ", std::nullopt},   {"abc", std::nullopt},   {"1:30", std::nullopt},
        {"12,5", std::nullopt}, {"1.2.3", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt},  {"1e999", std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ParseSeconds(c.text), c.expected) << c.text;
    }
}

TEST(CodeInstanceTest, FormatSecondsReadsBackAsTheSameValue) {
    // EXPECT_EQ, not EXPECT_DOUBLE_EQ: the text must read back as the identical double, so 1.0 / 3
    // needs all its digits. The two checks below show that whole numbers are written without a
    // fraction and that no trailing zeros are written.
    for (double seconds : {0.0, 12.0, 12.5, 80.04, 1.0 / 3, 86399.999, 123456.789012}) {
        EXPECT_EQ(ParseSeconds(FormatSeconds(seconds)), seconds) << FormatSeconds(seconds);
    }
    EXPECT_EQ(FormatSeconds(12), "12");
    EXPECT_EQ(FormatSeconds(20.25), "20.25");
}

TEST(CodeInstanceTest, WhyUnusableNamesTheFault) {
    // Only the code and the times are set, so the other fields keep their defaults and cannot be
    // the reason given.
    auto instance = [](std::string code, double start, double end) {
        TCodeInstance i;
        i.code = std::move(code);
        i.start = start;
        i.end = end;
        return i;
    };
    EXPECT_EQ(WhyUnusable(instance("Attack", 1, 2)), std::nullopt);
    // A code of only whitespace counts as no code.
    EXPECT_EQ(WhyUnusable(instance(" ", 1, 2)), "it has no code");
    EXPECT_EQ(WhyUnusable(instance("Attack", 130, 120)),
              "it ends at 120 s, not after its start at 130 s");
    // Equal times are refused like reversed ones: the end must be strictly after the start.
    EXPECT_EQ(WhyUnusable(instance("Attack", 5, 5)), "it ends at 5 s, not after its start at 5 s");
    EXPECT_EQ(WhyUnusable(instance("Attack", std::nan(""), 5)), "its time is not a number");
    // An infinite time gets the same words as NaN.
    EXPECT_EQ(WhyUnusable(instance("Attack", 0, std::numeric_limits<double>::infinity())),
              "its time is not a number");
}

TEST(CodeInstanceTest, MatchNamePrefersTheExactNameThenTheOnlyOneIgnoringCase) {
    struct TCase {
        const char* text;
        std::vector<std::string> names;
        int expected;
    };
    // The result is an index into names, or -1. "Kälberg" gives 1 because only the name of the
    // same length matches when case is ignored. "straße" does not match "STRASSE", so a letter
    // that capitalises to two letters is not treated as equal. A case-only match counts only when
    // it is the single such name, unless an exact name exists.
    const TCase cases[] = {
        {"Lions", {"Lions", "Tigers"}, 0},
        {"tigers", {"Lions", "Tigers"}, 1},
        {"ÉCLAIR", {"Lions", "éclair"}, 1},  // letter case beyond ASCII
        {"\U00010400x", {"\U00010428X"}, 0}, // and beyond U+FFFF
        {"Kälberg", {"KÄLBERGS", "KÄLBERG"}, 1},
        {"straße", {"STRASSE"}, -1},
        {"Bears", {"Lions", "Tigers"}, -1},
        {"", {"Lions", "Tigers"}, -1},
        {"lions", {"Lions", "LIONS"}, -1}, // two differ only in case: neither
        {"LIONS", {"Lions", "LIONS"}, 1},  // unless one is exact
        {"Team", {}, -1},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MatchName(c.text, c.names), c.expected) << c.text;
    }
}

TEST(CodeInstanceTest, FindTeamLabelTakesTheFirstLabelOfTheGroupThatNamesATeam) {
    const std::vector<std::string> teams = {"Lions", "Tigers"};
    struct TCase {
        const char* name;
        std::vector<TCodeLabel> labels;
        std::optional<TTeamLabel> expected;
    };
    // The result pairs the index in labels with the index in teams. In "an unknown team first",
    // Bears is passed over and Lions is taken, giving label 1 and team 0. A flag, which has an
    // empty group, never matches, and neither does a team name under another group.
    const TCase cases[] = {
        {"exact", {{"Zone", "Left"}, {"Team", "Tigers"}}, TTeamLabel{1, 1}},
        {"group and name in other letter case", {{"TEAM", "lions"}}, TTeamLabel{0, 0}},
        {"an unknown team first", {{"Team", "Bears"}, {"Team", "Lions"}}, TTeamLabel{1, 0}},
        {"a team name in another group", {{"Opponent", "Lions"}}, std::nullopt},
        {"a flag naming a team", {{"", "Lions"}}, std::nullopt},
        {"no labels", {}, std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(FindTeamLabel(c.labels, "Team", teams), c.expected) << c.name;
    }
    // The group is a parameter, so any group name can carry the team.
    EXPECT_EQ(FindTeamLabel({{"Subject", "Tigers"}}, "Subject", teams), (TTeamLabel{0, 1}));
}

} // namespace
