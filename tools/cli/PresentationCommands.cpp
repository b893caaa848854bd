// Commands over the presentations of a media index: list them, and build one from a query.
// A command that changes a document reads IN ("-" for a new one) and writes OUT atomically,
// and writes nothing when it fails.

#include "Cli.h"
#include "CliQuery.h"
#include "MatchStatFile.h"
#include "PresentationEdits.h"
#include "UntStatistics.h"

#include <QUndoStack>

#include <iostream>

namespace cli {
namespace {

// Lists the presentations of IN as rows; with "-" the document stays empty and only the header row
// is written.
int Presentations(const TArguments& arguments) {
    const TFormat format = FormatOf(arguments);
    TMatchStatFile document;
    if (arguments.Positional()[0] != "-") {
        document.LoadFromFile(arguments.Positional()[0]);
    }
    std::vector<TRow> rows = {{"Name", "Description", "Scenes", "Length"}};
    for (const TPresentation* presentation : document.Presentations()) {
        rows.push_back(
            {std::string(presentation->Text()), presentation->Description(),
             std::to_string(presentation->Scenes().Count()),
             TPresentationEdits::FormatLength(TPresentationEdits::TotalLengthMs(*presentation))
                 .toStdString()});
    }
    // The header row makes every column text, in JSON too.
    WriteRows(std::cout, format, rows);
    return 0;
}

// Runs the query over IN and either creates a presentation named by --name or, with --append,
// extends the one of that name with the query's clips in sorted order, then writes OUT.
int Present(const TArguments& arguments) {
    const QString name = QString::fromStdString(arguments.Required("name"));
    const bool append = arguments.IsSet("append");
    // Checked before IN is read, so the conflicting options fail without loading anything.
    if (append && arguments.IsSet("description")) {
        throw EUsageError("--description names a new presentation; --append extends one");
    }
    // The --select toggles are applied in the order given, then every --sort caption, as the help
    // text of the command describes.
    TQuery query(arguments.Positional()[0]);
    query.Select(arguments.Values("select"));
    query.SortBy(arguments.Values("sort"));
    TMatchStatFile& document = query.Document();
    // The edits are recorded on this local undo stack, which is dropped at the end; only
    // SaveToFile below keeps the changes.
    QUndoStack stack;
    TPresentationEdits edits(stack, document);

    TPresentation* target = edits.Find(name);
    if (append && !target) {
        throw std::runtime_error("No presentation \"" + name.toStdString() + "\".");
    }
    if (!append) {
        // For a new presentation a non-empty problem text rejects the name; when a presentation of
        // that name already exists the message also suggests --append.
        if (const QString problem = edits.NameProblem(name); !problem.isEmpty()) {
            throw std::runtime_error(problem.toStdString() + (target ? " Use --append." : ""));
        }
    }
    const TSituationSet& set = query.Result().GetSituationSet();
    // Refused before any presentation is created, so an empty result never writes a new, empty
    // presentation.
    if (set.SortedCount() == 0) {
        throw std::runtime_error("The result holds no clips.");
    }
    // The sorted items are copied in their sorted order, which becomes the order of the clips in
    // the presentation.
    std::vector<TSituation*> clips;
    clips.reserve(static_cast<std::size_t>(set.SortedCount()));
    for (int i = 0; i < set.SortedCount(); ++i) {
        clips.push_back(set.SortedItem(i));
    }
    if (!append) {
        // Created only after every check above has passed, so a rejected command leaves the
        // document without a half-made presentation.
        target =
            &edits.NewPresentation(name, QString::fromStdString(arguments.Value("description")));
    }
    const int added = edits.AddClips(*target, clips);
    document.SaveToFile(arguments.Positional()[1]);
    // The summary goes to stderr so that stdout stays free of it; a count of exactly 1 is written
    // as "clip".
    std::cerr << "clipwise-cli: " << added << (added == 1 ? " clip" : " clips") << " added to \""
              << name.toStdString() << "\"\n";
    return 0;
}

} // namespace

// The --select help text is the same one the query commands use.
std::vector<TCommand> PresentationCommands() {
    const TOptionSpec selectOption = {"select", "PROPERTY=VALUE",
                                      "toggle a value of a property, in order; values of one "
                                      "property combine with OR, properties with AND"};
    return {
        {"presentations",
         "IN [--format tsv|csv|json]",
         "list the presentations of a media index: name, description, number of scenes and "
         "total length",
         {{"IN", "the media index, or - for a new one"}},
         {{"format", "tsv|csv|json", "the output format (tsv)"}},
         Presentations},
        {"present",
         "IN OUT --name NAME [--description TEXT] [--select PROPERTY=VALUE]... "
         "[--sort CAPTION]... [--append]",
         "write IN with a new presentation holding the clips of a query in clip-list order, or "
         "with --append an existing one extended by them",
         {{"IN", "the media index, or - for a new one"},
          {"OUT", "the media index to write; it may be IN"}},
         {{"name", "NAME", "the presentation's name"},
          {"description", "TEXT", "the new presentation's description"},
          selectOption,
          {"sort", "CAPTION",
           "sort by the column with this caption, as a click on its header does; the same "
           "caption again reverses the order"},
          {"append", "", "extend the presentation of that name instead of creating one"}},
         Present},
    };
}

} // namespace cli
