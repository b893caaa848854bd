/*
 * Adapts TClipListRows to Qt's table model interface. The rows object holds the situations and
 * their texts, and this model wraps each change to it in the matching begin and end notifications
 * so that attached views stay consistent. Fill, Clear and the fixed-column flags reset the whole
 * model. Single-row edits announce an insert, removal or move, and an insert that brings new
 * columns also announces those columns. A drag carries the rows' situation identifiers as
 * newline-ended UTF-8 lines under a private MIME type, and DroppedSituations looks them up again
 * in a document.
 */
#include "ClipListModel.h"

#include "MatchStatFile.h"
#include "Situation.h"

#include <QMimeData>

#include <algorithm>

TClipListModel::TClipListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TClipListModel::Fill(const TSituationSet& set) {
    // A reset rather than row inserts, since every row and possibly the column set change at once.
    beginResetModel();
    m_rows.Fill(set);
    endResetModel();
}

void TClipListModel::Clear() {
    beginResetModel();
    m_rows.Clear();
    endResetModel();
}

void TClipListModel::SetFixedColumns(bool media, bool team) {
    // Both flags can change the column set, so one reset covers the two setters.
    beginResetModel();
    m_rows.SetShowMediaColumns(media);
    m_rows.SetShowTeamColumns(team);
    endResetModel();
}

const QString TClipListModel::kClipsMimeType = QStringLiteral("application/x-clipwise-situations");

std::vector<TSituation*> TClipListModel::DroppedSituations(const QMimeData& data,
                                                           const TMatchStatFile& document) {
    std::vector<TSituation*> situations;
    // SkipEmptyParts drops the empty piece after the newline that mimeData writes after every
    // identifier: "a\nb\n" gives a and b.
    const QStringList ids =
        QString::fromUtf8(data.data(kClipsMimeType)).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        // An identifier the document does not know, or one naming an element that is not a
        // TSituation, is skipped.
        if (auto* situation = dynamic_cast<TSituation*>(document.FindById(id.toStdString()))) {
            situations.push_back(situation);
        }
    }
    return situations;
}

Qt::ItemFlags TClipListModel::flags(const QModelIndex& index) const {
    // Asked of every row at each layout of the list: told without reading the situation's
    // element. A situation without an identifier cannot be named where it is dropped, so the
    // dragged data leaves it out.
    Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
    return index.isValid() && Situation(index.row()) ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList TClipListModel::mimeTypes() const {
    return {kClipsMimeType};
}

QMimeData* TClipListModel::mimeData(const QModelIndexList& indexes) const {
    // A selection gives one index per selected cell, so a row can appear once per column. Sorting
    // and then removing duplicates keeps each row once, in list order: rows 3, 1, 3 give 1, 3.
    std::vector<int> rows;
    for (const QModelIndex& index : indexes) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray ids;
    for (int row : rows) {
        const TSituation* situation = Situation(row);
        // Rows with no situation or an empty identifier add nothing, so the data can end up empty.
        if (const std::string id = situation ? situation->Id() : std::string(); !id.empty()) {
            ids += QByteArray::fromStdString(id) + '\n';
        }
    }
    // The caller takes ownership of the returned QMimeData, as QAbstractItemModel::mimeData
    // requires.
    auto* data = new QMimeData;
    data->setData(kClipsMimeType, ids);
    return data;
}

TSituation* TClipListModel::Situation(int row) const {
    return Contains(row) ? m_rows.Situation(row) : nullptr;
}

QString TClipListModel::Text(int row, int column) const {
    if (!Contains(row) || column < 0 || column >= ColumnCount()) {
        return {};
    }
    return m_rows.Text(row, column);
}

bool TClipListModel::InsertRow(int row, TSituation* situation) {
    // Out-of-range positions go to the ends: -5 inserts first, and anything past the end appends.
    row = std::clamp(row, 0, RowCount());
    const int columns = ColumnCount();
    // The rows decide whether the situation can be shown; the view hears of it afterwards.
    TClipListRows probe = m_rows;
    if (!probe.InsertRow(row, situation)) {
        return false;
    }
    // When the situation adds columns, the column insert encloses the row insert and they close in
    // reverse order: 5 columns growing to 7 announce columns 5 to 6.
    if (probe.ColumnCount() > columns) {
        beginInsertColumns({}, columns, probe.ColumnCount() - 1);
        beginInsertRows({}, row, row);
        m_rows = std::move(probe);
        endInsertRows();
        endInsertColumns();
        return true;
    }
    beginInsertRows({}, row, row);
    m_rows = std::move(probe);
    endInsertRows();
    return true;
}

void TClipListModel::RemoveRow(int row) {
    if (!Contains(row)) {
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.RemoveRow(row);
    endRemoveRows();
}

void TClipListModel::MoveRow(int from, int to) {
    if (!Contains(from) || !Contains(to) || from == to) {
        return;
    }
    // Qt counts the destination before the row is taken out.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_rows.MoveRow(from, to);
    endMoveRows();
}

int TClipListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : RowCount();
}

int TClipListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant TClipListModel::data(const QModelIndex& index, int role) const {
    // Only display and accessible text are answered, and both give the same cell text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return Text(index.row(), index.column());
}

QVariant TClipListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && section >= 0 &&
        section < ColumnCount()) {
        return Caption(section);
    }
    return {};
}
