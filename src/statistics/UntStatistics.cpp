/*
 * Keeps one index per category, mapping interned value texts to situation numbers in a shared
 * TSituationTable, and builds them from the document's matches and then its presentations. Index
 * entries first pile up unsorted in m_added, and the first const accessor that needs order sorts
 * and merges them. Selections are stamps per situation number, so clearing one costs no pass over
 * the marks. Update replays edits on the table and the indexes, and after it the order of entries
 * should match a fresh build. TSituationSet combines index selections by situation number, keeps
 * the table alive through a shared pointer, and sorts its items only when BuildSortedView is
 * called.
 */
#include "UntStatistics.h"

#include "DocumentChanges.h"
#include "LabelFormat.h"
#include "MatchStatFile.h"
#include "SituationTable.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

// ---- TSituationIndex ----

TSituationIndex::TSituationIndex(std::string name, TSituationTable& table)
    : m_name(std::move(name)), m_table(&table) {}

// Registering first yields the situation number, and interning the key yields its text id, so
// callers passing strings end up on the same path as the builder, which calls AddEntry with ids
// directly.
void TSituationIndex::Add(std::string_view key, TSituation* situation) {
    const int ordinal = m_table->Register(situation);
    AddEntry(m_table->Texts().Intern(key), ordinal);
}

// Only appends; ordering waits for Sort, so a build of many entries costs one sort instead of many
// sorted inserts.
void TSituationIndex::AddEntry(std::int32_t key, int ordinal) {
    m_added.push_back({key, ordinal});
}

