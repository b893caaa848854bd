/*
 * Keeps one record per registered situation, built from the situation's texts, times and
 * questions, and numbers it by its order of registration. Texts are interned in one pool, so
 * records hold ids and not strings. A match's texts are read once and shared by all of its
 * situations. Registration also stores the (category, value) pairs the situation is counted under.
 * Sort ranks, identifier ranks and tabulations are built on demand by const queries and cached
 * against counters. Reread, Drop, RereadMatch, SetDocumentOrder and the presentation setters
 * change those counters, so the next query rebuilds what is stale.
 */
#include "SituationTable.h"

#include "KivDateTime.h"
#include "Match.h"
#include "Situation.h"
#include "Team.h"

#include <algorithm>

namespace {

// The address is the key of both ordinal indexes, so identity decides whether a situation or match
// is already known, not its contents.
std::uint64_t AddressKey(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

// Puts the category in the high 32 bits and the value in the low 32: category 3 and value 5 give
// 0x0000000300000005. The casts to uint32_t keep each id within its own half.
std::uint64_t PairKey(TTextId category, TTextId value) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(category)) << 32) |
           static_cast<std::uint32_t>(value);
}

// A missing team reads as the empty view, which interns to the table's empty text.
std::string_view TeamName(const TTeam* team) {
    return team ? team->Text() : std::string_view();
}

// An empty string passes, because all_of over an empty range is true.
bool IsDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Values within 1e-7 of zero count as blank, so rounding noise around day 0 at midnight is still
// treated as unset.
bool IsBlankTime(double value) {
    return std::fabs(value) < 1e-7;
}

// Ten-minute buckets of 600,000 ms each. For example, 25 minutes is 1,500,000 ms, which gives
// bucket 2 and "00:20:00 - 00:29:59". An hour or more (3,600,000 ms and up) clamps to the open
// last label at index 6.
const char* TimeIntervalLabel(std::int64_t timeOfDayMs) {
    static const char* const labels[] = {
        "00:00:00 - 00:09:59", "00:10:00 - 00:19:59", "00:20:00 - 00:29:59", "00:30:00 - 00:39:59",
        "00:40:00 - 00:49:59", "00:50:00 - 00:59:59", "01:00:00 -"};
    const std::int64_t tenMinutes = timeOfDayMs / 600'000;
    return labels[std::min<std::int64_t>(tenMinutes, 6)];
}

// Columns with no text field of their own get nullptr, so callers fall back to times or answers.
// SortRanks turns Date away from matchDate and sorts it by time.
TRecordText ClipColumnText(TClipColumn column) {
    switch (column) {
    case TClipColumn::Date:
        return &TSituationRecord::matchDate;
    case TClipColumn::Name:
        return &TSituationRecord::matchName;
    case TClipColumn::Team1:
        return &TSituationRecord::home;
    case TClipColumn::Team2:
        return &TSituationRecord::guest;
    case TClipColumn::ClipTeam:
        return &TSituationRecord::team;
    case TClipColumn::ClipType:
        return &TSituationRecord::clipType;
    default:
        return nullptr;
    }
}

// The fixed texts are interned before any record exists. m_categoryTexts is indexed by the
// TFixedCategory value, and AddCountingPairs and the presentation pairs rely on that.
TSituationTable::TSituationTable(const TLabelFormat& format) : m_format(format) {
    m_empty = m_texts.Intern("");
    m_none = m_texts.Intern(category::kNone);
    m_total = m_texts.Intern(category::kTotal);
    for (const TFixedCategoryName& fixed : kFixedCategories) {
        m_categoryTexts[static_cast<int>(fixed.category)] = m_texts.Intern(fixed.name);
    }
}

// The ordinal that m_matchIds returns is a position in m_matches, because both grow together
// below. A null match is also cached, under address 0, with all-empty texts. The returned
// reference lasts only until another new match is added.
const TSituationTable::TMatchTexts& TSituationTable::MatchTexts(const TMatch* match) {
    if (const int known = m_matchIds.Find(AddressKey(match)); known >= 0) {
        return m_matches[static_cast<std::size_t>(known)];
    }
    // This push and the Insert below must stay paired, or Find's ordinals would stop indexing
    // m_matches.
    m_matches.push_back(ReadMatchTexts(match));
    m_matchIds.Insert(AddressKey(match));
    return m_matches.back();
}

