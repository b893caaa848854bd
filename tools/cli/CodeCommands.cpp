// Codes in and out: import-codes adds the instances of another program's code file to a match,
// export-codes writes the clips of a query as a Sportscode XML edit list.

#include "AtomicFile.h"
#include "BorisTable.h"
#include "Cli.h"
#include "CliQuery.h"
#include "CodeFormat.h"
#include "CodeTransfer.h"
#include "DocumentEdit.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "SportscodeXml.h"
#include "UntStatistics.h"

#include <iostream>
#include <memory>

namespace cli {
namespace {

// A number of seconds given as an option; throws EUsageError for anything else.
double SecondsOption(const TArguments& arguments, const std::string& option, double fallback) {
    // An absent option returns the fallback. A present but unparsable one throws rather than
    // falling back.
    if (!arguments.IsSet(option)) {
        return fallback;
    }
    const std::string text = arguments.Value(option);
    const std::optional<double> seconds = ParseSeconds(text);
    if (!seconds) {
        throw EUsageError("--" + option + " \"" + text + "\" is not a number of seconds");
    }
    return *seconds;
}

// Prints one stderr line per skipped instance, calling it a row for BORIS and an instance
// otherwise, e.g. "clipwise-cli: skipped row 7: <reason>".
void ReportSkipped(const std::vector<TSkippedInstance>& skipped, TCodeFormat format) {
    for (const TSkippedInstance& each : skipped) {
        std::cerr << "clipwise-cli: skipped "
                  << (format == TCodeFormat::Boris ? "row " : "instance ") << each.id << ": "
                  << each.reason << "\n";
    }
}

// Validates the options, reads the code file and IN, then finds or adds the match. It then imports
// the instances as edit steps, reports what reading and importing skipped, and saves to OUT unless
// --strict found skips. It exits 0 on success; errors are thrown.
int ImportCodesCommand(const TArguments& arguments) {
    const bool newMatch = arguments.IsSet("new-match");
    // Exactly one of the two is allowed. Both set and neither set compare equal, and both throw.
    if (newMatch == arguments.IsSet("match")) {
        throw EUsageError("give either --match ID or --new-match");
    }
    std::optional<TCodeFormat> format;
    // Without --format the format stays empty, and the code file's reader is left to recognise it.
    if (arguments.IsSet("format")) {
        format = CodeFormatNamed(arguments.Value("format"));
        if (!format) {
            throw EUsageError("--format is \"sportscode\" or \"boris\"");
        }
    }
    TBorisOptions boris;
    // The default point length comes from TBorisOptions. It is checked even when the file turns
    // out not to be BORIS, so --point-length 0 always fails.
    boris.pointLength = SecondsOption(arguments, "point-length", boris.pointLength);
    if (boris.pointLength <= 0) {
        throw EUsageError("--point-length must be more than 0 seconds");
    }
    // With no fallback, an absent --observation yields an empty string.
    boris.observation = arguments.Value("observation");
    const bool strict = arguments.IsSet("strict");

    // The positional arguments are IN, CODES, OUT in that order. The code file is read before IN
    // is loaded.
    TCodeList codes = ReadCodesFile(arguments.Positional()[1], format, boris);
    std::unique_ptr<TMatchStatFile> document = ReadDocument(arguments.Positional()[0]);
    TEditSteps steps;
    TMatch* match = nullptr;
    if (newMatch) {
        // A new match is added through the same edit steps that the import then extends.
        match = &AddMatch(steps, *document, MatchFactsOf(arguments));
    } else {
        match = FindMatch(*document, arguments.Required("match"));
        if (!match) {
            throw std::runtime_error("no match has the Id \"" + arguments.Value("match") + "\"");
        }
    }
    TCodeImportOptions options;
    // The default group follows the format actually read, not the --format option. A BORIS file
    // recognised from its content still defaults to kBorisSubjectGroup.
    options.teamGroup = arguments.Value(
        "team-group", codes.format == TCodeFormat::Boris ? kBorisSubjectGroup : kTeamGroup);
    options.offset = SecondsOption(arguments, "offset", 0);
    // The length may be empty when the video cannot be found or read; it is passed on as is.
    options.videoLength = VideoLengthOf(*match, arguments);
    // Only the instances are moved out; codes.skipped and codes.format are still read below.
    const TCodeImportReport report =
        ImportCodes(steps, *document, *match, std::move(codes.instances), options);

    ReportSkipped(codes.skipped, codes.format);
    ReportSkipped(report.skipped, codes.format);
    // Skips from reading and from importing add up: 2 unreadable rows and 1 unusable instance give
    // 3.
    const std::size_t skipped = codes.skipped.size() + report.skipped.size();
    // This check comes before SaveToFile, so with --strict OUT is not touched at all.
    if (strict && skipped > 0) {
        throw std::runtime_error(std::to_string(skipped) +
                                 " instances cannot be used (--strict); nothing was written");
    }
    document->SaveToFile(arguments.Positional()[2]);
    // E.g. "Added 1 situation to match 4 ("Home - Guest"); skipped 3."
    std::cout << "Added " << report.added << (report.added == 1 ? " situation" : " situations")
              << " to match " << match->Id() << " (\"" << match->Name() << "\")";
    if (skipped > 0) {
        std::cout << "; skipped " << skipped;
    }
    std::cout << ".\n";
    return 0;
}

// Builds the query, applies selections and then sorts, and collects the situations in sorted
// (clip-list) order. It converts them to code instances and writes the XML through an atomic file.
int ExportCodesCommand(const TArguments& arguments) {
    TQuery query(arguments.Positional()[0]);
    query.Select(arguments.Values("select"));
    query.SortBy(arguments.Values("sort"));
    const TSituationSet& set = query.Result().GetSituationSet();
    std::vector<const TSituation*> situations;
    // SortedCount gives the final count, so the vector never reallocates.
    situations.reserve(static_cast<std::size_t>(set.SortedCount()));
    for (int i = 0; i < set.SortedCount(); ++i) {
        situations.push_back(set.SortedItem(i));
    }
    const std::vector<TCodeInstance> instances =
        ExportCodes(situations, arguments.Value("team-group", kTeamGroup));
    TAtomicFile out(arguments.Positional()[1]);
    // Written in pieces as it is made: the whole text is never held at once.
    WriteSportscodeXml(instances, 256 * 1024, [&out](std::string_view piece) { out.Write(piece); });
    // Commit comes only after every piece is written. If writing throws, Commit is never reached.
    out.Commit();
    std::cout << "Exported " << instances.size()
              << (instances.size() == 1 ? " instance" : " instances") << ".\n";
    return 0;
}

} // namespace

// Each entry follows TCommand's field order: name, usage, summary, positional arguments, options,
// run function.
std::vector<TCommand> CodeCommands() {
    return {
        {"import-codes",
         "IN CODES OUT (--match ID | --new-match --video FILE --home NAME --guest NAME "
         "[--name TEXT] [--date \"yyyy-MM-dd HH:mm\"]) [--format sportscode|boris] "
         "[--team-group NAME] [--offset SECONDS] [--point-length SECONDS] [--observation ID] "
         "[--strict]",
         "add the codes of a Sportscode XML edit list or a BORIS events table to a match",
         {{"IN", "the media index to read, or - for a new, empty one"},
          {"CODES", "the code file: a Sportscode XML edit list or a BORIS aggregated events table"},
          {"OUT", "the media index to write (may be IN)"}},
         {{"match", "ID", "the Id of the match the codes belong to"},
          {"new-match", "", "add a new match for the codes (with --video, --home, --guest)"},
          {"video", "FILE", "the new match's video"},
          {"home", "NAME", "the new match's home team"},
          {"guest", "NAME", "the new match's guest team"},
          {"name", "TEXT", "the new match's name (\"<home> - <guest>\")"},
          {"date", "\"yyyy-MM-dd HH:mm\"", "the new match's date (the video's creation time)"},
          {"format", "sportscode|boris", "the code file's format (recognised from its content)"},
          {"team-group", "NAME",
           "the label group that names the team (\"Team\"; \"Subject\" for BORIS)"},
          {"offset", "SECONDS", "seconds added to every time (a coding of a trimmed video)"},
          {"point-length", "SECONDS", "the length given to a BORIS point event (5)"},
          {"observation", "ID", "the BORIS observation to read, when the table holds several"},
          {"media-folder", "DIR", "where to look for the match video, to cut an end past it"},
          {"strict", "", "exit 1 and write nothing if any instance cannot be used"}},
         ImportCodesCommand},
        {"export-codes",
         "IN OUT [--select PROPERTY=VALUE]... [--sort CAPTION]... [--team-group NAME]",
         "write the clips of a query as a Sportscode XML edit list, in clip-list order",
         {{"IN", "the media index to read"}, {"OUT", "the edit list to write"}},
         {{"select", "PROPERTY=VALUE", "toggle a value of the query; repeat for more"},
          {"sort", "CAPTION", "sort by a clip-list column, as a click on its header; repeat"},
          {"team-group", "NAME", "the label group that names the team (\"Team\")"}},
         ExportCodesCommand},
    };
}

} // namespace cli
