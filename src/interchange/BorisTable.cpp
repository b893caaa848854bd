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

// One row read, with the observation it belongs to.
struct TRow {
    std::string observation;
    std::optional<TCodeInstance> instance;
    TSkippedInstance skipped;
};

TRow ReadRow(const std::vector<std::string>& fields, const TColumns& columns, int number,
             double pointLength) {
    TRow row;
    row.observation = Field(fields, columns.observation);
    TCodeInstance instance;
    instance.id = std::to_string(number);
    instance.code = Field(fields, columns.behavior);
    std::optional<std::string> timeFault;
    // BORIS writes "NA" for a time it does not have.
    auto readTime = [&](int column, const char* what) {
        const std::string_view text = Field(fields, column);
        return ReadInstanceTime(text == "NA" ? std::string_view() : text, what, timeFault);
    };
    const double start = readTime(columns.start, "start");
    const std::string_view type = Field(fields, columns.type);
    const std::string_view stopText = Field(fields, columns.stop);
    const bool point =
        type.empty() ? stopText.empty() || stopText == "NA" ||
                           ParseSeconds(stopText) == ParseSeconds(Field(fields, columns.start))
                     : SameIgnoringCase(type, "POINT");
    if (point) {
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
    std::optional<std::string> reason = WhyUnusable(instance, timeFault);
    if (reason) {
        row.skipped = {instance.id, std::move(*reason)};
    } else {
        row.instance = std::move(instance);
    }
    return row;
}

} // namespace

TCodeList ReadBorisTable(std::string_view bytes, const TBorisOptions& options) {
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
    const std::string_view headerLine = table.substr(0, table.find_first_of("\r\n"));
    TDelimitedTextReader reader(table,
                                headerLine.find('\t') != std::string_view::npos ? '\t' : ',');
    std::vector<std::string> fields;
    if (!reader.Next(fields)) {
        NotATable("it is empty");
    }
    const TColumns columns = FindColumns(fields);

    std::vector<TRow> rows;
    std::vector<std::string> observations; // in table order
    for (int number = 2; reader.Next(fields); ++number) {
        if (std::all_of(fields.begin(), fields.end(),
                        [](const std::string& field) { return Trimmed(field).empty(); })) {
            continue;
        }
        TRow row = ReadRow(fields, columns, number, options.pointLength);
        if (std::find(observations.begin(), observations.end(), row.observation) ==
            observations.end()) {
            observations.push_back(row.observation);
        }
        rows.push_back(std::move(row));
    }

    std::string chosen;
    if (!options.observation.empty()) {
        const int index = MatchName(options.observation, observations);
        if (index < 0) {
            throw EBorisObservation(
                "The table has no observation \"" + options.observation + "\"; it holds " +
                    (observations.empty() ? std::string("no events") : QuotedList(observations)) +
                    ".",
                observations);
        }
        chosen = observations[static_cast<std::size_t>(index)];
    } else if (observations.size() > 1) {
        throw EBorisObservation("The table holds several observations: " +
                                    QuotedList(observations) + ". Choose one of them.",
                                observations);
    }
    TCodeList list;
    for (TRow& row : rows) {
        if (!options.observation.empty() && row.observation != chosen) {
            continue;
        }
        if (row.instance) {
            list.instances.push_back(std::move(*row.instance));
        } else {
            list.skipped.push_back(std::move(row.skipped));
        }
    }
    return list;
}
