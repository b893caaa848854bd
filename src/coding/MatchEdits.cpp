#include "MatchEdits.h"

#include "DocumentEdit.h"
#include "KivDateTime.h"
#include "MatchStatFile.h"
#include "Presentation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// The member of that text, or a new one appended with it.
template <class T>
T& Named(TEditSteps& steps, TKivXmlCollection<T>& collection, std::string_view text) {
    for (T* member : collection) {
        if (member->Text() == text) {
            return *member;
        }
    }
    return *steps.Append<T>(collection, 1, [text](T& added, int) { added.SetText(text); }).front();
}

} // namespace

TWholeSeconds WholeSeconds(double from, double to, std::optional<double> videoLength) {
    if (!std::isfinite(from) || !std::isfinite(to)) {
        throw ETaggingError("The clip's times are not numbers.");
    }
    TWholeSeconds clip;
    clip.from = static_cast<std::int64_t>(std::floor(std::max(from, 0.0)));
    double end = to;
    if (videoLength && *videoLength > 0) {
        if (from >= *videoLength) {
            throw ETaggingError("The clip starts after the end of its video.");
        }
        end = std::min(end, *videoLength);
    }
    clip.to = static_cast<std::int64_t>(std::ceil(end));
    if (!(to > from) || clip.to <= clip.from) {
        throw ETaggingError("The clip's end is not after its start.");
    }
    return clip;
}

TTeamDscr& CatalogueTeam(TEditSteps& steps, TMatchStatFile& document, std::string_view name) {
    return Named(steps, document.ActorFile()->Teams(), name);
}

TSituationDscr& CatalogueType(TEditSteps& steps, TMatchStatFile& document, std::string_view type) {
    return Named(steps, document.SituationFile()->Situations(), type);
}

TQuestionDscr& CatalogueQuestion(TEditSteps& steps, TSituationDscr& type,
                                 std::string_view question) {
    return Named(steps, type.Questions(), question);
}

TAnswerDscr& CatalogueAnswer(TEditSteps& steps, TQuestionDscr& question, std::string_view answer) {
    return Named(steps, question.Answers(), answer);
}

TMatch& AddMatch(TEditSteps& steps, TMatchStatFile& document, const TMatchFacts& facts) {
    if (facts.home.empty() || facts.guest.empty()) {
        throw ETaggingError("A match needs the names of its home and guest teams.");
    }
    CatalogueTeam(steps, document, facts.home);
    CatalogueTeam(steps, document, facts.guest);
    const std::string name = facts.name.empty() ? facts.home + " - " + facts.guest : facts.name;
    return *steps
                .Append<TMatch>(document.Matches(), 1,
                                [&](TMatch& match, int) {
                                    match.SetDateTime(facts.dateTime);
                                    match.SetName(name);
                                    match.SetResult(facts.result);
                                    match.SetVideoFilename(facts.videoFilename);
                                    match.HomeTeam()->SetText(facts.home);
                                    match.GuestTeam()->SetText(facts.guest);
                                })
                .front();
}

TSituation& AddSituation(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                         const TSituationFacts& facts) {
    return *AddSituations(steps, document, match, {facts}).front();
}

void CheckSituation(const TSituationFacts& facts) {
    if (facts.type.empty()) {
        throw ETaggingError("A situation needs a type.");
    }
    WholeSeconds(facts.from, facts.to, facts.videoLength);
}

