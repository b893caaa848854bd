#include "MatchEdits.h"

#include "DocumentEdit.h"
#include "KivDateTime.h"
#include "MatchStatFile.h"

#include <cmath>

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
