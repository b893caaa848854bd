/*
 * Turns the bytes of a BORIS aggregated events table into a TCodeList. ReadBorisTable decodes the
 * text, takes the separator from the header line, finds the columns with FindColumns and passes
 * each non-blank row to ReadRow, which adds the row either to the instances or to the skipped
 * rows. While it reads, it records which observation each instance and each skipped row came from,
 * in two vectors kept as long as those lists. Once every row is read, the chosen observation is
 * kept and the rows of the others are removed.
 */
#include "BorisTable.h"

#include "CodeText.h"
#include "DelimitedText.h"
#include "XmlError.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

[[noreturn]] void NotATable(const std::string& why) {
    throw std::runtime_error("The file is not a BORIS aggregated events table: " + why + ".");
}

// The positions of the columns read; -1 for one the table lacks.
struct TColumns {
    int observation = -1;
    int subject = -1;
    int behavior = -1;
    int modifiers = -1;
    int type = -1;
    int start = -1;
    int stop = -1;
    int comment = -1;
};

// Header names are trimmed before they are matched. MatchName returns -1 both for a missing name
// and for one that several headers match only when letter case is ignored, so an ambiguous
// "Behavior" or "Start (s)" header also rejects the table.
TColumns FindColumns(const std::vector<std::string>& header) {
    std::vector<std::string> names;
    for (const std::string& name : header) {
        names.emplace_back(Trimmed(name));
    }
    TColumns columns;
    columns.observation = MatchName("Observation id", names);
    columns.subject = MatchName("Subject", names);
    columns.behavior = MatchName("Behavior", names);
    columns.modifiers = MatchName("Modifiers", names);
    columns.type = MatchName("Behavior type", names);
    columns.start = MatchName("Start (s)", names);
    columns.stop = MatchName("Stop (s)", names);
    columns.comment = MatchName("Comment start", names);
    if (columns.behavior < 0) {
        NotATable("it has no \"Behavior\" column");
    }
    if (columns.start < 0) {
        NotATable("it has no \"Start (s)\" column");
    }
    return columns;
}

// A column of -1, or a row shorter than the header, reads as empty instead of failing. The view
// points into fields, so it is valid only while that row is.
std::string_view Field(const std::vector<std::string>& fields, int column) {
    return column >= 0 && static_cast<std::size_t>(column) < fields.size()
               ? Trimmed(fields[static_cast<std::size_t>(column)])
               : std::string_view();
}

bool SameIgnoringCase(std::string_view text, const char* name) {
    return MatchName(text, {name}) == 0;
}

// "a|b" as "a", "b"; each trimmed, "None" and empty ones dropped.
void AddModifiers(std::string_view text, std::vector<TCodeLabel>& labels) {
    // Example: " a | None ||b" gives the labels "a" and "b". An empty text gives none, because its
    // one empty piece is dropped and no bar follows it.
    while (true) {
        const std::size_t bar = text.find('|');
        const std::string_view modifier = Trimmed(text.substr(0, bar));
        if (!modifier.empty() && modifier != "None") {
            labels.push_back({kBorisModifiersGroup, std::string(modifier)});
        }
        if (bar == std::string_view::npos) {
            return;
        }
        text.remove_prefix(bar + 1);
    }
}

std::string QuotedList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    return list;
}

// Reads one row into list, as an instance or as one skipped.
void ReadRow(const std::vector<std::string>& fields, const TColumns& columns, int number,
             double pointLength, TCodeList& list) {
    TCodeInstance instance;
    instance.id = std::to_string(number);
    instance.code = Field(fields, columns.behavior);
    std::optional<std::string> timeFault;
    // BORIS writes "NA" for a time it does not have.
    auto readTime = [&](int column, const char* what) {
        const std::string_view text = Field(fields, column);
        // ReadInstanceTime records a fault only when none is set yet, so when both times are bad
        // the start's fault is the one reported; an unreadable time reads as NaN.
        return ReadInstanceTime(text == "NA" ? std::string_view() : text, what, timeFault);
    };
    const double start = readTime(columns.start, "start");
    const std::string_view type = Field(fields, columns.type);
    const std::string_view stopText = Field(fields, columns.stop);
    // Without a type, a row is a point when its stop is missing or equal to its start. Because the
    // optionals from ParseSeconds are compared, "10" equals "10.0", and a stop and a start that
    // are both unreadable also count as equal.
    const bool point =
        type.empty() ? stopText.empty() || stopText == "NA" ||
                           ParseSeconds(stopText) == ParseSeconds(Field(fields, columns.start))
                     : SameIgnoringCase(type, "POINT");
    if (point) {
        // Example with pointLength 5: a start of 10 gives 7.5 to 12.5, and a start of 1 gives 0 to
        // 3.5, since only the start is clamped.
        instance.start = std::max(0.0, start - pointLength / 2);
        instance.end = start + pointLength / 2;
    } else {
        instance.start = start;
        instance.end = readTime(columns.stop, "stop");
    }
    const std::string_view subject = Field(fields, columns.subject);
    if (!subject.empty() && !SameIgnoringCase(subject, "No focal subject")) {
        instance.labels.push_back({kBorisSubjectGroup, std::string(subject)});
    }
    AddModifiers(Field(fields, columns.modifiers), instance.labels);
    instance.note = Field(fields, columns.comment);
    // WhyUnusable checks the code before the time fault, so a row without a behavior is reported
    // for that even when its times are bad too.
    if (std::optional<std::string> reason = WhyUnusable(instance, timeFault)) {
        list.skipped.push_back({std::move(instance.id), std::move(*reason)});
    } else {
        list.instances.push_back(std::move(instance));
    }
}

} // namespace