std::vector<TSituation*> AddSituations(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                                       const std::vector<TSituationFacts>& situations) {
    // Everything that can fail is read before the first change.
    std::vector<TWholeSeconds> clips;
    clips.reserve(situations.size());
    for (const TSituationFacts& facts : situations) {
        CheckSituation(facts);
        clips.push_back(WholeSeconds(facts.from, facts.to, facts.videoLength));
    }
    const double day = static_cast<double>(kivdatetime::DayNumber(match.DateTime()));
    // Each situation's questions in the order of their first answer, each with its answers.
    using TQuestions = std::vector<std::pair<std::string, std::vector<std::string>>>;
    std::vector<TQuestions> questions(situations.size());
    for (std::size_t i = 0; i < situations.size(); ++i) {
        TSituationDscr& type = CatalogueType(steps, document, situations[i].type);
        for (const auto& [question, answer] : situations[i].answers) {
            CatalogueAnswer(steps, CatalogueQuestion(steps, type, question), answer);
            auto it = std::find_if(questions[i].begin(), questions[i].end(),
                                   [&](const auto& entry) { return entry.first == question; });
            if (it == questions[i].end()) {
                questions[i].push_back({question, {}});
                it = questions[i].end() - 1;
            }
            it->second.push_back(answer);
        }
    }
    // One step for all of them: an import of many codes is one edit, taken back at once.
    return steps.Append<TSituation>(
        match.Situations(), static_cast<int>(situations.size()), [&](TSituation& situation, int i) {
            const TSituationFacts& facts = situations[static_cast<std::size_t>(i)];
            const TWholeSeconds& clip = clips[static_cast<std::size_t>(i)];
            situation.SetText(facts.type);
            situation.SetTeam(facts.side == TMatchSide::Home    ? match.HomeTeam()
                              : facts.side == TMatchSide::Guest ? match.GuestTeam()
                                                                : nullptr);
            situation.SetStartingTime(day +
                                      static_cast<double>(clip.from) / kivdatetime::kSecondsPerDay);
            situation.SetEndingTime(day +
                                    static_cast<double>(clip.to) / kivdatetime::kSecondsPerDay);
            for (const auto& [text, answers] : questions[static_cast<std::size_t>(i)]) {
                TQuestion* question = situation.Questions().Add();
                question->SetText(text);
                for (const std::string& answer : answers) {
                    question->Answers().Add()->SetText(answer);
                }
            }
            if (!facts.note.empty()) {
                situation.SetNote(facts.note);
            }
        });
}

TMatch* FindMatch(const TMatchStatFile& document, std::string_view id) {
    for (TMatch* match : document.Matches()) {
        if (match->Id() == id) {
            return match;
        }
    }
    return nullptr;
}

namespace {

const TMatch& MatchOf(const TSituation& situation) {
    // A situation's owner is its match: the collection's owner element.
    const auto* match = dynamic_cast<const TMatch*>(situation.Owner());
    if (!match) {
        throw ETaggingError("The situation belongs to no match.");
    }
    return *match;
}

TMatch& MatchOf(TSituation& situation) {
    return const_cast<TMatch&>(MatchOf(static_cast<const TSituation&>(situation)));
}

double DayOf(const TSituation& situation) {
    return static_cast<double>(kivdatetime::DayNumber(MatchOf(situation).DateTime()));
}

// The "Note" child as it stood, copied, with the node it stood before, so that a note set
// can be taken back to the very bytes.
class TNoteStep final : public TEditStep {
public:
    explicit TNoteStep(TSituation& situation) : m_situation(situation) { Capture(m_before); }
    void Finish() { Capture(m_after); }
    void Undo() override { Restore(m_before); }
    void Redo() override { Restore(m_after); }
    void Describe(TDocumentChanges& changes) const override {
        changes.touched.push_back(&m_situation);
    }

private:
    struct TState {
        pugi::xml_document copy;
        pugi::xml_node next;
        bool present = false;
    };
    void Capture(TState& state) {
        const pugi::xml_node note = m_situation.Node().child("Note");
        state.present = bool(note);
        state.copy.reset();
        if (note) {
            state.copy.append_copy(note);
            state.next = note.next_sibling();
        }
    }
    void Restore(const TState& state) {
        pugi::xml_node node = m_situation.Node();
        node.remove_child("Note");
        if (state.present) {
            if (state.next && state.next.parent() == node) {
                node.insert_copy_before(state.copy.first_child(), state.next);
            } else {
                node.append_copy(state.copy.first_child());
            }
        }
        m_situation.GetDocument()->SetModified(true);
    }