// Const but rewrites the mutable vectors; every accessor that reads m_entries by position calls
// this first, and it returns at once while nothing is pending.
void TSituationIndex::Sort() const {
    if (m_added.empty()) {
        return;
    }
    const TTextPool& texts = m_table->Texts();
    // Later additions go before earlier ones of the same key, among themselves and before the
    // entries already sorted.
    const std::size_t count = m_added.size();
    // Ranks are looked up once per addition, so both sorts below compare plain ints.
    std::vector<int> ranks(count);
    for (std::size_t i = 0; i < count; ++i) {
        ranks[i] = texts.Rank(m_added[i].key);
    }
    std::vector<TEntry> added(count);
    const auto rankCount = static_cast<std::size_t>(texts.Count());
    // The counting sort is used when the rank space is at most eight times the additions: 1000
    // additions over 5000 texts sort by counting, but 10 additions over 5000 texts use
    // stable_sort. It assumes every rank lies in [0, Count()).
    if (rankCount <= 8 * count) {
        // Ranks are dense: a counting sort, walking the additions from the last.
        std::vector<int> next(rankCount + 1, 0);
        // Example: ranks [2,0,2] with 3 texts give next [0,1,0,2], prefix sums [0,1,1,3]; walking
        // from the last, addition 2 takes slot 1, addition 1 slot 0, addition 0 slot 2, so the
        // later of the two rank-2 additions comes first.
        for (int rank : ranks) {
            ++next[static_cast<std::size_t>(rank) + 1];
        }
        for (std::size_t r = 1; r <= rankCount; ++r) {
            next[r] += next[r - 1];
        }
        for (std::size_t i = count; i-- > 0;) {
            added[static_cast<std::size_t>(next[static_cast<std::size_t>(ranks[i])]++)] =
                m_added[i];
        }
    } else {
        // Seeding the order reversed lets stable_sort keep later additions ahead of earlier ones
        // among equal ranks, the same result as the counting branch.
        std::vector<std::size_t> order(count);
        for (std::size_t i = 0; i < count; ++i) {
            order[i] = count - 1 - i;
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
        for (std::size_t i = 0; i < count; ++i) {
            added[i] = m_added[order[i]];
        }
    }
    // The first Sort after Build takes the sorted additions as they are.
    if (m_entries.empty()) {
        m_entries = std::move(added);
    } else {
        // Entries added by edits: among equal keys, the situation later in the document first,
        // as a new build would have them.
        std::vector<TEntry> merged;
        merged.reserve(m_entries.size() + count);
        const TSituationTable& table = *m_table;
        // std::merge needs both inputs ordered by this comparator. `added` has equal keys in
        // reverse addition order, which is descending Sequence only if entries were added in
        // ascending Sequence, as Update's sort of its additions arranges.
        std::merge(added.begin(), added.end(), m_entries.begin(), m_entries.end(),
                   std::back_inserter(merged), [&](const TEntry& a, const TEntry& b) {
                       const int ra = texts.Rank(a.key);
                       const int rb = texts.Rank(b.key);
                       return ra != rb ? ra < rb
                                       : table.Sequence(a.ordinal) > table.Sequence(b.ordinal);
                   });
        m_entries = std::move(merged);
    }
    // shrink_to_fit gives back the buffer of pending additions, which can be as large as the whole
    // build.
    m_added.clear();
    m_added.shrink_to_fit();
}

// Counts pending additions too, so it needs no Sort; the value is the same before and after one.
int TSituationIndex::EntryCount() const {
    return static_cast<int>(m_entries.size() + m_added.size());
}

const std::string& TSituationIndex::Key(int i) const {
    Sort();
    return m_table->Texts().Text(m_entries.at(static_cast<std::size_t>(i)).key);
}

TSituation* TSituationIndex::EntrySituation(int i) const {
    Sort();
    return m_table->Situation(m_entries.at(static_cast<std::size_t>(i)).ordinal);
}

// Relies on m_entries being sorted by rank and searches only from i onward. With ranks [0,2,2,5]
// and i=1, the result is 3.
int TSituationIndex::KeyRunEnd(int i) const {
    Sort();
    const TTextPool& texts = m_table->Texts();
    const std::int32_t key = m_entries.at(static_cast<std::size_t>(i)).key;
    const int rank = texts.Rank(key);
    auto end = std::upper_bound(m_entries.begin() + i, m_entries.end(), rank,
                                [&](int r, const TEntry& e) { return r < texts.Rank(e.key); });
    return static_cast<int>(end - m_entries.begin());
}

// The key counts as selected even when its text was never interned, so an unknown value leaves
// every mark stale and ContainsOrdinal rejects all situations.
void TSituationIndex::SelectKey(std::string_view key) {
    ++m_selectedKeyCount;
    const TTextId id = m_table->Texts().Find(key);
    if (id == kNoText) {
        return;
    }
    Sort();
    const TTextPool& texts = m_table->Texts();
    const int rank = texts.Rank(id);
    auto first = std::lower_bound(m_entries.begin(), m_entries.end(), rank,
                                  [&](const TEntry& e, int r) { return texts.Rank(e.key) < r; });
    // Marks grow lazily to the table's current count, because situations can be registered after
    // earlier selections.
    if (m_marks.size() < static_cast<std::size_t>(m_table->Count())) {
        m_marks.resize(static_cast<std::size_t>(m_table->Count()), 0);
    }
    // The run stops at the first entry with a different text id; the stamp check adds each
    // situation to m_selection once, even across several selected keys.
    for (auto it = first; it != m_entries.end() && it->key == id; ++it) {
        std::uint32_t& mark = m_marks[static_cast<std::size_t>(it->ordinal)];
        if (mark != m_stamp) {
            mark = m_stamp;
            m_selection.push_back(it->ordinal);
            m_selectionSorted = false;
        }
    }
}

// Bumping the stamp makes every old mark stale without touching the vector. On wrap-around to 0,
// all marks are reset and the stamp restarts at 1, so no old mark can equal the new stamp.
void TSituationIndex::ClearSelection() {
    m_selection.clear();
    m_selectionSorted = true;
    m_selectedKeyCount = 0;
    if (++m_stamp == 0) {
        std::fill(m_marks.begin(), m_marks.end(), 0);
        m_stamp = 1;
    }
}

// `marked` is indexed by situation number and must be longer than every ordinal held in this
// index. The selection is left as it is.
void TSituationIndex::RemoveEntries(const std::vector<char>& marked) {
    const auto isMarked = [&marked](const TEntry& entry) {
        return marked[static_cast<std::size_t>(entry.ordinal)] != 0;
    };
    std::erase_if(m_entries, isMarked);
    std::erase_if(m_added, isMarked);
}

void TSituationIndex::Clear() {
    m_entries.clear();
    m_added.clear();
    ClearSelection();
}

// An ordinal beyond m_marks was registered after the last SelectKey, so it was never marked and is
// not contained.
bool TSituationIndex::ContainsOrdinal(int ordinal) const {
    if (m_selectedKeyCount == 0) {
        return true;
    }
    return ordinal >= 0 && static_cast<std::size_t>(ordinal) < m_marks.size() &&
           m_marks[static_cast<std::size_t>(ordinal)] == m_stamp;
}

// A negative result from Find, for a situation the table does not know, fails the range check in
// ContainsOrdinal.
bool TSituationIndex::Contains(const TSituation* situation) const {
    return m_selectedKeyCount == 0 || ContainsOrdinal(m_table->Find(situation));
}

// Without a selected key this counts entries, so a situation listed under several keys is counted
// once per entry. The selection counts each situation once.
int TSituationIndex::SelectedCount() const {
    return m_selectedKeyCount == 0 ? EntryCount() : static_cast<int>(m_selection.size());
}

void TSituationIndex::SortSelection() const {
    if (m_selectionSorted) {
        return;
    }
    // The selection is sorted lazily, by the table's rank for each situation number.
    const std::vector<int>& ranks = m_table->IdRanks();
    std::sort(m_selection.begin(), m_selection.end(), [&ranks](int a, int b) {
        return ranks[static_cast<std::size_t>(a)] < ranks[static_cast<std::size_t>(b)];
    });
    m_selectionSorted = true;
}

// Two modes: with no selected key, position i is the i-th sorted entry; otherwise it is the i-th
// situation of the sorted selection.
int TSituationIndex::SelectedOrdinal(int i) const {
    if (m_selectedKeyCount == 0) {
        Sort();
        return m_entries.at(static_cast<std::size_t>(i)).ordinal;
    }
    SortSelection();
    return m_selection.at(static_cast<std::size_t>(i));
}

TSituation* TSituationIndex::SelectedSituation(int i) const {
    return m_table->Situation(SelectedOrdinal(i));
}

// ---- TSituationIndexes ----

TSituationIndex& TSituationIndexes::Add(std::unique_ptr<TSituationIndex> index) {
    // The check runs before any insertion, so a duplicate throws with both containers unchanged;
    // the passed index is destroyed.
    if (m_byName.count(index->Name()) != 0) {
        throw std::invalid_argument("An index named \"" + index->Name() + "\" exists already.");
    }
    const TNameOrder& order = m_table->Order();
    const QString name = QString::fromStdString(index->Name());
    // upper_bound under the table's name order keeps m_items sorted, and a name equal in that
    // order to an existing one goes after it.
    auto position = std::upper_bound(m_items.begin(), m_items.end(), name,
                                     [&](const QString& n, const auto& item) {
                                         return order.Less(n, QString::fromStdString(item->Name()));
                                     });
    // The pointer stored in m_byName stays valid when m_items reallocates, because only the
    // unique_ptrs move, not the indexes.
    TSituationIndex& added = **m_items.insert(position, std::move(index));
    m_byName.emplace(added.Name(), &added);
    return added;
}

TSituationIndex& TSituationIndexes::Items(int i) const {
    return *m_items.at(static_cast<std::size_t>(i));
}

TSituationIndex* TSituationIndexes::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

// Returns the existing index of that name, or adds an empty one over the same table.
TSituationIndex& TSituationIndexes::FindOrCreate(std::string_view name) {
    if (TSituationIndex* index = Find(name)) {
        return *index;
    }
    return Add(std::make_unique<TSituationIndex>(std::string(name), *m_table));
}

// ---- TPresentationIndex ----

void TPresentationIndex::Add(TSituation* situation, TPresentation* presentation) {
    // The situation is registered and the vector grown even for a null presentation. The first
    // non-null presentation of a situation wins, and only then is its text interned and recorded
    // as the situation's presentation name.
    const auto ordinal = static_cast<std::size_t>(m_table->Register(situation));
    if (m_byOrdinal.size() <= ordinal) {
        m_byOrdinal.resize(ordinal + 1, nullptr);
    }
    if (m_byOrdinal[ordinal] || !presentation) {
        return;
    }
    m_byOrdinal[ordinal] = presentation;
    m_table->SetPresentationName(static_cast<int>(ordinal),
                                 m_table->Texts().Intern(presentation->Text()));
}

int TPresentationIndex::CountOf(const TSituation* situation) const {
    return PresentationOf(situation) ? 1 : 0;
}

// An unknown situation, or one registered after the last Add grew the vector, gives nullptr.
TPresentation* TPresentationIndex::PresentationOf(const TSituation* situation) const {
    const int ordinal = m_table->Find(situation);
    if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= m_byOrdinal.size()) {
        return nullptr;
    }
    return m_byOrdinal[static_cast<std::size_t>(ordinal)];
}

