#pragma once
// What other programs' code files say about one coded stretch of video, in terms of none of
// them, so that each reader and writer meets the rest of the system in one shape.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One label of an instance. A label without a group is a flag.
struct TCodeLabel {
    std::string group; // empty for a flag
    std::string text;

    bool operator==(const TCodeLabel&) const = default;
};

// One coded instance as a file gives it. Times are seconds from the start of the video.
struct TCodeInstance {
    // The file's own identifier ("1", "P1" in Sportscode; the row number in a BORIS table),
    // kept only to name the instance in reports.
    std::string id;
    std::string code;
    double start = 0;
    double end = 0;
    std::vector<TCodeLabel> labels; // in file order
    std::string note;

    bool operator==(const TCodeInstance&) const = default;
};

// An instance a reader left out, and why.
struct TSkippedInstance {
    std::string id;
    std::string reason;

    bool operator==(const TSkippedInstance&) const = default;
};

enum class TCodeFormat { Sportscode, Boris };

// What a reader made of a file: the usable instances in file order and the ones it skipped.
// Whether a skipped instance is fatal is the caller's choice.
struct TCodeList {
    TCodeFormat format = TCodeFormat::Sportscode;
    std::vector<TCodeInstance> instances;
    std::vector<TSkippedInstance> skipped;
};

// Why an instance cannot become a situation (no code; a fault a reader found in its times,
// given as timeFault; a time that is not a finite number; an end not after its start), or
// nothing when it can. Readers and exporters share it.
std::optional<std::string> WhyUnusable(const TCodeInstance& instance,
                                       const std::optional<std::string>& timeFault = {});

// Reads the time of an instance called what ("start") from its text, empty for none. A text
// that gives no number answers NaN and leaves its fault ("it has no start time") in fault,
// unless an earlier one is there.
double ReadInstanceTime(std::string_view text, std::string_view what,
                        std::optional<std::string>& fault);

// A decimal number of seconds as code files write it ("12", "12.5", " 3.04 "): nothing for
// an empty text, a text with anything else in it, or an infinite or undefined value.
std::optional<double> ParseSeconds(std::string_view text);

// Seconds in the shortest decimal form that reads back as the same value ("12", "12.5").
std::string FormatSeconds(double seconds);

// The text without the white space around it.
std::string_view Trimmed(std::string_view text);

// Which of names the text names: the one equal to it, else the only one equal to it ignoring
// letter case; -1 for none, or when several differ from it only in letter case. Files made
// elsewhere spell team names and label groups their own way ("LIONS", "team").
int MatchName(std::string_view text, const std::vector<std::string>& names);

// A label that names a team, and the team it names.
struct TTeamLabel {
    std::size_t label = 0; // position among the labels
    int team = 0;          // position among the teams

    bool operator==(const TTeamLabel&) const = default;
};

// The first label whose group is teamGroup (ignoring letter case) and whose text names one of
// teams as MatchName finds it; nothing if no label does.
std::optional<TTeamLabel> FindTeamLabel(const std::vector<TCodeLabel>& labels,
                                        std::string_view teamGroup,
                                        const std::vector<std::string>& teams);