    TSituation& m_situation;
    TState m_before;
    TState m_after;
};

int IndexIn(const TKivXmlElements& collection, const TKivXmlElement* element) {
    for (int i = 0; i < collection.Count(); ++i) {
        if (collection.Items(i) == element) {
            return i;
        }
    }
    throw ETaggingError("The element is no longer in the document.");
}

} // namespace

void EditMatch(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
               const TMatchFacts& facts) {
    if (facts.home.empty() || facts.guest.empty()) {
        throw ETaggingError("A match needs the names of its home and guest teams.");
    }
    CatalogueTeam(steps, document, facts.home);
    CatalogueTeam(steps, document, facts.guest);
    const std::string name = facts.name.empty() ? facts.home + " - " + facts.guest : facts.name;
    const double oldDay = static_cast<double>(kivdatetime::DayNumber(match.DateTime()));
    const double newDay = static_cast<double>(kivdatetime::DayNumber(facts.dateTime));
    steps.Change(match, [&] {
        match.SetDateTime(facts.dateTime);
        match.SetName(name);
        match.SetResult(facts.result);
        match.SetVideoFilename(facts.videoFilename);
    });
    if (match.HomeTeam()->Text() != facts.home) {
        steps.Change(*match.HomeTeam(), [&] { match.HomeTeam()->SetText(facts.home); });
    }
    if (match.GuestTeam()->Text() != facts.guest) {
        steps.Change(*match.GuestTeam(), [&] { match.GuestTeam()->SetText(facts.guest); });
    }
    // Situations are dated on their match's day: a new day moves them with it.
    if (newDay != oldDay) {
        for (TSituation* situation : match.Situations()) {
            steps.Change(*situation, [&] {
                situation->SetStartingTime(situation->StartingTime() - oldDay + newDay);
                situation->SetEndingTime(situation->EndingTime() - oldDay + newDay);
            });
        }
    }
}

int CountScenesShowing(const TMatchStatFile& document, const std::vector<TSituation*>& situations) {
    int count = 0;
    for (const TPresentation* presentation : document.Presentations()) {
        for (const TScene* scene : presentation->Scenes()) {
            const TSituation* shown = scene->Situation();
            if (shown &&
                std::find(situations.begin(), situations.end(), shown) != situations.end()) {
                ++count;
            }
        }
    }
    return count;
}

void RemoveSituations(TEditSteps& steps, TMatchStatFile& document,
                      const std::vector<TSituation*>& situations) {
    for (TPresentation* presentation : document.Presentations()) {
        TPresentation_Scenes& scenes = presentation->Scenes();
        for (int i = scenes.Count() - 1; i >= 0; --i) {
            const TSituation* shown = scenes.Items(i)->Situation();
            if (shown &&
                std::find(situations.begin(), situations.end(), shown) != situations.end()) {
                steps.Remove(scenes, i);
            }
        }
    }
    for (TSituation* situation : situations) {
        TMatch_Situations& list = MatchOf(*situation).Situations();
        steps.Remove(list, IndexIn(list, situation));
    }
}

void DeleteMatch(TEditSteps& steps, TMatchStatFile& document, TMatch& match) {
    std::vector<TSituation*> situations;
    for (TSituation* situation : match.Situations()) {
        situations.push_back(situation);
    }
    RemoveSituations(steps, document, situations);
    steps.Remove(document.Matches(), IndexIn(document.Matches(), &match));
}

namespace {

// Seconds since the start of the match's day, in whole milliseconds.
double PositionOf(const TSituation& situation, double time) {
    const double ms = std::round((time - DayOf(situation)) * kivdatetime::kMsPerDay);
    return ms / 1000;
}

} // namespace

double StartPosition(const TSituation& situation) {
    return PositionOf(situation, situation.StartingTime());
}

double EndPosition(const TSituation& situation) {
    return PositionOf(situation, situation.EndingTime());
}