// ---- TSituationStatistics ----

TSituationStatistics::TSituationStatistics(const TMatchStatFile& document,
                                           const TLabelFormat& format)
    : m_document(&document), m_table(std::make_shared<TSituationTable>(format)),
      m_indexes(*m_table), m_presentationIndex(*m_table) {
    // The fixed categories exist even over an empty document. Question indexes are later created
    // by name in the same collection, so a question whose text equals a category name shares that
    // category's index.
    TSituationIndexes& indexes = m_indexes;
    m_presentation = &indexes.FindOrCreate(category::kPresentation);
    m_medium = &indexes.FindOrCreate(category::kMedium);
    m_team = &indexes.FindOrCreate(category::kTeam);
    m_team1 = &indexes.FindOrCreate(category::kTeam1);
    m_team2 = &indexes.FindOrCreate(category::kTeam2);
    m_clipType = &indexes.FindOrCreate(category::kClipType);
    m_timeInterval = &indexes.FindOrCreate(category::kTimeInterval);
    Build();
}

TSituationStatistics::~TSituationStatistics() = default;

// Two passes: counting all situations first lets the table reserve once before registering them in
// document order.
void TSituationStatistics::Build() {
    TSituationTable& table = *m_table;
    std::size_t situations = 0;
    for (const TMatch* match : m_document->Matches()) {
        situations += static_cast<std::size_t>(match->Situations().Count());
    }
    table.Reserve(situations);
    for (const TMatch* match : m_document->Matches()) {
        for (TSituation* situation : match->Situations()) {
            AddEntries(table.Register(situation));
        }
    }
    BuildPresentations();
}

