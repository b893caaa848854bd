// Commands that tag: add-match and add-situation. Each reads IN ("-" for a new, empty
// document), makes its change, and writes OUT atomically; a failure writes nothing.

#include "Cli.h"
#include "DocumentEdit.h"
#include "KivDateTime.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "MediaFiles.h"
#include "ReelRenderer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <iostream>
#include <memory>

namespace cli {

namespace {

// Converts a Qt date and time to the document's day count through kivdatetime::Encode, passing 0
// for milliseconds, so any sub-second part of the time is dropped.
double DayCount(const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    return *kivdatetime::Encode(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), 0});
}

// --date, else the video's creation time when the file system keeps one, else now.
double MatchDate(const TArguments& arguments, const QString& video) {
    if (arguments.IsSet("date")) {
        const QString text = QString::fromStdString(arguments.Value("date"));
        // The formats are tried in order and the first one that parses wins, so a text with
        // seconds fails the first format and is taken by the second, and a date alone parses as
        // midnight of that day.
        for (const char* format : {"yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
            const QDateTime when = QDateTime::fromString(text, QLatin1String(format));
            if (when.isValid()) {
                return DayCount(when);
            }
        }
        // Only reached when no format parsed the text, so an invalid calendar value is rejected
        // the same way as a wrong layout.
        throw EUsageError("--date \"" + text.toStdString() + "\" is not \"yyyy-MM-dd HH:mm\"");
    }
    // birthTime is invalid when the file system records no creation time or the file cannot be
    // found, and the current time is then used instead.
    const QDateTime born = QFileInfo(video).birthTime();
    return DayCount(born.isValid() ? born : QDateTime::currentDateTime());
}

// "HH:mm:ss" with optional milliseconds, as seconds into the video.
double VideoPosition(const std::string& option, const std::string& text) {
    // Built once for every call; hours take any number of digits, while minutes and seconds must
    // be 00 to 59 and the fraction has one to three digits.
    static const QRegularExpression form(
        QStringLiteral("^(\\d+):([0-5]\\d):([0-5]\\d)(\\.\\d{1,3})?$"));
    const QRegularExpressionMatch match = form.match(QString::fromStdString(text));
    if (!match.hasMatch()) {
        throw std::runtime_error("--" + option + " \"" + text + "\" is not a time \"HH:mm:ss\"");
    }
    // The fraction group keeps its leading dot and is empty when absent, so it adds 0 then;
    // "01:02:03.5" gives 3600 + 120 + 3 + 0.5 = 3723.5 seconds.
    return match.captured(1).toDouble() * 3600 + match.captured(2).toDouble() * 60 +
           match.captured(3).toDouble() + match.captured(4).toDouble();
}

// Builds the match facts from the options shared with MatchFactsOf plus --result, adds the match
// to IN, writes OUT and prints the new match's Id on stdout.
int AddMatchCommand(const TArguments& arguments) {
    TMatchFacts facts = MatchFactsOf(arguments);
    facts.result = arguments.Value("result");
    std::unique_ptr<TMatchStatFile> document = ReadDocument(arguments.Positional()[0]);
    TEditSteps steps;
    const TMatch& match = AddMatch(steps, *document, facts);
    // OUT is only written after AddMatch has returned, so an exception thrown in any earlier step
    // leaves OUT untouched.
    document->SaveToFile(arguments.Positional()[1]);
    std::cout << match.Id() << "\n";
    return 0;
}

// Every option is checked and converted before IN is read, so a usage error stops the command
// without loading the document.
int AddSituationCommand(const TArguments& arguments) {
    const std::string matchId = arguments.Required("match");
    TSituationFacts facts;
    facts.type = arguments.Required("type");
    const std::string team = arguments.Required("team");
    // Only the exact lowercase words are accepted.
    if (team != "home" && team != "guest") {
        throw EUsageError("--team is \"home\" or \"guest\", not \"" + team + "\"");
    }
    facts.side = team == "home" ? TMatchSide::Home : TMatchSide::Guest;
    facts.from = VideoPosition("from", arguments.Required("from"));
    facts.to = VideoPosition("to", arguments.Required("to"));
    for (const std::string& answer : arguments.Values("answer")) {
        const std::size_t equals = answer.find('=');
        // Rejects an answer with no '=', with an empty question ('=' first) or an empty answer
        // ('=' last); the split is at the first '=', so "a=b=c" gives question "a" and answer
        // "b=c".
        if (equals == std::string::npos || equals == 0 || equals + 1 == answer.size()) {
            throw EUsageError("--answer \"" + answer + "\" is not QUESTION=ANSWER");
        }
        facts.answers.emplace_back(answer.substr(0, equals), answer.substr(equals + 1));
    }
    facts.note = arguments.Value("note");

    std::unique_ptr<TMatchStatFile> document = ReadDocument(arguments.Positional()[0]);
    // The match must already exist in IN; the Id given with --match is not created here.
    TMatch* match = FindMatch(*document, matchId);
    if (!match) {
        throw std::runtime_error("no match has the Id \"" + matchId + "\"");
    }
    // Stays empty when the match's video cannot be found or its length cannot be read, and
    // AddSituation is then given no video length.
    facts.videoLength = VideoLengthOf(*match, arguments);
    TEditSteps steps;
    const TSituation& situation = AddSituation(steps, *document, *match, facts);
    document->SaveToFile(arguments.Positional()[1]);
    std::cout << situation.Id() << "\n";
    return 0;
}

} // namespace