// Only a match seen before is read again; an unseen one is read on first use anyway. Records keep
// the old ids they copied until each one is reread.
void TSituationTable::RereadMatch(const TMatch* match) {
    if (const int known = m_matchIds.Find(AddressKey(match)); known >= 0) {
        m_matches[static_cast<std::size_t>(known)] = ReadMatchTexts(match);
    }
}

// Builds the medium label from its parts, separated by two spaces: date, name, "home-guest" and
// result. The day number feeds TimeKey when sorting by Date.
TSituationTable::TMatchTexts TSituationTable::ReadMatchTexts(const TMatch* match) {
    TMatchTexts texts;
    if (match) {
        const std::string home(TeamName(match->HomeTeam()));
        const std::string guest(TeamName(match->GuestTeam()));
        const double dateTime = match->DateTime();
        const std::string date = m_format.FormatDate(dateTime);
        texts.date = m_texts.Intern(date);
        texts.name = m_texts.Intern(match->Name());
        texts.day = static_cast<std::int32_t>(kivdatetime::DayNumber(dateTime));
        texts.medium = m_texts.Intern(date + "  " + match->Name() + "  " + home + "-" + guest +
                                      "  " + match->Result());
        texts.home = m_texts.Intern(home);
        texts.guest = m_texts.Intern(guest);
    } else {
        // Without a match every text is the empty text and day stays 0.
        texts.date = texts.medium = texts.name = texts.home = texts.guest = m_empty;
    }
    return texts;
}

// Reserves every vector that grows by one entry per registered situation, so they stay in step
// without reallocating.
void TSituationTable::Reserve(std::size_t count) {
    m_records.reserve(count);
    m_ordinals.Reserve(count);
    m_presentationNames.reserve(count);
    m_pairSpans.reserve(count);
    m_presentationPairs.reserve(count);
}

// A known address returns its old number, even when the situation was dropped. ReadRecord runs
// before anything is appended, so a throw leaves the per-situation vectors at equal lengths.
int TSituationTable::Register(TSituation* situation) {
    if (const int known = m_ordinals.Find(AddressKey(situation)); known >= 0) {
        return known;
    }
    const TSituationRecord record = ReadRecord(situation);
    // The new number is the index the record is about to take in m_records.
    const int ordinal = Count();
    m_records.push_back(record);
    m_ordinals.Insert(AddressKey(situation));
    m_presentationNames.push_back(kNoText);
    // The returned span is a half-open range in m_pairs, by situation number.
    m_pairSpans.push_back(AddCountingPairs(record));
    // A new situation counts as Presentation "none" until SetPresentationName names one.
    m_presentationPairs.push_back(
        Pair(m_categoryTexts[static_cast<int>(TFixedCategory::Presentation)], m_none));
    if (!m_sequence.empty()) {
        // Behind every other until the document's order is set again.
        m_sequence.push_back(ordinal);
    }
    return ordinal;
}

// at() throws on a bad number. ReadRecord runs first, so a throw keeps the old record. The old
// question, answer and pair entries stay in their vectors, and the record points at newly appended
// ones. The m_rereads entry lets TimeSortRanks re-place this situation, and m_recordEdits makes
// RecordState caches stale.
void TSituationTable::Reread(int ordinal) {
    const auto o = static_cast<std::size_t>(ordinal);
    const TSituationRecord record = ReadRecord(m_records.at(o).situation);
    m_records[o] = record;
    m_pairSpans[o] = AddCountingPairs(record);
    m_rereads.push_back(ordinal);
    ++m_recordEdits;
}

// Only the live flag changes. The record, its pairs and its number stay, so FindAny still finds it
// while Find returns -1.
void TSituationTable::Drop(int ordinal) {
    m_records.at(static_cast<std::size_t>(ordinal)).live = false;
    ++m_recordEdits;
}

// Sequence indexes positions by situation number, so it needs an entry for each number. The
// counter makes IdRanks sort again.
void TSituationTable::SetDocumentOrder(std::vector<int> positions) {
    m_sequence = std::move(positions);
    ++m_orderEdits;
}

