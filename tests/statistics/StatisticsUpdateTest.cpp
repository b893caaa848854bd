// Statistics that follow edits must show what statistics built anew over the edited document
// show: the same values, counts, cross counts and clip order, equal keys in the same order.
// Every kind of edit the program makes is carried out, undone and redone on a generated index,
// and after each the followed query is compared with a fresh one.

#include "DocumentEdit.h"
#include "LabelFormat.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "MediaIndexGenerator.h"
#include "PresentationEdits.h"
#include "QueryDefinitionModel.h"
#include "QueryModel.h"
#include "QueryResultModel.h"
#include "UntStatistics.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A query window's models without its views: the selection is one clip type, and the cross
// table is clip type by team.
struct TQuery {
    // The result observes the definition before the document is set and the definition rebuilt, so
    // it is attached for the rebuild and for every later selection.
    explicit TQuery(TMatchStatFile& document) {
        model = std::make_unique<TQueryModel>(TLabelFormat::Fixed());
        definition = std::make_shared<TQueryDefinitionModel>();
        result = std::make_shared<TQueryResultModel>();
        definition->AddObserver(result.get());
        model->SetDocument(&document);
        result->SetQueryModel(*model);
        definition->Rebuild(*model);
    }
    // Selects the clip type only if the definition has it and it is not yet selected, since
    // ToggleValue on a selected value would clear it. The cross table is then set to clip type by
    // team.
    void Ask(const QString& clipType) {
        if (definition->FindValue(QStringLiteral("Clip Type"), clipType) &&
            !definition->IsValueSelected(QStringLiteral("Clip Type"), clipType)) {
            definition->ToggleValue(QStringLiteral("Clip Type"), clipType);
        }
        definition->SetPrimaryCategory(QStringLiteral("Clip Type"));
        definition->SetSecondaryCategory(QStringLiteral("Team"));
    }
    // What the other query asks now: a value that an edit took away is no longer asked.
    void AskAs(TQuery& other) {
        // Copies the other query's selection by property name and value text. A fresh query starts
        // with nothing selected, so each toggle selects.
        for (int p = 0; p < other.definition->GetSelectedPropertyCount(); ++p) {
            const std::shared_ptr<IQueryProperty> property =
                other.definition->GetSelectedProperty(p);
            for (int v = 0; v < property->GetSelectedValueCount(); ++v) {
                definition->ToggleValue(property->GetName(),
                                        property->GetSelectedValue(v)->GetText());
            }
        }
        definition->SetPrimaryCategory(other.definition->GetPrimaryCategory());
        definition->SetSecondaryCategory(other.definition->GetSecondaryCategory());
    }

    std::unique_ptr<TQueryModel> model;
    std::shared_ptr<TQueryDefinitionModel> definition;
    std::shared_ptr<TQueryResultModel> result;
};

// A missing situation prints as (none), so the snapshot shows it instead of failing.
std::string Id(const TSituation* situation) {
    return situation ? situation->Id() : "(none)";
}

// Everything a view reads, as text.
std::vector<std::string> Snapshot(TQuery& query) {
    std::vector<std::string> lines;
    TQueryDefinitionModel& definition = *query.definition;
    TQueryResultModel& result = *query.result;
    for (int p = 0; p < definition.GetPropertyCount(); ++p) {
        const std::shared_ptr<IQueryProperty> property = definition.GetProperty(p);
        std::string line = property->GetName().toStdString() + ":";
        for (int v = 0; v < property->GetValueCount(); ++v) {
            const QString value = property->GetValue(v)->GetText();
            line += " " + value.toStdString() + "=" +
                    std::to_string(result.GetCount(property->GetName(), value)) +
                    (property->GetValue(v)->IsSelected() ? "*" : "");
        }
        lines.push_back(line);
    }
    lines.push_back("categories: " + definition.GetPrimaryCategory().toStdString() + " x " +
                    definition.GetSecondaryCategory().toStdString());
    const std::shared_ptr<IQueryProperty> types =
        definition.FindProperty(QStringLiteral("Clip Type"));
    const std::shared_ptr<IQueryProperty> teams = definition.FindProperty(QStringLiteral("Team"));
    std::string cross = "cross:";
    // Without a Clip Type or Team property, the cross line stays empty.
    for (int r = 0; types && r <= types->GetValueCount(); ++r) {
        const QString row =
            r < types->GetValueCount() ? types->GetValue(r)->GetText() : QStringLiteral("Total");
        for (int c = 0; teams && c <= teams->GetValueCount(); ++c) {
            const QString column = c < teams->GetValueCount() ? teams->GetValue(c)->GetText()
                                                              : QStringLiteral("Total");
            cross += " " + std::to_string(result.GetCrossCount(row, column));
        }
    }
    lines.push_back(cross);
    TSituationSet& set = result.GetSituationSet();
    std::string clips = "clips:";
    for (int i = 0; i < set.SortedCount(); ++i) {
        clips += " " + Id(set.SortedItem(i));
    }
    lines.push_back(clips);

    // Every index in entry order, and every situation sorted by the clip list's columns.
    TSituationStatistics& statistics = *query.model->GetStatistics();
    for (int i = 0; i < statistics.Indexes().Count(); ++i) {
        const TSituationIndex& index = statistics.Indexes().Items(i);
        // Only non-empty indexes are compared, because edits can leave empty ones that a fresh
        // build does not create.
        if (index.EntryCount() == 0) {
            continue; // an index that edits emptied, which a new build does not make
        }
        std::string line = index.Name() + ":";
        for (int e = 0; e < index.EntryCount(); ++e) {
            line += " " + index.Key(e) + "=" + Id(index.EntrySituation(e));
        }
        lines.push_back(line);
    }
    // For each clip-list column, all situations of the medium are sorted anew by it, so equal keys
    // must come out in the same order in both queries.
    for (const char* category : {"Date", "From", "To", "Clip Type", "Clip Team", "Medium"}) {
        TSituationSet all;
        all.UnionWith(statistics.Medium());
        all.SetSortCategory(category);
        all.BuildSortedView();
        std::string line = std::string("by ") + category + ":";
        for (int i = 0; i < all.SortedCount(); ++i) {
            line += " " + Id(all.SortedItem(i));
        }
        lines.push_back(line);
    }
    return lines;
}

