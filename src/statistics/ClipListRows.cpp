/*
 * Keeps the list's rows as situation numbers into a shared situation table, with a column list
 * made of the fixed columns that the media and team flags allow, followed by the question columns.
 * Fill takes a set's sorted numbers and adds one column per question text the first time a row
 * answers it; InsertRow, RemoveRow and MoveRow then edit the numbers. Cell texts are computed from
 * the table's records when asked for. DistinctTexts gathers each column's different texts in one
 * pass, using flags per interned text id or per time slot, so that each text is formatted once.
 */
#include "ClipListRows.h"

#include "KivDateTime.h"
#include "Situation.h"
#include "SituationTable.h"
#include "UntStatistics.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace {

// The answers of a question record, compared by their interned texts.
struct TAnswersHash {
    // The hash starts from the length and mixes in each id in order, so [a, b] and [b, a] usually
    // hash apart, just as TAnswersEqual tells them apart.
    std::size_t operator()(std::span<const TTextId> answers) const {
        std::size_t hash = answers.size();
        for (TTextId answer : answers) {
            hash = hash * 1000003u ^ static_cast<std::size_t>(answer);
        }
        return hash;
    }
};
struct TAnswersEqual {
    bool operator()(std::span<const TTextId> a, std::span<const TTextId> b) const {
        // The four-iterator form also compares lengths, so a list never equals a longer list that
        // starts with it.
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
};

using TQuestionIterator = std::span<const TQuestionRecord>::iterator;

// When a situation asks one question twice, the later answers show, as they overwrite the
// earlier ones in the list.
bool Shows(TQuestionIterator question, TQuestionIterator end) {
    // A record shows when it has answers and no later record of the same text has any. With the
    // text at positions 0 and 2, both answered, only 2 shows; if 2 has no answers, 0 shows.
    return question->answerCount > 0 &&
           std::none_of(question + 1, end, [&](const TQuestionRecord& later) {
               return later.text == question->text && later.answerCount > 0;
           });
}

} // namespace

TClipListRows::TClipListRows() {
    LayFixedColumns();
}

void TClipListRows::SetShowMediaColumns(bool show) {
    m_showMedia = show;
    LayFixedColumns();
}

void TClipListRows::SetShowTeamColumns(bool show) {
    m_showTeam = show;
    LayFixedColumns();
}

// Rebuilds the fixed columns from the flags and keeps the question columns after them, in their
// order; a fixed column marked as both media and team needs both flags.
void TClipListRows::LayFixedColumns() {
    std::vector<TColumn> columns;
    for (const TClipColumnInfo& fixed : kFixedClipColumns) {
        if ((!fixed.media || m_showMedia) && (!fixed.team || m_showTeam)) {
            columns.push_back({fixed.column, kNoText, ClipColumnText(fixed.column)});
        }
    }
    // Question columns always start at m_fixedCount; DistinctTexts splits its work at this index.
    m_fixedCount = static_cast<int>(columns.size());
    for (const TColumn& column : m_columns) {
        if (column.kind == TClipColumn::Question) {
            columns.push_back(column);
        }
    }
    m_columns = std::move(columns);
}

void TClipListRows::Clear() {
    // Without a table, InsertRow returns false until the next fill.
    m_table.reset();
    m_ordinals.clear();
    m_columns.clear();
    LayFixedColumns();
}

void TClipListRows::Fill(const TSituationSet& set) {
    Clear();
    const int count = set.SortedCount();
    // An empty set, or one without a table, leaves the list cleared.
    if (count == 0 || !set.Table()) {
        return;
    }
    // The rows share ownership of the table, so they stay valid after the set moves on.
    m_table = set.Table()->shared_from_this();
    m_ordinals.reserve(static_cast<std::size_t>(count));
    // Question texts are interned, so "seen" is a flag per text of the pool.
    std::vector<bool> seen(static_cast<std::size_t>(m_table->Texts().Count()), false);
    for (int row = 0; row < count; ++row) {
        const int ordinal = set.SortedOrdinal(row);
        m_ordinals.push_back(ordinal);
        AddQuestionColumns(ordinal, seen);
    }
}

void TClipListRows::AddQuestionColumns(int ordinal, std::vector<bool>& seen) {
    for (const TQuestionRecord& question : m_table->Questions(m_table->Record(ordinal))) {
        const auto text = static_cast<std::size_t>(question.text);
        // A question that is asked but has no answers adds no column.
        if (question.answerCount > 0 && !seen[text]) {
            seen[text] = true;
            m_columns.push_back({TClipColumn::Question, question.text});
        }
    }
}