// Each situation gets one entry in each of the six record-based categories and one entry per
// answer of each question with non-empty text. A question without answers, or an empty answer,
// gets the none text, so selecting it finds situations left unanswered.
void TSituationStatistics::AddEntries(int ordinal) {
    TSituationTable& table = *m_table;
    TTextPool& texts = table.Texts();
    const TTextId empty = table.EmptyText();
    const TTextId none = table.NoneText();
    const TSituationRecord& record = table.Record(ordinal);
    m_medium->AddEntry(record.medium, ordinal);
    m_team->AddEntry(record.team, ordinal);
    m_team1->AddEntry(record.home, ordinal);
    m_team2->AddEntry(record.guest, ordinal);
    m_clipType->AddEntry(record.clipType, ordinal);
    m_timeInterval->AddEntry(record.interval, ordinal);
    for (const TQuestionRecord& question : table.Questions(record)) {
        if (question.text == empty) {
            continue;
        }
        // A reference into the cache, null on the first sighting of a text id, so the lookup by
        // name string runs once per question text.
        TSituationIndex*& index = m_questionIndexes[question.text];
        if (!index) {
            index = &m_indexes.FindOrCreate(texts.Text(question.text));
        }
        if (question.answerCount == 0) {
            index->AddEntry(none, ordinal);
        }
        for (TTextId answer : table.Answers(question)) {
            index->AddEntry(answer == empty ? none : answer, ordinal);
        }
    }
}