TCodeList ReadBorisTable(std::string_view bytes, const TBorisOptions& options) {
    // Written as !(x > 0) so that NaN fails as well; isfinite rejects infinity.
    if (!(options.pointLength > 0) || !std::isfinite(options.pointLength)) {
        throw std::runtime_error("The length of a point event must be a positive number of "
                                 "seconds, not " +
                                 FormatSeconds(options.pointLength) + ".");
    }
    xml::TTextBuffer text;
    try {
        text = DecodeCodeText(bytes);
    } catch (const xml::EXmlParseError& e) {
        NotATable(std::string("its text cannot be read (") + e.what() + ")");
    }
    const std::string_view table = text.View();
    // Only the header line decides: a tab anywhere in it makes the whole table tab-separated, and
    // otherwise commas are used.
    const std::string_view headerLine = table.substr(0, table.find_first_of("\r\n"));
    TDelimitedTextReader reader(table,
                                headerLine.find('\t') != std::string_view::npos ? '\t' : ',');
    std::vector<std::string> fields;
    if (!reader.Next(fields)) {
        NotATable("it is empty");
    }
    const TColumns columns = FindColumns(fields);

    // The rows of every observation are read; those of the others are dropped once the
    // observations are known.
    TCodeList list;
    list.format = TCodeFormat::Boris;
    std::vector<std::string> observations; // in table order
    std::vector<std::size_t> instanceObservation;
    std::vector<std::size_t> skippedObservation;
    // Numbering starts at 2 because the header is row 1. Blank rows still advance it, so each id
    // is the position of its record in the table.
    for (int number = 2; reader.Next(fields); ++number) {
        if (std::all_of(fields.begin(), fields.end(),
                        [](const std::string& field) { return Trimmed(field).empty(); })) {
            continue;
        }
        const std::string_view observation = Field(fields, columns.observation);
        std::size_t index = 0;
        // Observations are grouped by exact comparison, so ids that differ only in letter case
        // count as separate observations.
        while (index < observations.size() && observations[index] != observation) {
            ++index;
        }
        if (index == observations.size()) {
            observations.emplace_back(observation);
        }
        ReadRow(fields, columns, number, options.pointLength, list);
        // ReadRow appended to exactly one of the two lists, so exactly one of these resizes adds
        // an entry holding index, and the other changes nothing.
        instanceObservation.resize(list.instances.size(), index);
        skippedObservation.resize(list.skipped.size(), index);
    }

    if (options.observation.empty()) {
        if (observations.size() > 1) {
            throw EBorisObservation("The table holds several observations: " +
                                        QuotedList(observations) + ". Choose one of them.",
                                    observations);
        }
        return list;
    }
    // An exact match is tried first, then a match ignoring case; a request that several
    // observations match only ignoring case is treated as not found.
    const int chosen = MatchName(options.observation, observations);
    if (chosen < 0) {
        throw EBorisObservation(
            "The table has no observation \"" + options.observation + "\"; it holds " +
                (observations.empty() ? std::string("no events") : QuotedList(observations)) + ".",
            observations);
    }
    // Compacts items in place, keeping in their order the entries whose observation is the chosen
    // one; observationOf runs in parallel with items.
    auto keepChosen = [chosen](auto& items, const std::vector<std::size_t>& observationOf) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (observationOf[i] != static_cast<std::size_t>(chosen)) {
                continue;
            }
            if (kept != i) { // a vector moved onto itself would lose its elements
                items[kept] = std::move(items[i]);
            }
            ++kept;
        }
        items.resize(kept);
    };
    keepChosen(list.instances, instanceObservation);
    keepChosen(list.skipped, skippedObservation);
    return list;
}