bool TClipListRows::InsertRow(int row, TSituation* situation) {
    // The number is -1 without a table or for a situation the table does not hold; nothing changes
    // then.
    const int ordinal = m_table ? m_table->Find(situation) : -1;
    if (ordinal < 0) {
        return false;
    }
    // The flags are rebuilt from the present question columns, so only texts not yet in a column
    // are appended.
    std::vector<bool> seen(static_cast<std::size_t>(m_table->Texts().Count()), false);
    for (const TColumn& column : m_columns) {
        if (column.kind == TClipColumn::Question) {
            seen[static_cast<std::size_t>(column.question)] = true;
        }
    }
    AddQuestionColumns(ordinal, seen);
    row = std::clamp(row, 0, RowCount());
    m_ordinals.insert(m_ordinals.begin() + row, ordinal);
    return true;
}

void TClipListRows::RemoveRow(int row) {
    m_ordinals.erase(m_ordinals.begin() + CheckedRow(row));
}

void TClipListRows::MoveRow(int from, int to) {
    // The number is read before the removal, and to counts positions after it: rows [a, b, c] with
    // MoveRow(0, 2) become [b, c], then [b, c, a].
    const int ordinal = m_ordinals[static_cast<std::size_t>(CheckedRow(from))];
    RemoveRow(from);
    m_ordinals.insert(m_ordinals.begin() + std::clamp(to, 0, RowCount()), ordinal);
}

int TClipListRows::CheckedRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        throw std::out_of_range("No clip list row " + std::to_string(row) + ".");
    }
    return row;
}

TClipColumn TClipListRows::Column(int column) const {
    // An index outside the columns throws std::out_of_range through at().
    return m_columns.at(static_cast<std::size_t>(column)).kind;
}

QString TClipListRows::Caption(int column) const {
    const TColumn& c = m_columns.at(static_cast<std::size_t>(column));
    if (c.kind == TClipColumn::Question) {
        return QString::fromStdString(m_table->Texts().Text(c.question));
    }
    // The caption of a fixed column comes from the column table, read as Latin-1.
    return QString::fromLatin1(ClipColumnInfo(c.kind).caption);
}

int TClipListRows::InitialWidth(int column) const {
    return ClipColumnInfo(Column(column)).width;
}

int TClipListRows::MinimumWidth(int column) const {
    return ClipColumnInfo(Column(column)).minimumWidth;
}

const TSituationRecord& TClipListRows::Record(int row) const {
    return m_table->Record(m_ordinals.at(static_cast<std::size_t>(row)));
}

TSituation* TClipListRows::Situation(int row) const {
    return Record(row).situation;
}

std::int64_t TClipListRows::TimeKey(const TSituationRecord& record, TClipColumn kind) const {
    const bool blank = kind == TClipColumn::From ? record.startBlank : record.endBlank;
    const std::int64_t ms = kind == TClipColumn::From ? record.startMs : record.endMs;
    // The blank flag wins over the stored milliseconds. Otherwise the time is rounded down to the
    // format's step: with a step of 1000 ms, 12,345,678 becomes 12,345,000, so times that show
    // alike share one key.
    return blank ? kBlankTime : ms - ms % m_table->Format().TimeResolutionMs();
}

std::string TClipListRows::TimeText(std::int64_t key) const {
    return key == kBlankTime ? std::string() : m_table->Format().FormatTimeOfDayMs(key);
}

const TQuestionRecord* TClipListRows::ShownQuestion(const TSituationRecord& record,
                                                    TTextId question) const {
    const std::span<const TQuestionRecord> questions = m_table->Questions(record);
    // The first record of this text that Shows is the last one that has answers, as Shows checks
    // every later record.
    for (auto q = questions.begin(); q != questions.end(); ++q) {
        if (q->text == question && Shows(q, questions.end())) {
            return &*q;
        }
    }
    return nullptr;
}

std::string TClipListRows::QuestionText(const TSituationRecord& record, TTextId question) const {
    const TQuestionRecord* shown = ShownQuestion(record, question);
    return shown ? m_table->AnswersText(*shown) : std::string();
}

QString TClipListRows::Text(int row, int column) const {
    const TColumn& c = m_columns.at(static_cast<std::size_t>(column));
    switch (c.kind) {
    case TClipColumn::From:
    case TClipColumn::To:
        return QString::fromStdString(TimeText(TimeKey(Record(row), c.kind)));
    case TClipColumn::Question:
        return QString::fromStdString(QuestionText(Record(row), c.question));
    default:
        // The column's member pointer picks which text id of the record the column shows.
        return QString::fromStdString(m_table->Texts().Text(Record(row).*c.text));
    }
}

