#pragma once
// A grid as its view shows it, read through the model behind the view rather than the grid's
// own counts: row 0 is the horizontal header, the rows below it are the model's rows.

#include <QAbstractItemModel>
#include <QTableView>

inline int ShownRowCount(const QTableView& view) {
    return view.model()->rowCount() + 1;
}

inline int ShownColumnCount(const QTableView& view) {
    return view.model()->columnCount();
}

inline QString ShownCell(const QTableView& view, int column, int row) {
    const QAbstractItemModel& model = *view.model();
    return row == 0 ? model.headerData(column, Qt::Horizontal).toString()
                    : model.index(row - 1, column).data().toString();
}
