#pragma once
// The clip list: one row per situation of the current result in the result's sort order,
// with the match, the times, the team and the clip type, and a column per question that the
// listed situations answer. Selecting a row hands the clip to the media controller; the
// controller moves the selection as it plays on. A click on the selected row, Enter on it or a
// double-click on any row plays that clip from its start. A header click sorts by that column.

#include "Agents.h"

#include <QHash>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

class TSituationTable;
class TClipListModel;

using TSelectSituationEvent = std::function<void(TSituation* aSituation)>;

class TQueryResultIndex final : public QTreeView,
                                public IQueryResultView,
                                public IQueryResultObserver,
                                public IMediaListener {
    Q_OBJECT
public:
    explicit TQueryResultIndex(QWidget* parent = nullptr);
    // Leaves the result model and the media controller it listens to.
    ~TQueryResultIndex() override;

    // Told of every change of the selected row, with its situation or none.
    TSelectSituationEvent OnSelectSituation;

    bool ShowMediaColumns() const;
    void SetShowMediaColumns(bool show);
    bool ShowTeamColumns() const;
    // Once false, the "Team 1", "Team 2" and "Clip Team" columns are gone for good.
    void SetShowTeamColumns(bool show);

    // The situation of the selected row, or none.
    TSituation* SelectedSituation() const;
    int RowCount() const;
    QStringList Captions() const;
    QString Text(int row, int column) const;
    TSituation* Situation(int row) const;

    // IQueryResultView
    void SetResultModel(std::shared_ptr<IQueryResultModel> model) override;
    std::shared_ptr<IQueryResultModel> GetResultModel() override { return m_result; }
    void QueryModelChanged(IQueryModel& queryModel) override;
    void SetMediaController(std::shared_ptr<IMediaController> mediaController) override;
    // IQueryResultObserver
    void ClipInserted(TSituation* situation, int index) override;
    void ClipDeleted(TSituation* item, int index) override;
    void ClipUpdated(TSituation* situation, int index) override;
    void ResultChanged(IQueryResultModel& model) override { Fill(model); }
    void SortChanged(IQueryResultModel& model) override { Fill(model); }
    void ClipMovedDown(int index) override;
    void ClipMovedUp(int index) override;
    // IMediaListener
    void ClipChanged(int index, int count) override;
    void TimeChanged(double, double) override {}
    void WindSpeedChanged(double) override {}
    void AudioChanged(bool, int) override {}

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Fill(IQueryResultModel& model);
    void SelectQuietly(int row);
    void UserSelected(int row);
    // A click on the selected row, Enter on it or a double-click: that clip from its start.
    void PlayFromStart(int row);
    // Whether Enter on the selected row starts it: not while that clip is the one playing or
    // paused, where Enter stays the window's play and pause.
    bool EnterStartsSelectedRow();
    int SelectedRow() const;
    void HeaderClicked(int column);
    void LayColumns();
    void WidenColumns(int firstRow, int lastRow);

    std::shared_ptr<IQueryResultModel> m_result;
    std::shared_ptr<IMediaController> m_mediaController;
    TClipListModel* m_rows;
    std::vector<int> m_grownWidths; // per column, as grown so far
    int TextWidth(const QString& text);
    QHash<QString, int> m_textWidths; // measured once per document, by pattern
    QChar m_widestDigit;
    // Situations whose fixed columns' texts the grown widths hold, by situation number, of
    // that table as it stood after that many of its rereads.
    std::vector<bool> m_measured;
    const TSituationTable* m_measuredTable = nullptr;
    std::size_t m_measuredRereads = 0;
    void ForgetMeasured() { m_measured.clear(); }
    // False from new statistics until the first fill over them: the same situation numbers
    // then name other situations.
    bool m_sameStatistics = false;
    int m_quiet = 0;               // the user-selection reaction is off while above 0
    int m_pressedSelectedRow = -1; // the selected row that the last press was on, if any
};