void SetSituationTimes(TEditSteps& steps, TSituation& situation, double from, double to,
                       std::optional<double> videoLength) {
    const TWholeSeconds clip = WholeSeconds(from, to, videoLength);
    const double day = DayOf(situation);
    steps.Change(situation, [&] {
        situation.SetStartingTime(day +
                                  static_cast<double>(clip.from) / kivdatetime::kSecondsPerDay);
        situation.SetEndingTime(day + static_cast<double>(clip.to) / kivdatetime::kSecondsPerDay);
    });
}

void SetSituationType(TEditSteps& steps, TMatchStatFile& document, TSituation& situation,
                      std::string_view type) {
    if (type.empty()) {
        throw ETaggingError("A situation needs a type.");
    }
    CatalogueType(steps, document, type);
    steps.Change(situation, [&] { situation.SetText(type); });
}

TMatchSide SideOf(const TSituation& situation) {
    const TTeam* team = situation.Team();
    const TMatch& match = MatchOf(situation);
    return !team                       ? TMatchSide::None
           : team == match.HomeTeam()  ? TMatchSide::Home
           : team == match.GuestTeam() ? TMatchSide::Guest
                                       : TMatchSide::None;
}

void SetSituationSide(TEditSteps& steps, TSituation& situation, TMatchSide side) {
    TMatch& match = MatchOf(situation);
    TTeam* team = side == TMatchSide::Home    ? match.HomeTeam()
                  : side == TMatchSide::Guest ? match.GuestTeam()
                                              : nullptr;
    steps.Change(situation, [&] { situation.SetTeam(team); });
}

bool HasAnswer(const TSituation& situation, std::string_view question, std::string_view answer) {
    for (const TQuestion* asked : situation.Questions()) {
        if (asked->Text() == question) {
            for (const TAnswer* given : asked->Answers()) {
                if (given->Text() == answer) {
                    return true;
                }
            }
        }
    }
    return false;
}

void ToggleAnswer(TEditSteps& steps, TMatchStatFile& document, TSituation& situation,
                  std::string_view question, std::string_view answer) {
    if (question.empty() || answer.empty()) {
        throw ETaggingError("An answer needs its question and its text.");
    }
    TSituation_Questions& questions = situation.Questions();
    for (int q = 0; q < questions.Count(); ++q) {
        TQuestion& asked = *questions.Items(q);
        if (asked.Text() != question) {
            continue;
        }
        TQuestion_Answers& answers = asked.Answers();
        for (int a = 0; a < answers.Count(); ++a) {
            if (answers.Items(a)->Text() == answer) {
                if (answers.Count() == 1) {
                    steps.Remove(questions, q);
                } else {
                    steps.Remove(answers, a);
                }
                return;
            }
        }
    }
    TSituationDscr& type = CatalogueType(steps, document, situation.Text());
    CatalogueAnswer(steps, CatalogueQuestion(steps, type, question), answer);
    for (TQuestion* asked : questions) {
        if (asked->Text() == question) {
            steps.Append<TAnswer>(asked->Answers(), 1,
                                  [&](TAnswer& added, int) { added.SetText(answer); });
            return;
        }
    }
    steps.Append<TQuestion>(questions, 1, [&](TQuestion& added, int) {
        added.SetText(question);
        added.Answers().Add()->SetText(answer);
    });
}

void SetSituationNote(TEditSteps& steps, TSituation& situation, std::string_view note) {
    if (situation.Note() == note) {
        return;
    }
    auto step = std::make_unique<TNoteStep>(situation);
    if (note.empty()) {
        situation.Node().remove_child("Note");
        situation.GetDocument()->SetModified(true);
    } else {
        situation.SetNote(note);
    }
    step->Finish();
    steps.Done(std::move(step));
}