// One or more undoable commands on the stack.
using TEdit = std::function<void(QUndoStack&, TMatchStatFile&)>;

struct TEditCase {
    const char* name;
    TEdit edit;
};

// Runs the builder's steps inside one TDocumentEdit::Perform on the stack. The builder is copied
// into the returned edit, which outlives this call.
TEdit Edit(std::function<void(TEditSteps&, TMatchStatFile&)> build) {
    return [build](QUndoStack& stack, TMatchStatFile& document) {
        TDocumentEdit::Perform(stack, QStringLiteral("Edit"),
                               [&](TEditSteps& steps) { build(steps, document); });
    };
}

class StatisticsUpdateTest : public ::testing::TestWithParam<TEditCase> {
protected:
    // Generates 4 matches of 25 situations each. The followed query is built before any edit and
    // asks for the first situation's clip type, so the selection holds a type the document has.
    void SetUp() override {
        TMediaIndexShape shape;
        shape.matches = 4;
        shape.situationsPerMatch = 25;
        shape.seed = 7;
        m_document = GenerateMediaIndex(shape);
        m_clipType =
            QString::fromUtf8(m_document->Matches().Items(0)->Situations().Items(0)->Text().data());
        m_followed = std::make_unique<TQuery>(*m_document);
        m_followed->Ask(m_clipType);
    }

    // What the main window does after each edit, undo and redo; then the comparison with a
    // query asked of statistics built anew.
    void FollowAndCompare(const char* when) {
        // The changes the journal recorded for the stack must be followed, not rebuilt, so
        // UpdateDocument must succeed. The definition is then updated from the model.
        const TDocumentChanges changes = TEditJournal::Of(m_stack).Take();
        ASSERT_TRUE(m_followed->model->UpdateDocument(changes)) << when;
        m_followed->definition->Update(*m_followed->model);
        // A query built anew over the same edited document, asked what the followed one asks now.
        TQuery fresh(*m_document);
        fresh.AskAs(*m_followed);
        EXPECT_EQ(Snapshot(*m_followed), Snapshot(fresh)) << when;
    }

    std::unique_ptr<TMatchStatFile> m_document;
    QString m_clipType;
    QUndoStack m_stack;
    std::unique_ptr<TQuery> m_followed;
};

TMatch& MatchAt(TMatchStatFile& document, int index) {
    return *document.Matches().Items(index);
}

TSituation& SituationAt(TMatchStatFile& document, int match, int index) {
    return *MatchAt(document, match).Situations().Items(index);
}

// A home-side tag of the first situation's type lasting 8 time units from `from`.
TSituationFacts Tag(TMatchStatFile& document, double from) {
    TSituationFacts facts;
    facts.type = std::string(SituationAt(document, 0, 0).Text());
    facts.side = TMatchSide::Home;
    facts.from = from;
    facts.to = from + 8;
    return facts;
}

// Done, then undone step by step, then redone step by step, with a comparison after each step.
TEST_P(StatisticsUpdateTest, FollowedStatisticsShowWhatNewOnesShow) {
    GetParam().edit(m_stack, *m_document);
    // Without a command on the stack, the undo and redo loops would compare nothing.
    ASSERT_GT(m_stack.count(), 0);
    FollowAndCompare("done");
    while (m_stack.canUndo()) {
        m_stack.undo();
        FollowAndCompare("undone");
    }
    while (m_stack.canRedo()) {
        m_stack.redo();
        FollowAndCompare("redone");
    }
}