// A situation shown in two presentations gets two entries in the Presentation index, but
// m_presentationIndex keeps only the first presentation met here.
void TSituationStatistics::BuildPresentations() {
    TSituationTable& table = *m_table;
    TTextPool& texts = table.Texts();
    for (TPresentation* presentation : m_document->Presentations()) {
        for (const TScene* scene : presentation->Scenes()) {
            TSituation* situation = scene->Situation();
            // A scene may still point at a situation of a match that was taken out of the
            // document (its video was not found); such situations appear nowhere.
            const int ordinal = situation ? table.Find(situation) : -1;
            if (ordinal < 0) {
                continue;
            }
            m_presentation->AddEntry(texts.Intern(presentation->Text()), ordinal);
            m_presentationIndex.Add(situation, presentation);
        }
    }
}

namespace {

// What an edited element means to the statistics.
struct TEditedParts {
    std::vector<TSituation*> situations;
    std::vector<TMatch*> matches;
    bool presentations = false;
};

// Walks the owner chain up to the root; an element anywhere under a situation or actor catalogue
// counts.
bool InCatalogue(const TKivXmlElement* element) {
    for (const TKivXmlElement* at = element; at; at = at->Owner()) {
        if (dynamic_cast<const TSituationFile*>(at) || dynamic_cast<const TActorFile*>(at)) {
            return true;
        }
    }
    return false;
}

// False for an element of none of the kinds the statistics follow.
bool Classify(TKivXmlElement* element, TEditedParts& parts) {
    // Catalogue edits need no work, so they are accepted without recording any part.
    if (InCatalogue(element)) {
        return true; // what the situations name is read from them, not from the catalogues
    }
    // The nearest owner of a followed kind decides: a scene under some element marks
    // presentations, and an element under a situation marks that situation, not its match.
    for (TKivXmlElement* at = element; at; at = at->Owner()) {
        if (dynamic_cast<TScene*>(at) || dynamic_cast<TPresentation*>(at)) {
            parts.presentations = true;
            return true;
        }
        if (auto* situation = dynamic_cast<TSituation*>(at)) {
            parts.situations.push_back(situation);
            return true;
        }
        if (auto* match = dynamic_cast<TMatch*>(at)) {
            // The match itself or its teams: every situation of it reads them.
            parts.matches.push_back(match);
            return true;
        }
    }
    return false;
}

// Sorting by pointer value only serves to drop duplicates; the resulting order has no meaning.
template <class T> void SortUnique(std::vector<T*>& items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

} // namespace

// Every false return comes before the table is touched, so a caller rebuilding after false starts
// from intact statistics. After that, matches are reread, presence is worked out, old entries are
// removed, situations are dropped, reread or registered, document order is refreshed if needed,
// entries are re-added, and presentations are rebuilt.
bool TSituationStatistics::Update(const TDocumentChanges& changes) {
    if (changes.unknown) {
        return false;
    }
    TEditedParts parts;
    // Only moves of scenes and presentations, which just need presentations rebuilt, and moves
    // inside catalogues are accepted; any other move makes Update give up.
    for (TKivXmlElement* element : changes.moved) {
        // Scenes change places in their presentation; situations and matches in another order
        // would order the situations anew.
        if (dynamic_cast<TScene*>(element) || dynamic_cast<TPresentation*>(element)) {
            parts.presentations = true;
        } else if (!InCatalogue(element)) {
            return false;
        }
    }
    for (TKivXmlElement* element : changes.touched) {
        if (!Classify(element, parts)) {
            return false;
        }
    }
    TSituationTable& table = *m_table;
    SortUnique(parts.matches);
    // Rereading a match marks all its situations as edited, since each of them reads the match's
    // data.
    for (TMatch* match : parts.matches) {
        table.RereadMatch(match);
        for (TSituation* situation : match->Situations()) {
            parts.situations.push_back(situation);
        }
    }
    SortUnique(parts.situations);

    // Which of the edited situations are in the document now: a match taken out keeps its
    // situations, and a situation taken out keeps its match.
    std::unordered_set<const TMatch*> inDocument(m_document->Matches().begin(),
                                                 m_document->Matches().end());
    // A situation counts as present only when its owner is a match still in the document; each
    // match is walked once, and all its situations are taken in.
    std::unordered_set<const TSituation*> present;
    std::unordered_set<const TMatch*> walked;
    for (const TSituation* situation : parts.situations) {
        const auto* match = dynamic_cast<const TMatch*>(situation->Owner());
        if (match && inDocument.count(match) != 0 && walked.insert(match).second) {
            present.insert(match->Situations().begin(), match->Situations().end());
        }
    }

    // Sized to the current count; situations registered further down have no entries yet, so they
    // need no mark.
    std::vector<char> removed(static_cast<std::size_t>(table.Count()), 0);
    bool anyRemoved = false;
    bool reordered = false; // a situation new to the statistics, or back in the document
    std::vector<int> added;
    for (TSituation* situation : parts.situations) {
        const bool isPresent = present.count(situation) != 0;
        int ordinal = table.FindAny(situation);
        // A live situation has entries in the indexes, so they are removed whether or not it
        // stays; a present one gets new entries below, after Reread.
        if (ordinal >= 0 && table.Record(ordinal).live) {
            removed[static_cast<std::size_t>(ordinal)] = 1;
            anyRemoved = true;
        }
        // An absent situation is dropped if the table knows it; if it never was registered,
        // nothing happens.
        if (!isPresent) {
            if (ordinal >= 0) {
                table.Drop(ordinal);
            }
            continue;
        }
        if (ordinal >= 0) {
            // A dead record coming back counts as a reorder, like a newly registered situation.
            reordered = reordered || !table.Record(ordinal).live;
            table.Reread(ordinal);
        } else {
            ordinal = table.Register(situation);
            reordered = true;
        }
        added.push_back(ordinal);
    }
    if (anyRemoved) {
        for (int i = 0; i < m_indexes.Count(); ++i) {
            m_indexes.Items(i).RemoveEntries(removed);
        }
    }
    if (reordered) {
        // Situations may come anywhere in the document; equal keys list situations in the
        // order of the document.
        std::vector<int> positions(static_cast<std::size_t>(table.Count()), -1);
        // Situations the walk does not find keep position -1. If ordinals rise along the document,
        // an empty vector is passed; document order 0,1,5,2 instead gives positions[5]=2 and
        // positions[2]=3.
        bool inOrder = true;
        int position = 0;
        int last = -1;
        for (const TMatch* match : m_document->Matches()) {
            for (const TSituation* situation : match->Situations()) {
                const int ordinal = table.Find(situation);
                if (ordinal >= 0) {
                    positions[static_cast<std::size_t>(ordinal)] = position++;
                    inOrder = inOrder && ordinal > last;
                    last = ordinal;
                }
            }
        }
        table.SetDocumentOrder(inOrder ? std::vector<int>() : std::move(positions));
    }
    // Added in document order, so that the later of equal keys goes first.
    std::sort(added.begin(), added.end(),
              [&table](int a, int b) { return table.Sequence(a) < table.Sequence(b); });
    // With additions ordered by ascending Sequence, Sort's reversal puts the later of equal keys
    // first, matching the merge comparator.
    for (int ordinal : added) {
        AddEntries(ordinal);
    }
    // Presentation entries and names are rebuilt from scratch, so the first presentation of each
    // situation is found again in document order.
    if (parts.presentations || anyRemoved || reordered) {
        m_presentation->Clear();
        m_presentationIndex.Clear();
        table.ClearPresentationNames();
        BuildPresentations();
    }
    return true;
}

// An unknown index name creates an empty index, whose selected key then lets nothing pass an
// intersection.
void TSituationStatistics::SelectKey(std::string_view indexName, std::string_view key) {
    m_indexes.FindOrCreate(indexName).SelectKey(key);
}

void TSituationStatistics::ClearSelections() {
    for (int i = 0; i < m_indexes.Count(); ++i) {
        m_indexes.Items(i).ClearSelection();
    }
}

std::string TSituationStatistics::MatchDate(const TMatch& match, const TLabelFormat& format) {
    return format.FormatDate(match.DateTime());
}

// A missing team gives an empty name, leaving only the hyphen between the two team names.
std::string TSituationStatistics::MatchLabel(const TMatch& match, const TLabelFormat& format) {
    const auto name = [](const TTeam* team) { return std::string(team ? team->Text() : ""); };
    return MatchDate(match, format) + "  " + match.Name() + "  " + name(match.HomeTeam()) + "-" +
           name(match.GuestTeam()) + "  " + match.Result();
}

// ---- TSituationSet ----

TSituationSet::TSituationSet() = default;
TSituationSet::~TSituationSet() = default;

TSituation* TSituationSet::Items(int i) const {
    return m_table->Situation(m_items.at(static_cast<std::size_t>(i)));
}

// With the same table, only the membership bits grow, to cover situations registered since. A
// non-empty set refuses a second table, while an empty one switches. shared_from_this requires the
// table to be owned by a shared_ptr, as the statistics' make_shared provides.
void TSituationSet::Adopt(const TSituationTable& table) {
    if (m_table.get() == &table) {
        if (m_members.size() < static_cast<std::size_t>(table.Count())) {
            m_members.resize(static_cast<std::size_t>(table.Count()), false);
        }
        return;
    }
    if (!m_items.empty()) {
        throw std::logic_error("A situation set cannot hold situations of two statistics.");
    }
    m_table = table.shared_from_this();
    m_members.assign(static_cast<std::size_t>(table.Count()), false);
}

// The sorted view is discarded even when nothing is added, so SortedCount reads 0 until the next
// BuildSortedView. An empty selection returns before Adopt, leaving the set's table as it was.
void TSituationSet::UnionWith(const TSituationIndex& index) {
    DiscardSortedView();
    const int count = index.SelectedCount();
    if (count == 0) {
        return;
    }
    Adopt(index.Table());
    for (int i = 0; i < count; ++i) {
        const int ordinal = index.SelectedOrdinal(i);
        if (!m_members[static_cast<std::size_t>(ordinal)]) {
            m_members[static_cast<std::size_t>(ordinal)] = true;
            m_items.push_back(ordinal);
        }
    }
}

// A set holding situations of another table is checked by pointer through Contains. remove_if
// keeps the order of survivors and clears the membership bit of each removed situation, so a later
// union can add it again.
void TSituationSet::IntersectWith(const TSituationIndex& index) {
    DiscardSortedView();
    if (index.SelectedKeyCount() == 0 || m_items.empty()) {
        return;
    }
    const bool sameTable = &index.Table() == m_table.get();
    auto kept = std::remove_if(m_items.begin(), m_items.end(), [&](int ordinal) {
        const bool contained = sameTable ? index.ContainsOrdinal(ordinal)
                                         : index.Contains(m_table->Situation(ordinal));
        if (!contained) {
            m_members[static_cast<std::size_t>(ordinal)] = false;
        }
        return !contained;
    });
    m_items.erase(kept, m_items.end());
}

// The table reference is released as well, so the set can then adopt another statistics' table.
void TSituationSet::Clear() {
    m_items.clear();
    m_members.clear();
    m_table.reset();
    DiscardSortedView();
}

void TSituationSet::DiscardSortedView() {
    m_sorted.clear();
    m_sortedBuilt = false;
}

// Only the name and direction change; the caller must call BuildSortedView before reading sorted
// items.
void TSituationSet::SetSortCategory(const std::string& name) {
    if (name != m_sortCategory) {
        m_sortCategory = name;
        m_ascending = true;
    } else {
        m_ascending = !m_ascending;
    }
}

// Without items or a category, the view stays empty and is marked built; SortedCount then falls
// back to Count when no category is set.
void TSituationSet::BuildSortedView() {
    m_sorted.clear();
    m_sortedBuilt = true;
    if (m_items.empty() || m_sortCategory.empty()) {
        return;
    }
    const std::vector<int>& ranks = m_table->SortRanks(m_sortCategory);
    // Equal keys: the later item of the set first.
    std::vector<std::uint64_t> keys;
    // Each key holds the rank in the high 32 bits and the reversed position in the low 32, so one
    // integer sort orders by rank, then later item first. Items [a,b] of rank 3 give a=(3<<32)|1
    // and b=(3<<32)|0, so b comes first; ranks must be non-negative.
    keys.reserve(m_items.size());
    const auto count = static_cast<std::uint32_t>(m_items.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto rank = static_cast<std::uint64_t>(ranks[static_cast<std::size_t>(m_items[i])]);
        keys.push_back((rank << 32) | (count - 1 - i));
    }
    std::sort(keys.begin(), keys.end());
    m_sorted.reserve(keys.size());
    for (std::uint64_t key : keys) {
        // The low 32 bits undo the reversal: position = count - 1 - low bits.
        m_sorted.push_back(m_items[count - 1 - static_cast<std::uint32_t>(key & 0xFFFFFFFFu)]);
    }
}

namespace {

std::int64_t ClipMs(const TSituationRecord& record) {
    return record.endMs - record.startMs;
}

} // namespace

// Sums end less start of each situation's record in the table, with no date-time read again.
std::int64_t TSituationSet::TotalLengthMs() const {
    std::int64_t total = 0;
    for (int ordinal : m_items) {
        total += ClipMs(m_table->Record(ordinal));
    }
    return total;
}

std::int64_t TSituationSet::SortedClipMs(int i) const {
    return ClipMs(m_table->Record(SortedOrdinal(i)));
}

// With a category set this is the size of the last built view, which is 0 after any set operation
// until the view is rebuilt.
int TSituationSet::SortedCount() const {
    if (m_sortCategory.empty()) {
        return Count();
    }
    return static_cast<int>(m_sorted.size());
}

TSituation* TSituationSet::SortedItem(int i) const {
    return m_table->Situation(SortedOrdinal(i));
}

// Descending order reads the view from its end; the range check applies to i, so an index outside
// [0, count) throws even though a position has already been computed.
int TSituationSet::SortedOrdinal(int i) const {
    if (m_sortCategory.empty()) {
        return m_items.at(static_cast<std::size_t>(i));
    }
    const auto count = static_cast<int>(m_sorted.size());
    const int position = m_ascending ? i : count - 1 - i;
    if (i < 0 || i >= count) {
        throw std::out_of_range("No sorted item " + std::to_string(i) + ".");
    }
    return m_sorted[static_cast<std::size_t>(position)];
}