// An owner that is not a TMatch gives a null match and empty match texts. The matchTexts reference
// is used before any other MatchTexts call could add a match.
TSituationRecord TSituationTable::ReadRecord(TSituation* situation) {
    const auto* match = dynamic_cast<const TMatch*>(situation->Owner());
    const TMatchTexts& matchTexts = MatchTexts(match);
    const TTeam* team = situation->Team();
    const double startingTime = situation->StartingTime();
    const std::int64_t startMs = kivdatetime::TimeOfDayMs(startingTime);
    const double endingTime = situation->EndingTime();

    TSituationRecord record;
    record.situation = situation;
    record.match = match;
    record.medium = matchTexts.medium;
    record.matchDate = matchTexts.date;
    record.matchName = matchTexts.name;
    record.matchDay = matchTexts.day;
    record.home = matchTexts.home;
    record.guest = matchTexts.guest;
    record.team = m_texts.Intern(TeamName(team));
    const TTeam* home = match ? match->HomeTeam() : nullptr;
    // A team counts as home when it is the same object or has the same Id. A null team or missing
    // match gives false, so AddCountingPairs files the team under Team2.
    record.onHomeSide = team && home && (team == home || team->Id() == home->Id());
    record.clipType = m_texts.Intern(situation->Text());
    record.interval = m_texts.Intern(TimeIntervalLabel(startMs));
    // A time of day in milliseconds stays below 86,400,000, which fits in 32 bits.
    record.startMs = static_cast<std::int32_t>(startMs);
    record.startBlank = IsBlankTime(startingTime);
    record.endMs = static_cast<std::int32_t>(kivdatetime::TimeOfDayMs(endingTime));
    record.endBlank = IsBlankTime(endingTime);
    // Each question callback appends a question, and each answer callback attaches to the last
    // one, so answers must follow their question. If m_questions held 10 entries before and 13
    // after, this record takes 10 to 12.
    record.firstQuestion = static_cast<int>(m_questions.size());
    // Read from the tree: a large index would otherwise make an object for every question
    // and answer.
    situation->ReadQuestions(
        [this](std::string_view text) {
            TQuestionRecord& q = m_questions.emplace_back();
            q.text = m_texts.Intern(text);
            q.firstAnswer = static_cast<int>(m_answers.size());
        },
        [this](std::string_view text) {
            m_answers.push_back(m_texts.Intern(text));
            ++m_questions.back().answerCount;
        });
    record.questionCount = static_cast<int>(m_questions.size()) - record.firstQuestion;
    return record;
}

// Filters out dropped situations, which FindAny still reports.
int TSituationTable::Find(const TSituation* situation) const {
    const int ordinal = FindAny(situation);
    return ordinal >= 0 && m_records[static_cast<std::size_t>(ordinal)].live ? ordinal : -1;
}

int TSituationTable::FindAny(const TSituation* situation) const {
    return m_ordinals.Find(AddressKey(situation));
}

// The span points into the shared vector, so it is invalid once a later ReadRecord makes that
// vector grow.
std::span<const TQuestionRecord> TSituationTable::Questions(const TSituationRecord& record) const {
    return {m_questions.data() + record.firstQuestion,
            static_cast<std::size_t>(record.questionCount)};
}

std::span<const TTextId> TSituationTable::Answers(const TQuestionRecord& question) const {
    return {m_answers.data() + question.firstAnswer,
            static_cast<std::size_t>(question.answerCount)};
}

// Answers "Left" and "Right" give "Left & Right"; an empty span gives "".
std::string TSituationTable::AnswersText(std::span<const TTextId> answers) const {
    std::string text;
    bool first = true;
    for (TTextId answer : answers) {
        if (!first) {
            text.append(" & ");
        }
        text.append(m_texts.Text(answer));
        first = false;
    }
    return text;
}

// The first of what Insert returns is the pair's dense number, new or existing, so equal pairs
// share one count slot.
int TSituationTable::Pair(TTextId category, TTextId value) {
    return m_pairIds.Insert(PairKey(category, value)).first;
}

int TSituationTable::FindPair(TTextId category, TTextId value) const {
    return m_pairIds.Find(PairKey(category, value));
}

// Five fixed pairs come first, then one pair per answer. A question with no answers, or an empty
// answer, counts as "none". For example, one question answered "A" and "" plus one unanswered
// question gives 5 + 2 + 1 = 8 pairs. The team text is counted a second time under Team1 or Team2,
// by side.
std::pair<int, int> TSituationTable::AddCountingPairs(const TSituationRecord& record) {
    const auto text = [this](TFixedCategory category) {
        return m_categoryTexts[static_cast<int>(category)];
    };
    const int first = static_cast<int>(m_pairs.size());
    m_pairs.push_back(Pair(text(TFixedCategory::Medium), record.medium));
    m_pairs.push_back(Pair(text(TFixedCategory::Team), record.team));
    m_pairs.push_back(
        Pair(text(record.onHomeSide ? TFixedCategory::Team1 : TFixedCategory::Team2), record.team));
    m_pairs.push_back(Pair(text(TFixedCategory::ClipType), record.clipType));
    m_pairs.push_back(Pair(text(TFixedCategory::TimeInterval), record.interval));
    for (const TQuestionRecord& question : Questions(record)) {
        if (question.answerCount == 0) {
            m_pairs.push_back(Pair(question.text, m_none));
        }
        for (TTextId answer : Answers(question)) {
            m_pairs.push_back(Pair(question.text, answer == m_empty ? m_none : answer));
        }
    }
    return {first, static_cast<int>(m_pairs.size())};
}