const TEditCase kEdits[] = {
    {"TagInAMiddleMatch", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         AddSituation(steps, document, MatchAt(document, 1), Tag(document, 300));
     })},
    {"TagsOfANewTypeWithAnswers", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         // A Penalty tag for the guest side with two Outcome answers, added together with an
         // ordinary tag in one call.
         TSituationFacts facts = Tag(document, 30);
         facts.type = "Penalty";
         facts.side = TMatchSide::Guest;
         facts.answers = {{"Outcome", "Saved"}, {"Outcome", "Post"}};
         AddSituations(steps, document, MatchAt(document, 0), {facts, Tag(document, 40)});
     })},
    {"RemoveSituations", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         // Two situations from different matches in one removal.
         RemoveSituations(steps, document,
                          {&SituationAt(document, 0, 0), &SituationAt(document, 2, 3)});
     })},
    {"ChangeTypeSideTimesAnswerAndNote", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         // Changes every editable field of one situation, plus another situation's times, in one
         // edit.
         TSituation& situation = SituationAt(document, 1, 2);
         SetSituationType(steps, document, situation, SituationAt(document, 3, 1).Text());
         SetSituationSide(steps, situation, TMatchSide::Guest);
         SetSituationTimes(steps, situation, 5, 9, std::nullopt);
         ToggleAnswer(steps, document, situation, "Outcome", "Wide");
         SetSituationNote(steps, situation, "looked again");
         SetSituationTimes(steps, SituationAt(document, 2, 0), 1, 2, std::nullopt);
     })},
    {"EditMatch", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         TMatchFacts facts;
         facts.home = "Harbour";
         facts.guest = "Rovers";
         // Match 2 gets new teams, a result and a date 400 units before match 3's.
         facts.dateTime = MatchAt(document, 3).DateTime() - 400;
         facts.result = "0:0";
         EditMatch(steps, document, MatchAt(document, 2), facts);
     })},
    {"DeleteMatch", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         DeleteMatch(steps, document, MatchAt(document, 1));
     })},
    {"NewMatchTagged", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         TMatchFacts facts;
         facts.home = "Harbour";
         facts.guest = "Rovers";
         // The new match shares match 0's date, so date keys tie.
         facts.dateTime = MatchAt(document, 0).DateTime();
         TMatch& match = AddMatch(steps, document, facts);
         AddSituation(steps, document, match, Tag(document, 12));
     })},
    {"RenameTypeAndTeamInTheCatalogue", Edit([](TEditSteps& steps, TMatchStatFile& document) {
         // Renames the first catalogue type and team, then moves that type to position 1.
         RenameCatalogueEntry(steps, document, *document.SituationFile()->Situations().Items(0),
                              "Renamed type");
         RenameCatalogueEntry(steps, document, *document.ActorFile()->Teams().Items(0),
                              "Renamed team");
         MoveCatalogueEntry(steps, *document.SituationFile()->Situations().Items(0), 1);
     })},
    {"PresentationBuiltAndReordered",
     [](QUndoStack& stack, TMatchStatFile& document) {
         // Works through the presentation edits on the stack, not through Edit, so the undo loop
         // steps through each of these commands.
         TPresentationEdits edits(stack, document);
         TPresentation& presentation =
             edits.NewPresentation(QStringLiteral("Meeting of the 12th"), {});
         edits.AddClips(presentation, {&SituationAt(document, 2, 1), &SituationAt(document, 0, 4),
                                       &SituationAt(document, 3, 0)});
         edits.MoveScene(presentation, 2, 0);
         edits.RemoveScenes(presentation, {1});
         edits.Delete(*document.Presentations().Items(0));
     }},
};

// A change nobody described, or situations in another order, cannot be followed: the query
// model builds the statistics anew, which then show the edited document.
TEST_F(StatisticsUpdateTest, WhatCannotBeFollowedIsBuiltAnew) {
    TDocumentChanges unknown;
    unknown.unknown = true;
    TDocumentChanges reordered;
    reordered.moved.push_back(&SituationAt(*m_document, 0, 1));
    for (const TDocumentChanges& changes : {unknown, reordered}) {
        // The text changes outside the journal, so only a rebuild can show it. It is set on each
        // pass, for both kinds of change.
        SituationAt(*m_document, 1, 1).SetText("Changed behind the journal's back");
        // Unknown changes and moved situations make UpdateDocument rebuild and return false. The
        // result is then attached to the model again and the definition updated.
        EXPECT_FALSE(m_followed->model->UpdateDocument(changes));
        m_followed->result->SetQueryModel(*m_followed->model);
        m_followed->definition->Update(*m_followed->model);
        TQuery fresh(*m_document);
        fresh.AskAs(*m_followed);
        EXPECT_EQ(Snapshot(*m_followed), Snapshot(fresh));
    }
}

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const TEditCase& edit, std::ostream* out) {
    *out << edit.name;
}

// Each instantiated test is named after its edit case.
INSTANTIATE_TEST_SUITE_P(Edits, StatisticsUpdateTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
