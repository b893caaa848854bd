#pragma once
// The edits that tagging makes to a document: a match with its teams, a situation with its
// answers and note, and the catalogue entries that they name. Each goes through TEditSteps, so
// that the window can undo it as one command and the command line can take it back whole when
// a later step fails. The catalogues link by name: what a match or a situation names and the
// catalogue lacks is added to it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TAnswerDscr;
class TKivXmlElement;
class TKivXmlElements;
class TEditSteps;
class TMatch;
class TMatchStatFile;
class TPresentation;
class TQuestionDscr;
class TSituation;
class TSituationDscr;
class TTeamDscr;

struct TMatchFacts {
    std::string videoFilename;
    std::string home;
    std::string guest;
    std::string name; // empty: "<home> - <guest>"
    double dateTime = 0;
    std::string result;
};

// Which team of its match a situation concerns.
enum class TMatchSide { None, Home, Guest };

struct TSituationFacts {
    std::string type;
    TMatchSide side = TMatchSide::None;
    // Positions in the match video, in seconds.
    double from = 0;
    double to = 0;
    // Question and answer, in order; several answers of one question keep their order.
    std::vector<std::pair<std::string, std::string>> answers;
    std::string note;
    // The video's length in seconds when it is known: an end past it is cut there.
    std::optional<double> videoLength;
};

// A clip's stretch as the file keeps it: whole seconds, the start rounded down and the end up,
// so that the clip always holds what was tagged.
struct TWholeSeconds {
    std::int64_t from = 0;
    std::int64_t to = 0;
};

// Throws ETaggingError when the end is not after the start. A start before 0 becomes 0; an end
// past the video's end becomes its end.
TWholeSeconds WholeSeconds(double from, double to, std::optional<double> videoLength);

class ETaggingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The match, its home and guest teams, and each team name the catalogue lacks.
TMatch& AddMatch(TEditSteps& steps, TMatchStatFile& document, const TMatchFacts& facts);

// The situation at the end of its match's list, dated on the match's day, with its type,
// questions and answers added to the catalogue where missing. Throws ETaggingError (the
// document unchanged) when its times cannot make a clip.
TSituation& AddSituation(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                         const TSituationFacts& facts);

// Many situations of one match added as AddSituation adds one, as one step. Throws
// ETaggingError (the document unchanged) when any of them cannot be made.
std::vector<TSituation*> AddSituations(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                                       const std::vector<TSituationFacts>& situations);
// Throws the ETaggingError that adding the situation would throw.
void CheckSituation(const TSituationFacts& facts);

// Catalogue entries by exact name, added at the end when missing.
TTeamDscr& CatalogueTeam(TEditSteps& steps, TMatchStatFile& document, std::string_view name);
TSituationDscr& CatalogueType(TEditSteps& steps, TMatchStatFile& document, std::string_view type);
TQuestionDscr& CatalogueQuestion(TEditSteps& steps, TSituationDscr& type,
                                 std::string_view question);
TAnswerDscr& CatalogueAnswer(TEditSteps& steps, TQuestionDscr& question, std::string_view answer);

// The match of that identifier; none when no match has it.
TMatch* FindMatch(const TMatchStatFile& document, std::string_view id);

// The match's date, name, result, video and teams as the facts give them; team names the
// catalogue lacks are added to it. The match keeps its situations.
void EditMatch(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
               const TMatchFacts& facts);

// How many scenes, in every presentation, show one of the situations.
int CountScenesShowing(const TMatchStatFile& document, const std::vector<TSituation*>& situations);

// Removes the situations and the scenes that show them; a scene never outlives its situation.
void RemoveSituations(TEditSteps& steps, TMatchStatFile& document,
                      const std::vector<TSituation*>& situations);

// Removes the match with its situations and the scenes that show them.
void DeleteMatch(TEditSteps& steps, TMatchStatFile& document, TMatch& match);

// A situation's start and end as positions in its match's video, rounded and clamped as
// WholeSeconds does; throws ETaggingError, the situation unchanged, when they make no clip.
void SetSituationTimes(TEditSteps& steps, TSituation& situation, double from, double to,
                       std::optional<double> videoLength);
// Where the situation starts and ends in its match's video, in seconds.
double StartPosition(const TSituation& situation);
double EndPosition(const TSituation& situation);

// The situation's type, added to the catalogue when missing. Its answers stay.
void SetSituationType(TEditSteps& steps, TMatchStatFile& document, TSituation& situation,
                      std::string_view type);
// The team of its match on that side, or none.
void SetSituationSide(TEditSteps& steps, TSituation& situation, TMatchSide side);
TMatchSide SideOf(const TSituation& situation);
// Gives the answer to the question, or takes it back when the situation has it; a question
// left without answers goes too. The catalogue learns the answer when it lacks it.
void ToggleAnswer(TEditSteps& steps, TMatchStatFile& document, TSituation& situation,
                  std::string_view question, std::string_view answer);
bool HasAnswer(const TSituation& situation, std::string_view question, std::string_view answer);
void SetSituationNote(TEditSteps& steps, TSituation& situation, std::string_view note);

// The catalogue's entries (a situation type, a question of one, an answer of a question, a
// team) are linked by name: what uses one is every situation, question, answer or match team
// that carries its name.

// The list of the catalogue that holds the entry; throws ETaggingError for anything else.
TKivXmlElements& CatalogueListOf(TKivXmlElement& entry);
// How many situations (for a team: match teams) use the entry.
int CountCatalogueUses(const TMatchStatFile& document, const TKivXmlElement& entry);
// Renames the entry and every use in the same step. Throws ETaggingError, nothing changed, for
// an empty name or one that another entry of the same list has.
void RenameCatalogueEntry(TEditSteps& steps, TMatchStatFile& document, TKivXmlElement& entry,
                          std::string_view name);
// The entry goes to position to of its list, counted as if it had been taken out first.
void MoveCatalogueEntry(TEditSteps& steps, TKivXmlElement& entry, int to);
// Takes the entry out of the catalogue; what uses it stays as it is.
void RemoveCatalogueEntry(TEditSteps& steps, TKivXmlElement& entry);
