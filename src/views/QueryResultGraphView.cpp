/*
 * Turns the cross counts of an observed result model into bar series of a chart, and turns clicks
 * on bars back into value toggles on the definition model. ResultChanged rebuilds the chart only
 * once both models are set. Rebuild makes one series per secondary value with one bar per primary
 * value, using "Total" in place of a missing category, then publishes. The drawing is loaded on
 * the first show or the first call to Drawing, and a failed load puts a notice label in its place.
 * A click only records the bar, and the toggles wait for the mouse release.
 */
#include "QueryResultGraphView.h"

#include "BarChartModule.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// Stands for a missing category on either axis: it is the series title or bar label, and the key
// passed to GetCrossCount. Bars with this value toggle nothing.
const QString kTotal = QStringLiteral("Total");
}

TQueryResultGraphView::TQueryResultGraphView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_chart, &TBarChart::BarClicked, this, &TQueryResultGraphView::BarClicked);
    connect(&m_chart, &TBarChart::MouseReleased, this, &TQueryResultGraphView::MouseReleased);
}

TQueryResultGraphView::~TQueryResultGraphView() {
    StopObserving(m_result, static_cast<IQueryResultObserver*>(this));
}

IBarChartDrawing* TQueryResultGraphView::Drawing() {
    // Either member being set means a load was already tried, so a failed load answers null again
    // without retrying.
    if (m_drawing || m_notice) {
        return m_drawing;
    }
    QString error;
    if (IBarChartModule* module = LoadBarChartModule(&error)) {
        // It draws what the chart holds already, and follows it from then on.
        m_drawing = module->CreateDrawing(m_chart, this);
        layout()->addWidget(m_drawing->Widget());
        connect(&m_chart, &TBarChart::ContentChanged, this, [this] { m_drawing->Redraw(); });
    } else {
        m_notice = new QLabel(QStringLiteral("The graph cannot be shown: %1").arg(error), this);
        m_notice->setObjectName(QStringLiteral("GraphNotice"));
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        layout()->addWidget(m_notice);
    }
    return m_drawing;
}

void TQueryResultGraphView::showEvent(QShowEvent* event) {
    Drawing();
    QWidget::showEvent(event);
}

void TQueryResultGraphView::SetResultModel(std::shared_ptr<IQueryResultModel> model) {
    Observe(m_result, std::move(model), static_cast<IQueryResultObserver*>(this));
}

void TQueryResultGraphView::ResultChanged(IQueryResultModel& model) {
    // Changes that arrive before both models are set are dropped, and the chart keeps its old
    // bars.
    if (m_definition && m_result) {
        Rebuild(model);
    }
}

// Reuses a series with the same title, so equal secondary texts add their bars to one series.
TBarSeries& TQueryResultGraphView::SeriesFor(const QString& title) {
    if (TBarSeries* series = m_chart.FindSeries(title)) {
        return *series;
    }
    return m_chart.AddSeries(title);
}

void TQueryResultGraphView::Rebuild(IQueryResultModel& model) {
    m_chart.RemoveAllSeries();
    std::shared_ptr<IQueryProperty> primary =
        m_definition->FindProperty(m_definition->GetPrimaryCategory());
    std::shared_ptr<IQueryProperty> secondary =
        m_definition->FindProperty(m_definition->GetSecondaryCategory());
    // With primary values A and B and secondary values X and Y, this builds series X with bars A
    // and B counted by (A,X) and (B,X), then series Y likewise.
    if (primary && secondary) {
        for (int s = 0; s < secondary->GetValueCount(); ++s) {
            const QString secondaryValue = secondary->GetValue(s)->GetText();
            TBarSeries& series = SeriesFor(secondaryValue);
            for (int p = 0; p < primary->GetValueCount(); ++p) {
                const QString primaryValue = primary->GetValue(p)->GetText();
                series.AddBar(model.GetCrossCount(primaryValue, secondaryValue), primaryValue);
            }
        }
    } else if (primary) {
        TBarSeries& series = SeriesFor(kTotal);
        for (int p = 0; p < primary->GetValueCount(); ++p) {
            const QString primaryValue = primary->GetValue(p)->GetText();
            series.AddBar(model.GetCrossCount(primaryValue, kTotal), primaryValue);
        }
    } else if (secondary) {
        for (int s = 0; s < secondary->GetValueCount(); ++s) {
            const QString secondaryValue = secondary->GetValue(s)->GetText();
            SeriesFor(secondaryValue).AddBar(model.GetCrossCount(kTotal, secondaryValue), kTotal);
        }
    } else {
        SeriesFor(kTotal).AddBar(model.GetCrossCount(kTotal, kTotal), kTotal);
    }
    m_chart.Publish();
}

void TQueryResultGraphView::BarClicked(int seriesIndex, int barIndex) {
    const TBarSeries& series = m_chart.Series(seriesIndex);
    // Rebuild titled each series by a secondary value and labelled each bar by a primary value.
    m_pendingSecondary = series.Title();
    m_pendingPrimary = series.Label(barIndex);
}

void TQueryResultGraphView::MouseReleased() {
    // A release with no click recorded before it does nothing.
    if (m_pendingPrimary.isEmpty() && m_pendingSecondary.isEmpty()) {
        return;
    }
    // Clears the pending values before the definition check, so a click is never applied twice.
    const QString secondaryValue = std::exchange(m_pendingSecondary, QString());
    const QString primaryValue = std::exchange(m_pendingPrimary, QString());
    if (!m_definition) {
        return;
    }
    // Read the categories before the first toggle rebuilds the chart.
    const QString primary = m_definition->GetPrimaryCategory();
    const QString secondary = m_definition->GetSecondaryCategory();
    // Total means that axis has no category, so that side has no value to toggle.
    if (secondaryValue != kTotal) {
        m_definition->ToggleValue(secondary, secondaryValue);
    }
    if (primaryValue != kTotal) {
        m_definition->ToggleValue(primary, primaryValue);
    }
}