// One pass over the rows for all columns: formatting is the costly part, so each time, text
// and list of answers is made into a text once, not once a row.
std::vector<std::vector<QString>>
TClipListRows::DistinctTexts(const std::vector<bool>* measured) const {
    std::vector<std::vector<QString>> texts(m_columns.size());
    if (RowCount() == 0) {
        return texts;
    }
    const auto textCount = static_cast<std::size_t>(m_table->Texts().Count());
    // A time's slot is its step of the time format, after the blank time's.
    const std::int64_t step = m_table->Format().TimeResolutionMs();
    // With a step of 1000 ms, the blank time is slot 0 and 5,000 ms is slot 6.
    const auto timeSlot = [step](std::int64_t key) {
        return key == kBlankTime ? 0 : static_cast<std::size_t>(key / step) + 1;
    };
    struct TMet {
        // A fixed column's texts by id or its times by slot; a question column's single
        // answers by id, most questions having one answer.
        std::vector<bool> seen;
        // Answers are interned, so equal lists of answers give equal texts.
        std::unordered_set<std::span<const TTextId>, TAnswersHash, TAnswersEqual> answers;
        int answeredRows = 0;
    };
    std::vector<TMet> met(m_columns.size());
    // Maps a question text id to its column index; -1 for texts without a column.
    std::vector<int> questionColumns(textCount, -1); // by question text
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        switch (m_columns[c].kind) {
        case TClipColumn::From:
        case TClipColumn::To:
            // Sized so that every key from 0 to kMsPerDay − 1 has its own slot.
            met[c].seen.assign(timeSlot(kivdatetime::kMsPerDay - 1) + 1, false);
            break;
        case TClipColumn::Question:
            questionColumns[static_cast<std::size_t>(m_columns[c].question)] = static_cast<int>(c);
            // Question columns also get flags by text id, for their single answers.
            [[fallthrough]];
        default:
            met[c].seen.assign(textCount, false);
        }
    }
    const auto fixed = static_cast<std::size_t>(m_fixedCount);
    for (int row = 0; row < RowCount(); ++row) {
        const TSituationRecord& record = Record(row);
        const auto ordinal = static_cast<std::size_t>(m_ordinals[static_cast<std::size_t>(row)]);
        const bool known = measured && ordinal < measured->size() && (*measured)[ordinal];
        // For a situation marked in measured the loop bound is 0: its fixed columns are skipped,
        // but its answers below still count.
        for (std::size_t c = 0; c < (known ? 0 : fixed); ++c) {
            const TClipColumn kind = m_columns[c].kind;
            std::vector<bool>& seen = met[c].seen;
            if (kind == TClipColumn::From || kind == TClipColumn::To) {
                const std::int64_t key = TimeKey(record, kind);
                if (!seen[timeSlot(key)]) {
                    seen[timeSlot(key)] = true;
                    texts[c].push_back(QString::fromStdString(TimeText(key)));
                }
                continue;
            }
            const TTextId id = record.*m_columns[c].text;
            if (!seen[static_cast<std::size_t>(id)]) {
                seen[static_cast<std::size_t>(id)] = true;
                texts[c].push_back(QString::fromStdString(m_table->Texts().Text(id)));
            }
        }
        const std::span<const TQuestionRecord> questions = m_table->Questions(record);
        for (auto q = questions.begin(); q != questions.end(); ++q) {
            const int c = questionColumns[static_cast<std::size_t>(q->text)];
            if (c >= 0 && Shows(q, questions.end())) {
                TMet& column = met[static_cast<std::size_t>(c)];
                const std::span<const TTextId> answers = m_table->Answers(*q);
                // Lists of several answers go straight into the set; a single answer is checked
                // against its flag first, so the common case needs no hashing.
                if (answers.size() > 1) {
                    column.answers.insert(answers);
                } else if (!column.seen[static_cast<std::size_t>(answers[0])]) {
                    column.seen[static_cast<std::size_t>(answers[0])] = true;
                    column.answers.insert(answers);
                }
                // Counts the rows whose cell in this column is not empty.
                ++column.answeredRows;
            }
        }
    }
    for (std::size_t c = fixed; c < m_columns.size(); ++c) {
        // Two lists may still join to one text ("a & b" as one answer or as two).
        std::unordered_set<std::string> distinct;
        // Fewer answered rows than rows means some cell is empty, so the empty text is among the
        // column's texts.
        if (met[c].answeredRows < RowCount()) {
            distinct.insert(std::string());
        }
        for (std::span<const TTextId> answers : met[c].answers) {
            distinct.insert(m_table->AnswersText(answers));
        }
        // Question columns come out in the set's order, with no sorting.
        for (const std::string& text : distinct) {
            texts[c].push_back(QString::fromStdString(text));
        }
    }
    return texts;
}