// kNoText is counted as "none" but left out of tabulations. Only m_presentationEdits changes, so
// State moves and RecordState does not: tabulations rebuild, sort ranks stay.
void TSituationTable::SetPresentationName(int ordinal, TTextId name) {
    const auto o = static_cast<std::size_t>(ordinal);
    m_presentationNames[o] = name;
    m_presentationPairs[o] = Pair(m_categoryTexts[static_cast<int>(TFixedCategory::Presentation)],
                                  name == kNoText ? m_none : name);
    ++m_presentationEdits;
}

void TSituationTable::ClearPresentationNames() {
    // The "none" pair is looked up once and shared by every situation.
    const int none = Pair(m_categoryTexts[static_cast<int>(TFixedCategory::Presentation)], m_none);
    std::fill(m_presentationNames.begin(), m_presentationNames.end(), kNoText);
    std::fill(m_presentationPairs.begin(), m_presentationPairs.end(), none);
    ++m_presentationEdits;
}

TTextId TSituationTable::PresentationName(int ordinal) const {
    return m_presentationNames[static_cast<std::size_t>(ordinal)];
}

const std::vector<int>& TSituationTable::IdRanks() const {
    // Identifiers do not change with edits: only new situations and a new order matter.
    const std::uint64_t state = m_records.size() + m_orderEdits;
    if (m_idRanksState != state) {
        std::vector<std::string> ids;
        ids.reserve(m_records.size());
        bool digitsOnly = true;
        for (const TSituationRecord& record : m_records) {
            ids.push_back(record.situation->Id());
            digitsOnly = digitsOnly && IsDigits(ids.back());
        }
        // The identifiers a document allocates are digit strings; every collation orders those
        // as their bytes do, so they need no collator.
        const std::vector<int> textRanks = digitsOnly ? std::vector<int>() : RanksOfTexts(ids);
        std::vector<int> order(ids.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = static_cast<int>(i);
        }
        // Sorts situation numbers by identifier, and breaks ties by position in the document.
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const int byId = digitsOnly ? ids[a].compare(ids[b]) : textRanks[a] - textRanks[b];
            return byId != 0 ? byId < 0 : Sequence(a) < Sequence(b);
        });
        // Inverts the sorted order into ranks. For ids "b", "a", "c", order is [1, 0, 2] and
        // m_idRanks is [1, 0, 2]. Ranks are distinct even for equal ids.
        m_idRanks.assign(ids.size(), 0);
        for (std::size_t position = 0; position < order.size(); ++position) {
            m_idRanks[static_cast<std::size_t>(order[position])] = static_cast<int>(position);
        }
        m_idRanksState = state;
    }
    return m_idRanks;
}

// Ranks of texts that may repeat: equal texts get equal ranks; each distinct text is
// collated once.
std::vector<int> TSituationTable::RanksOfTexts(const std::vector<std::string>& texts) const {
    // The string_view keys point into texts, which outlives the map. For ["x", "y", "x"], unique
    // is [x, y], slotOf is [0, 1, 0], and each "x" gets the same collated rank.
    std::unordered_map<std::string_view, int> distinct;
    distinct.reserve(texts.size());
    std::vector<QString> unique;
    std::vector<int> slotOf(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto [it, inserted] = distinct.try_emplace(texts[i], static_cast<int>(unique.size()));
        if (inserted) {
            unique.push_back(QString::fromStdString(texts[i]));
        }
        slotOf[i] = it->second;
    }
    const std::vector<int> uniqueRanks = m_order.Ranks(unique);
    std::vector<int> ranks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ranks[i] = uniqueRanks[static_cast<std::size_t>(slotOf[i])];
    }
    return ranks;
}

