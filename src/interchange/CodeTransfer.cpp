/*
 * Turns code instances into situations of one match and situations back into instances. Both
 * ImportCodes overloads forward to the Import template, which builds one TSituationFacts per
 * instance, checks each with CheckSituation and records the ones that fail in the report. It then
 * adds every usable one in a single AddSituations call. ExportCodes walks the situations in order
 * and writes their times as seconds. It adds a match label only when the situations have more than
 * one owner.
 */
#include "CodeTransfer.h"

#include "KivDateTime.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"

#include <algorithm>
#include <type_traits>

namespace {

// Instances taken as they are (a const vector: their texts copied) or for good (moved).
template <class TInstances>
TCodeImportReport Import(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                         TInstances& instances, const TCodeImportOptions& options) {
    // The rvalue overload passes a non-const vector, so kTake is true and texts are moved out; the
    // const overload copies them.
    constexpr bool kTake = !std::is_const_v<TInstances>;
    auto take = [](auto& text) -> std::string {
        if constexpr (kTake) {
            return std::move(text);
        } else {
            return text;
        }
    };
    // The home team is position 0 and the guest team position 1, which is the order the side
    // choice below relies on.
    const std::vector<std::string> teams = {std::string(match.HomeTeam()->Text()),
                                            std::string(match.GuestTeam()->Text())};
    TCodeImportReport report;
    std::vector<TSituationFacts> usable;
    usable.reserve(instances.size());
    for (auto& instance : instances) {
        TSituationFacts facts;
        // The offset shifts both ends alike: a start of 12 with an offset of 3.5 gives 15.5.
        facts.from = instance.start + options.offset;
        facts.to = instance.end + options.offset;
        facts.videoLength = options.videoLength;
        const std::optional<TTeamLabel> team =
            FindTeamLabel(instance.labels, options.teamGroup, teams);
        if (team) {
            facts.side = team->team == 0 ? TMatchSide::Home : TMatchSide::Guest;
        }
        facts.answers.reserve(instance.labels.size());
        for (std::size_t i = 0; i < instance.labels.size(); ++i) {
            auto& label = instance.labels[i];
            // The team label already became the side, and a label with empty text gives no answer.
            if ((team && i == team->label) || label.text.empty()) {
                continue;
            }
            // A label without a group becomes an answer of kLabelsQuestion, so an export writes it
            // back as a flag.
            facts.answers.emplace_back(label.group.empty() ? std::string(kLabelsQuestion)
                                                           : take(label.group),
                                       take(label.text));
        }
        facts.type = take(instance.code);
        facts.note = take(instance.note);
        if constexpr (kTake) {
            // Its room goes to the next instance's answers, instead of leaving holes among them.
            std::vector<TCodeLabel>().swap(instance.labels);
        }
        // An instance that CheckSituation rejects is reported with its own id and message, and the
        // loop goes on with the rest.
        try {
            CheckSituation(facts);
            usable.push_back(std::move(facts));
        } catch (const ETaggingError& e) {
            report.skipped.push_back({instance.id, e.what()});
        }
    }
    if constexpr (kTake) {
        // What is left of them is not needed while the situations are made.
        TInstances().swap(instances);
    }
    // Situations are added only after every instance is checked, and added counts what
    // AddSituations returns.
    report.added = static_cast<int>(AddSituations(steps, document, match, usable).size());
    return report;
}

} // namespace

TCodeImportReport ImportCodes(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                              const std::vector<TCodeInstance>& instances,
                              const TCodeImportOptions& options) {
    return Import(steps, document, match, instances, options);
}

TCodeImportReport ImportCodes(TEditSteps& steps, TMatchStatFile& document, TMatch& match,
                              std::vector<TCodeInstance>&& instances,
                              const TCodeImportOptions& options) {
    return Import(steps, document, match, instances, options);
}

std::vector<TCodeInstance> ExportCodes(const std::vector<const TSituation*>& situations,
                                       const std::string& teamGroup) {
    // A Sportscode timeline has one movie: clips of several matches say which is theirs.
    const bool nameMatches = std::any_of(situations.begin(), situations.end(), [&](auto* each) {
        // front() is reached only when the list has an element, so an empty list gives false.
        return each->Owner() != situations.front()->Owner();
    });
    auto seconds = [](double time) {
        // The milliseconds become seconds: 12500 gives 12.5.
        return static_cast<double>(kivdatetime::TimeOfDayMs(time)) / 1000;
    };
    std::vector<TCodeInstance> instances;
    instances.reserve(situations.size());
    for (const TSituation* situation : situations) {
        TCodeInstance instance;
        instance.id = situation->Id();
        instance.code = situation->Text();
        instance.start = seconds(situation->StartingTime());
        instance.end = seconds(situation->EndingTime());
        if (const TTeam* team = situation->Team()) {
            instance.labels.push_back({teamGroup, std::string(team->Text())});
        }
        for (const TQuestion* question : situation->Questions()) {
            // Answers of kLabelsQuestion get an empty group, the inverse of the import's flag
            // rule.
            const bool flags = question->Text() == kLabelsQuestion;
            for (const TAnswer* answer : question->Answers()) {
                instance.labels.push_back({flags ? std::string() : std::string(question->Text()),
                                           std::string(answer->Text())});
            }
        }
        // The match label comes after the team and the answers, once per instance.
        if (nameMatches) {
            const auto* match = static_cast<const TMatch*>(situation->Owner());
            instance.labels.push_back({kMatchGroup, match->Name()});
        }
        instance.note = situation->Note();
        instances.push_back(std::move(instance));
    }
    return instances;
}