// Shared by the commands that describe a match; the creation-time fallback of MatchDate looks up
// the --video path as given, relative to the working directory.
TMatchFacts MatchFactsOf(const TArguments& arguments) {
    TMatchFacts facts;
    facts.videoFilename = arguments.Required("video");
    facts.home = arguments.Required("home");
    facts.guest = arguments.Required("guest");
    facts.name = arguments.Value("name");
    facts.dateTime = MatchDate(arguments, QString::fromStdString(facts.videoFilename));
    return facts;
}

// Looks the match's video up in the media folder taken from the options and converts the
// renderer's length to seconds, e.g. 90500 ms gives 90.5; any lookup that fails gives no length.
std::optional<double> VideoLengthOf(const TMatch& match, const TArguments& arguments) {
    if (const std::optional<QString> video = FindMediaFile(
            QString::fromStdString(match.VideoFilename()), MediaFolderOf(arguments))) {
        if (const std::optional<std::int64_t> ms = TReelRenderer::VideoLengthMs(*video)) {
            return static_cast<double>(*ms) / 1000;
        }
    }
    return std::nullopt;
}

// The IN and OUT argument descriptions are shared by both commands.
std::vector<TCommand> MatchCommands() {
    const TArgumentSpec in = {"IN", "the media index to read, or - for a new, empty one"};
    const TArgumentSpec out = {"OUT", "the media index to write (may be IN)"};
    return {
        {"add-match",
         "IN OUT --video FILE --home NAME --guest NAME [--name TEXT] [--date \"yyyy-MM-dd HH:mm\"] "
         "[--result TEXT]",
         "add a match of a video, and its teams to the catalogue; prints the match's Id",
         {in, out},
         {{"video", "FILE", "the match video (required)"},
          {"home", "NAME", "the home team (required)"},
          {"guest", "NAME", "the guest team (required)"},
          {"name", "TEXT", "the match's name (\"<home> - <guest>\")"},
          {"date", "\"yyyy-MM-dd HH:mm\"", "when the match was played (the video's creation time)"},
          {"result", "TEXT", "the result"}},
         AddMatchCommand},
        {"add-situation",
         "IN OUT --match ID --type TYPE --team home|guest --from HH:mm:ss[.zzz] "
         "--to HH:mm:ss[.zzz] [--answer QUESTION=ANSWER]... [--note TEXT] [--media-folder DIR]",
         "tag a situation in a match's video, adding what the catalogue lacks; prints its Id",
         {in, out},
         {{"match", "ID", "the Id of the match (required)"},
          {"type", "TYPE", "the situation type, shown as the clip type (required)"},
          {"team", "home|guest", "the team the situation concerns (required)"},
          {"from", "HH:mm:ss[.zzz]", "where the clip starts in the video; rounded down (required)"},
          {"to", "HH:mm:ss[.zzz]", "where the clip ends in the video; rounded up (required)"},
          {"answer", "QUESTION=ANSWER", "an answer to a question; repeat for more"},
          {"note", "TEXT", "the situation's note"},
          {"media-folder", "DIR", "where to look for the match video, to cut an end past it"}},
         AddSituationCommand},
    };
}

} // namespace cli