// "Date", "From" and "To" sort by time, not by their texts: under a 12-hour or unpadded
// time format the texts would put 10:00 before 9:00. Where the texts are fixed-width digits the
// order is the same.
std::int64_t TSituationTable::TimeKey(const TSituationRecord& record, TClipColumn column) const {
    if (column == TClipColumn::Date) {
        // Day 2 at 1,000 ms gives 2 * kMsPerDay + 1,000, so dates order first and the time of day
        // orders within a day.
        return record.startMs + static_cast<std::int64_t>(record.matchDay) * kivdatetime::kMsPerDay;
    }
    // "To" uses the end time; "From" and any other column use the start time.
    return column == TClipColumn::To ? record.endMs : record.startMs;
}

// Equal times rank equal; the ranks keep the order of the times, with gaps where a time no
// situation has any more stood. A few situations added or read again by edits are ranked among
// the others without sorting them all again.
void TSituationTable::TimeSortRanks(TClipColumn column, TTimeOrder& order,
                                    std::vector<int>& ranks) const {
    // The fast path places only situations added or reread since the last call. It needs an
    // earlier build, no shrink, and at most 64 such edits, because each insert shifts every rank.
    constexpr std::size_t kFewEdits = 64;
    const std::size_t added = m_records.size() - std::min(order.count, m_records.size());
    const std::size_t reread = m_rereads.size() - std::min(order.rereads, m_rereads.size());
    if (order.built && order.count <= m_records.size() && added + reread <= kFewEdits) {
        ranks.resize(m_records.size(), 0);
        const auto place = [&](int ordinal) {
            const std::int64_t key = TimeKey(m_records[static_cast<std::size_t>(ordinal)], column);
            // The rank is the count of smaller known keys. If keys are [100, 300] with ranks [0,
            // 1], a new 200 lands at 1 and is inserted. Ranks of 1 or more move up, giving [0, 2],
            // and the newcomer gets 1.
            const auto at = std::lower_bound(order.keys.begin(), order.keys.end(), key);
            const int rank = static_cast<int>(at - order.keys.begin());
            // Keys are never removed, so a reread's old time stays as a gap, and equal ranks still
            // mean equal times.
            if (at == order.keys.end() || *at != key) {
                order.keys.insert(at, key);
                for (int& other : ranks) {
                    other += other >= rank ? 1 : 0;
                }
            }
            ranks[static_cast<std::size_t>(ordinal)] = rank;
        };
        for (std::size_t o = order.count; o < m_records.size(); ++o) {
            place(static_cast<int>(o));
        }
        for (std::size_t i = order.rereads; i < m_rereads.size(); ++i) {
            place(m_rereads[i]);
        }
    } else {
        // The full path sorts (key, number) pairs and numbers distinct keys in order. Keys 300,
        // 100, 300 give ranks [1, 0, 1].
        std::vector<std::pair<std::int64_t, int>> keys;
        keys.reserve(m_records.size());
        for (std::size_t o = 0; o < m_records.size(); ++o) {
            keys.emplace_back(TimeKey(m_records[o], column), static_cast<int>(o));
        }
        std::sort(keys.begin(), keys.end());
        ranks.assign(m_records.size(), 0);
        order.keys.clear();
        for (const auto& [key, ordinal] : keys) {
            if (order.keys.empty() || order.keys.back() != key) {
                order.keys.push_back(key);
            }
            ranks[static_cast<std::size_t>(ordinal)] = static_cast<int>(order.keys.size()) - 1;
        }
    }
    // Records how far ranking has gone, so the next call handles only later additions and rereads.
    order.count = m_records.size();
    order.rereads = m_rereads.size();
    order.built = true;
}

// For each record, the key is the joined answers of the first question whose text is the sort
// category. A record without that question gets an empty key.
std::vector<std::string> TSituationTable::SortTexts(const std::string& sortCategory) const {
    std::vector<std::string> texts;
    texts.reserve(m_records.size());
    const TTextId questionText = m_texts.Find(sortCategory);
    for (const TSituationRecord& record : m_records) {
        std::string key;
        for (const TQuestionRecord& question : Questions(record)) {
            if (question.text != questionText) {
                continue;
            }
            key = AnswersText(question);
            break;
        }
        texts.push_back(std::move(key));
    }
    return texts;
}

