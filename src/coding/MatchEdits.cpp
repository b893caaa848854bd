#include "MatchEdits.h"

#include "DocumentEdit.h"
#include "KivDateTime.h"
#include "MatchStatFile.h"
#include "Presentation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

namespace {

// New situations come in as one XML fragment, parsed into the match's element and bound as a
// loaded file is: far cheaper in time and memory than building them element by element.
// Texts are kept as they are (no line-break or white-space handling), with "&", "<" and ">"
// and, in attributes, '"' as the only references.
constexpr unsigned kFragmentParse =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata;
// Situations per fragment: the parser keeps a copy of each, so a few at a time hold little.
constexpr std::size_t kFragmentSituations = 2048;

// What the typed setters keep of a text: the part before a NUL.
std::string_view KeptText(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// A text written at a cursor into room made ahead, a situation at a time: a fragment is
// written a few bytes at a time, each of which std::string's appends would check for room.
class TFragmentText {
public:
    // Room for size more bytes.
    void Reserve(std::size_t size) {
        if (static_cast<std::size_t>(m_end - m_pos) >= size) {
            return;
        }
        const std::size_t used = Size();
        const std::size_t capacity = 2 * (used + size);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (used > 0) {
            std::memcpy(data.get(), m_data.get(), used);
        }
        m_data = std::move(data);
        m_pos = m_data.get() + used;
        m_end = m_data.get() + capacity;
    }
    void Put(std::string_view text) {
        std::memcpy(m_pos, text.data(), text.size());
        m_pos += text.size();
    }
    // "&", "<" and ">" and, in an attribute, '"' as references: at most 6 bytes for each.
    // Written up to a NUL, as far as the typed setters keep a text; answers whether the text
    // kept is empty.
    bool PutEscaped(std::string_view text, bool attribute) {
        for (const char c : text) {
            switch (c) {
            case '\0':
                return text.front() == '\0';
            case '&':
                Put("&amp;");
                break;
            case '<':
                Put("&lt;");
                break;
            case '>':
                Put("&gt;");
                break;
            case '"':
                if (attribute) {
                    Put("&quot;");
                    break;
                }
                [[fallthrough]];
            default:
                *m_pos++ = c;
                break;
            }
        }
        return text.empty();
    }
    void PutNumber(std::uint64_t number) { m_pos = std::to_chars(m_pos, m_end, number).ptr; }

    const char* Data() const { return m_data.get(); }
    std::size_t Size() const { return static_cast<std::size_t>(m_pos - m_data.get()); }
    void Clear() { m_pos = m_data.get(); }

private:
    std::unique_ptr<char[]> m_data;
    char* m_pos = nullptr;
    char* m_end = nullptr;
};

// The relations of a situation's questions and of a question's answers, as their collections
// load them.
constexpr std::string_view kQuestionsRelation = "Questions";
constexpr std::string_view kAnswerRelation = "Answer";
// What an element of the fragment needs beside its text: its tags, identifier and relation.
constexpr std::size_t kElementMarkup = 96;

// The situations' elements, numbered from the identifier next: each situation, then each of
// its questions followed by its answers, in the order in which adding them one by one through
// the typed classes numbers and writes them.
class TSituationFragment {
public:
    TSituationFragment(const TMatch& match, double day)
        : m_day(day), m_relation(match.Situations().Relation()) {
        m_teamIds[0] = match.HomeTeam() ? match.HomeTeam()->Id() : std::string();
        m_teamIds[1] = match.GuestTeam() ? match.GuestTeam()->Id() : std::string();
    }

    void Append(std::uint64_t& next, const TSituationFacts& facts, const TWholeSeconds& clip) {
        const std::string_view type = facts.type;
        const std::string_view note = KeptText(facts.note);
        // Every text at most six times its length once escaped; a note split over sections
        // at most five times. Beside that: the markup, two times and the note's tags.
        std::size_t room = 4 * kElementMarkup + 6 * type.size() + 6 * m_relation.size() +
                           6 * std::max(m_teamIds[0].size(), m_teamIds[1].size()) + 5 * note.size();
        for (const auto& [question, answer] : facts.answers) {
            room += 2 * kElementMarkup + 6 * question.size() + 6 * answer.size();
        }
        m_text.Reserve(room);

        PutStart(TSituation::kElementName, next++, m_relation);
        const int side = facts.side == TMatchSide::Home    ? 0
                         : facts.side == TMatchSide::Guest ? 1
                                                           : -1;
        // SetTeam writes no identifier that is empty.
        if (side >= 0 && !m_teamIds[side].empty()) {
            m_text.Put(" TeamId=\"");
            m_text.PutEscaped(m_teamIds[side], true);
            m_text.Put("\"");
        }
        m_text.Put(" StartingTime=\"");
        PutTime(clip.from);
        m_text.Put("\" EndingTime=\"");
        PutTime(clip.to);
        m_text.Put("\">");
        m_emptyTexts = m_text.PutEscaped(type, false) || m_emptyTexts;
        // Questions in the order of their first answer, each with its answers in order.
        m_questions.clear();
        for (const auto& answer : facts.answers) {
            if (std::find(m_questions.begin(), m_questions.end(), answer.first) ==
                m_questions.end()) {
                m_questions.push_back(answer.first);
            }
        }
        for (const std::string_view question : m_questions) {
            PutStart(TQuestion::kElementName, next++, kQuestionsRelation);
            m_text.Put(">");
            m_emptyTexts = m_text.PutEscaped(question, false) || m_emptyTexts;
            for (const auto& [asked, answer] : facts.answers) {
                if (asked != question) {
                    continue;
                }
                PutStart(TAnswer::kElementName, next++, kAnswerRelation);
                m_text.Put(">");
                m_emptyTexts = m_text.PutEscaped(answer, false) || m_emptyTexts;
                PutEnd(TAnswer::kElementName);
            }
            PutEnd(TQuestion::kElementName);
        }
        if (!facts.note.empty()) {
            PutNote(note);
        }
        PutEnd(TSituation::kElementName);
        m_expected.push_back(static_cast<int>(m_questions.size()));
    }

    const char* Data() const { return m_text.Data(); }
    std::size_t Size() const { return m_text.Size(); }
    // Whether a text of the fragment is empty: the typed setters keep an empty text node
    // where the fragment has none.
    bool EmptyTexts() const { return m_emptyTexts; }
    // The number of questions of each situation appended, in order.
    const std::vector<int>& ExpectedQuestions() const { return m_expected; }
    void Clear() {
        m_text.Clear();
        m_emptyTexts = false;
        m_expected.clear();
    }

private:
    // A start tag with the identifier and relation that new members get, left open.
    void PutStart(std::string_view name, std::uint64_t id, std::string_view relation) {
        m_text.Put("<");
        m_text.Put(name);
        m_text.Put(" Id=\"");
        m_text.PutNumber(id);
        m_text.Put("\" Rel=\"");
        m_text.PutEscaped(relation, true);
        m_text.Put("\"");
    }
    void PutEnd(std::string_view name) {
        m_text.Put("</");
        m_text.Put(name);
        m_text.Put(">");
    }
    // The note as one or more CDATA sections that read back as the text, split where the
    // writer splits it.
    void PutNote(std::string_view note) {
        m_text.Put("<Note><![CDATA[");
        std::size_t pos = 0;
        for (std::size_t end; (end = note.find("]]>", pos)) != std::string_view::npos;
             pos = end + 2) {
            m_text.Put(note.substr(pos, end + 2 - pos));
            m_text.Put("]]><![CDATA[");
        }
        m_text.Put(note.substr(pos));
        m_text.Put("]]></Note>");
    }
    // The date-time at seconds into the match's day, as SetDateTimeAttribute writes it. The
    // clips of a match share their seconds: each is formatted once.
    void PutTime(std::int64_t seconds) {
        const auto format = [&] {
            return kivdatetime::Format(m_day +
                                       static_cast<double>(seconds) / kivdatetime::kSecondsPerDay);
        };
        constexpr auto kCached = 2 * static_cast<std::int64_t>(kivdatetime::kSecondsPerDay);
        if (seconds < 0 || seconds >= kCached) {
            m_text.Put(format());
            return;
        }
        const auto at = static_cast<std::size_t>(seconds);
        if (at >= m_times.size()) {
            m_times.resize(at + 1);
        }
        if (m_times[at].empty()) {
            m_times[at] = format();
        }
        m_text.Put(m_times[at]);
    }

    double m_day;
    std::string_view m_relation;
    std::string m_teamIds[2];
    TFragmentText m_text;
    std::vector<std::string> m_times; // by seconds
    std::vector<std::string_view> m_questions;
    std::vector<int> m_expected;
    bool m_emptyTexts = false;
};

// An element's empty text as SetText leaves it: a text node of its own, first of all.
void KeepEmptyText(pugi::xml_node element) {
    if (!*xml::ElementText(element) && element.first_child().type() != pugi::node_pcdata) {
        element.prepend_child(pugi::node_pcdata);
    }
}

// Parses the fragment into the match's element and binds its situations as members. Throws
// when that goes wrong, with what was not bound taken out again; the members bound are the
// caller's to take back.
void LoadFragment(TMatch& match, const TSituationFragment& fragment) {
    TMatch_Situations& list = match.Situations();
    pugi::xml_node node = match.Node();
    const pugi::xml_node last = node.last_child();
    auto removeFrom = [&node](pugi::xml_node unbound) {
        while (unbound) {
            const pugi::xml_node next = unbound.next_sibling();
            node.remove_child(unbound);
            unbound = next;
        }
    };
    const pugi::xml_node firstNew = [&] {
        const pugi::xml_parse_result parsed = node.append_buffer(
            fragment.Data(), fragment.Size(), kFragmentParse, pugi::encoding_utf8);
        const pugi::xml_node added = last ? last.next_sibling() : node.first_child();
        if (!parsed) {
            removeFrom(added);
            throw std::runtime_error(std::string("The new situations cannot be made: ") +
                                     parsed.description() + ".");
        }
        return added;
    }();
    std::size_t index = 0;
    for (pugi::xml_node situation = firstNew; situation;
         situation = situation.next_sibling(), ++index) {
        if (fragment.EmptyTexts()) {
            KeepEmptyText(situation);
            for (pugi::xml_node question : situation.children(TQuestion::kElementName)) {
                KeepEmptyText(question);
                for (pugi::xml_node answer : question.children(TAnswer::kElementName)) {
                    KeepEmptyText(answer);
                }
            }
        }
        const pugi::xml_attribute id = situation.first_attribute();
        const TLoadedChild child{situation, id.next_attribute().value(), id.value()};
        // A fragment that the collections do not load whole is a fault of this code.
        if (index >= fragment.ExpectedQuestions().size() || !list.LoadChild(child)) {
            removeFrom(situation);
            throw std::logic_error("AddSituations: a new situation did not load as written.");
        }
        if (list.Items(list.Count() - 1)->Questions().Count() !=
            fragment.ExpectedQuestions()[index]) {
            removeFrom(situation.next_sibling());
            throw std::logic_error("AddSituations: a new situation did not load as written.");
        }
    }
}

} // namespace

std::vector<TSituation*> AddSituations(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                                       const std::vector<TSituationFacts>& situations) {
    // Everything that can fail is read before the first change.
    std::vector<TWholeSeconds> clips;
    clips.reserve(situations.size());
    for (const TSituationFacts& facts : situations) {
        CheckSituation(facts);
        clips.push_back(WholeSeconds(facts.from, facts.to, facts.videoLength));
    }
    for (const TSituationFacts& facts : situations) {
        TSituationDscr& type = CatalogueType(steps, document, facts.type);
        for (const auto& [question, answer] : facts.answers) {
            CatalogueAnswer(steps, CatalogueQuestion(steps, type, question), answer);
        }
    }
    // One step for all of them: an import of many codes is one edit, taken back at once.
    TMatch_Situations& list = match.Situations();
    const int first = list.Count();
    steps.AppendMembers(list, [&] {
        if (situations.empty()) {
            return;
        }
        // Identifiers are handed out as AllocateId hands them out, one after another.
        std::uint64_t next = 0;
        xml::ParseCanonicalNumber(document.GetAttribute("NextId"), next);
        ++next;
        TSituationFragment fragment(match,
                                    static_cast<double>(kivdatetime::DayNumber(match.DateTime())));
        for (std::size_t begin = 0; begin < situations.size(); begin += kFragmentSituations) {
            const std::size_t end = std::min(situations.size(), begin + kFragmentSituations);
            fragment.Clear();
            for (std::size_t i = begin; i < end; ++i) {
                fragment.Append(next, situations[i], clips[i]);
            }
            LoadFragment(match, fragment);
        }
        document.SetAttribute("NextId", std::to_string(next - 1));
    });
    std::vector<TSituation*> added;
    added.reserve(situations.size());
    for (int i = first; i < list.Count(); ++i) {
        added.push_back(list.Items(i));
    }
    return added;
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