namespace {

// Each use of a catalogue entry: the element that carries its name.
void VisitUses(const TMatchStatFile& document, const TKivXmlElement& entry,
               const std::function<void(TKivXmlElement&)>& visit) {
    const std::string name(entry.Text());
    if (dynamic_cast<const TTeamDscr*>(&entry)) {
        for (TMatch* match : document.Matches()) {
            for (TTeam* team : {match->HomeTeam(), match->GuestTeam()}) {
                if (team && team->Text() == name) {
                    visit(*team);
                }
            }
        }
        return;
    }
    // A situation type, or a question or answer of one: the type's name comes first.
    const TKivXmlElement* type = &entry;
    const TKivXmlElement* question = nullptr;
    if (dynamic_cast<const TAnswerDscr*>(&entry)) {
        question = entry.Owner();
        type = question->Owner();
    } else if (dynamic_cast<const TQuestionDscr*>(&entry)) {
        question = &entry;
        type = entry.Owner();
    } else if (!dynamic_cast<const TSituationDscr*>(&entry)) {
        throw ETaggingError("That is not an entry of the catalogue.");
    }
    for (TMatch* match : document.Matches()) {
        for (TSituation* situation : match->Situations()) {
            if (situation->Text() != type->Text()) {
                continue;
            }
            if (!question) {
                visit(*situation);
                continue;
            }
            for (TQuestion* asked : situation->Questions()) {
                if (asked->Text() != question->Text()) {
                    continue;
                }
                if (question == &entry) {
                    visit(*asked);
                    continue;
                }
                for (TAnswer* answer : asked->Answers()) {
                    if (answer->Text() == name) {
                        visit(*answer);
                    }
                }
            }
        }
    }
}

} // namespace

TKivXmlElements& CatalogueListOf(TKivXmlElement& entry) {
    if (auto* team = dynamic_cast<TTeamDscr*>(&entry)) {
        return static_cast<TActorFile*>(team->Owner())->Teams();
    }
    if (auto* type = dynamic_cast<TSituationDscr*>(&entry)) {
        return static_cast<TSituationFile*>(type->Owner())->Situations();
    }
    if (auto* question = dynamic_cast<TQuestionDscr*>(&entry)) {
        return static_cast<TSituationDscr*>(question->Owner())->Questions();
    }
    if (auto* answer = dynamic_cast<TAnswerDscr*>(&entry)) {
        return static_cast<TQuestionDscr*>(answer->Owner())->Answers();
    }
    throw ETaggingError("That is not an entry of the catalogue.");
}

int CountCatalogueUses(const TMatchStatFile& document, const TKivXmlElement& entry) {
    int count = 0;
    VisitUses(document, entry, [&](TKivXmlElement&) { ++count; });
    return count;
}

void RenameCatalogueEntry(TEditSteps& steps, TMatchStatFile& document, TKivXmlElement& entry,
                          std::string_view name) {
    if (name.empty()) {
        throw ETaggingError("A catalogue entry needs a name.");
    }
    if (entry.Text() == name) {
        return;
    }
    const TKivXmlElements& list = CatalogueListOf(entry);
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Items(i) != &entry && list.Items(i)->Text() == name) {
            throw ETaggingError("The catalogue already has \"" + std::string(name) + "\" there.");
        }
    }
    // The uses are found by the old name, so they are gathered before anything changes.
    std::vector<TKivXmlElement*> uses;
    VisitUses(document, entry, [&](TKivXmlElement& use) { uses.push_back(&use); });
    for (TKivXmlElement* use : uses) {
        steps.Change(*use, [&] { use->SetText(name); });
    }
    steps.Change(entry, [&] { entry.SetText(name); });
}

void MoveCatalogueEntry(TEditSteps& steps, TKivXmlElement& entry, int to) {
    TKivXmlElements& list = CatalogueListOf(entry);
    const int from = IndexIn(list, &entry);
    if (to < 0 || to >= list.Count()) {
        throw ETaggingError("The entry cannot move there.");
    }
    if (to != from) {
        steps.Move(list, from, to);
    }
}

void RemoveCatalogueEntry(TEditSteps& steps, TKivXmlElement& entry) {
    TKivXmlElements& list = CatalogueListOf(entry);
    steps.Remove(list, IndexIn(list, &entry));
}