const std::vector<int>& TSituationTable::SortRanks(const std::string& sortCategory) const {
    // Sort ranks are cached per category against RecordState, so presentation edits do not
    // invalidate them.
    TCached<std::vector<int>>& cached = m_sortRanks[sortCategory];
    if (cached.state == RecordState()) {
        return cached.value;
    }
    // The fixed columns of the clip list sort by what they show; "Clip Team" and "Name" would
    // otherwise be taken for questions and leave the list unsorted. Of the other fixed
    // categories, "Medium" and "Team" sort by their values.
    TRecordText field = nullptr;
    const std::optional<TClipColumn> column = FindFixedClipColumn(sortCategory);
    if (column) {
        // "Date" sorts by the time of the clip, not by the match's date alone.
        field = *column == TClipColumn::Date ? nullptr : ClipColumnText(*column);
    } else if (const std::optional<TFixedCategory> fixed = FindFixedCategory(sortCategory)) {
        if (*fixed == TFixedCategory::Medium) {
            field = &TSituationRecord::medium;
        } else if (*fixed == TFixedCategory::Team) {
            field = &TSituationRecord::team;
        }
    }
    if (field) {
        cached.value.resize(m_records.size());
        for (std::size_t o = 0; o < m_records.size(); ++o) {
            // The rank is the field text's position in the pool's order. RecordState includes the
            // pool version, so new texts force a rebuild.
            cached.value[o] = m_texts.Rank(m_records[o].*field);
        }
    } else if (column) {
        // The time order lives in m_timeOrders across cache misses, which is what allows the
        // incremental path.
        TimeSortRanks(*column, m_timeOrders[sortCategory], cached.value);
    } else {
        cached.value = RanksOfTexts(SortTexts(sortCategory));
    }
    cached.state = RecordState();
    return cached.value;
}

const TTabulation& TSituationTable::Tabulation(const std::string& categoryName) const {
    TCached<TTabulation>& cached = m_tabulations[categoryName];
    // Keyed on State, so presentation edits rebuild tabulations as well.
    if (cached.state != State()) {
        cached.value = BuildTabulation(categoryName);
        cached.state = State();
    }
    return cached.value;
}

// Values are stored flat, with offsets per situation. Values {A}, {}, {B, C} give offsets [0, 1,
// 1, 3] and values [A, B, C]. An empty category name gives every situation no values.
TTabulation TSituationTable::BuildTabulation(const std::string& categoryName) const {
    TTabulation tabulation;
    tabulation.offsets.reserve(m_records.size() + 1);
    tabulation.offsets.push_back(0);
    if (categoryName.empty()) {
        tabulation.offsets.resize(m_records.size() + 1, 0);
        return tabulation;
    }
    const TTextId empty = m_empty;
    const TTextId categoryText = m_texts.Find(categoryName);
    const std::optional<TFixedCategory> fixed = FindFixedCategory(categoryName);
    for (std::size_t o = 0; o < m_records.size(); ++o) {
        const TSituationRecord& r = m_records[o];
        const std::size_t first = tabulation.values.size();
        if (fixed) {
            switch (*fixed) {
            case TFixedCategory::Medium:
                tabulation.values.push_back(r.medium);
                break;
            case TFixedCategory::Team:
                tabulation.values.push_back(r.team);
                break;
            case TFixedCategory::Team1:
                tabulation.values.push_back(r.home);
                break;
            case TFixedCategory::Team2:
                tabulation.values.push_back(r.guest);
                break;
            case TFixedCategory::ClipType:
                tabulation.values.push_back(r.clipType);
                break;
            case TFixedCategory::TimeInterval:
                tabulation.values.push_back(r.interval);
                break;
            case TFixedCategory::Presentation:
                if (m_presentationNames[o] != kNoText) {
                    tabulation.values.push_back(m_presentationNames[o]);
                }
                break;
            }
        } else if (categoryText != kNoText) {
            for (const TQuestionRecord& question : Questions(r)) {
                if (question.text != categoryText) {
                    continue;
                }
                // A question with no answers tabulates as "none", while empty answers are skipped
                // here; AddCountingPairs counts those as "none".
                if (question.answerCount == 0) {
                    tabulation.values.push_back(m_none);
                }
                for (TTextId answer : Answers(question)) {
                    if (answer != empty) {
                        tabulation.values.push_back(answer);
                    }
                }
            }
        }
        // Only the first value is checked, since fixed categories push at most one. For example,
        // the empty team of a situation without a team shows as "none".
        if (tabulation.values.size() > first && tabulation.values[first] == empty) {
            tabulation.values[first] = m_none;
        }
        tabulation.offsets.push_back(static_cast<int>(tabulation.values.size()));
    }
    return tabulation;
}
