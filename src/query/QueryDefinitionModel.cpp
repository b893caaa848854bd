/*
 * Builds query properties from the statistics' indexes and keeps them in the name order of one
 * shared TNameOrder. A name map gives direct lookup, and a second list in the same order holds the
 * properties that have a selected value. Properties report selection changes back through
 * PropertySelected and PropertyDeselected, which keep that list current. Observers hear of
 * rebuilds, selection changes and category changes through Notify, which Update holds back while
 * it reselects values.
 */
#include "QueryDefinitionModel.h"

#include "NameOrder.h"
#include "QueryProperty.h"
#include "QueryValue.h"
#include "UntStatistics.h"

#include <algorithm>

TQueryDefinitionModel::TQueryDefinitionModel() : m_order(std::make_shared<TNameOrder>()) {}

// Each remaining property is detached before the model goes, as Fill does before dropping them.
TQueryDefinitionModel::~TQueryDefinitionModel() {
    for (const auto& property : m_properties) {
        property->Detach();
    }
}

void TQueryDefinitionModel::Rebuild(IQueryModel& queryModel) {
    Fill(queryModel);
    m_primaryCategory.clear();
    m_secondaryCategory.clear();
    Notify(TNotification::Rebuilt);
}

// The selection is saved as (property name, value text) pairs before Fill discards it. For
// example, if P has x and y selected and the new statistics lack y, only P=x comes back selected.
void TQueryDefinitionModel::Update(IQueryModel& queryModel) {
    std::vector<std::pair<QString, QString>> selected;
    for (const auto& property : m_selected) {
        for (int v = 0; v < property->GetSelectedValueCount(); ++v) {
            selected.emplace_back(property->Name(), property->GetSelectedValue(v)->GetText());
        }
    }
    Fill(queryModel);
    // Each SetSelected below calls back PropertySelected; while quiet, those calls update
    // m_selected without notifying, so observers get the single Rebuilt at the end.
    ++m_quiet;
    for (const auto& [property, value] : selected) {
        if (std::shared_ptr<IQueryValue> kept = FindValue(property, value)) {
            kept->SetSelected(true);
        }
    }
    --m_quiet;
    Notify(TNotification::Rebuilt);
}

// With no statistics the model is left empty. An index with no entries adds no property. Two
// indexes of the same name share one property through FindOrAddProperty.
void TQueryDefinitionModel::Fill(IQueryModel& queryModel) {
    for (const auto& property : m_properties) {
        property->Detach();
    }
    m_properties.clear();
    m_byName.clear();
    m_selected.clear();
    if (const TSituationStatistics* statistics = queryModel.GetStatistics()) {
        const TSituationIndexes& indexes = statistics->Indexes();
        for (int i = 0; i < indexes.Count(); ++i) {
            const TSituationIndex& index = indexes.Items(i);
            const int count = index.EntryCount();
            if (count == 0) {
                continue;
            }
            std::shared_ptr<TQueryProperty> property =
                FindOrAddProperty(QString::fromStdString(index.Name()));
            // Keys come sorted in the same name order; each run of equal keys is one value.
            for (int entry = 0; entry < count; entry = index.KeyRunEnd(entry)) {
                // With keys a, a, b the loop visits entries 0 and 2, appending a and then b.
                property->AppendValue(QString::fromStdString(index.Key(entry)));
            }
        }
    }
}

// An existing property is returned unchanged. A new one goes in at upper_bound, so m_properties
// stays in name order, and a name that ties under the order lands after the ones already there.
std::shared_ptr<TQueryProperty> TQueryDefinitionModel::FindOrAddProperty(const QString& name) {
    if (auto it = m_byName.constFind(name); it != m_byName.cend()) {
        return *it;
    }
    auto property = std::make_shared<TQueryProperty>(this, m_order, name);
    auto position = std::upper_bound(
        m_properties.begin(), m_properties.end(), name,
        [this](const QString& n, const auto& p) { return m_order->Less(n, p->Name()); });
    m_properties.insert(position, property);
    m_byName.insert(name, property);
    return property;
}

// An unknown property or value is ignored without notice.
void TQueryDefinitionModel::ToggleValue(const QString& propertyName, const QString& valueText) {
    std::shared_ptr<IQueryValue> value = FindValue(propertyName, valueText);
    if (value) {
        value->SetSelected(!value->IsSelected());
    }
}

bool TQueryDefinitionModel::IsValueSelected(const QString& propertyName, const QString& valueText) {
    std::shared_ptr<IQueryValue> value = FindValue(propertyName, valueText);
    return value && value->IsSelected();
}

// A duplicate is not added twice; its present position is returned. Positions shift when an
// earlier observer is removed.
int TQueryDefinitionModel::AddObserver(IQueryDefinitionObserver* observer) {
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end()) {
        m_observers.push_back(observer);
        return static_cast<int>(m_observers.size()) - 1;
    }
    return static_cast<int>(it - m_observers.begin());
}

void TQueryDefinitionModel::RemoveObserver(IQueryDefinitionObserver* observer) {
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end()) {
        m_observers.erase(it);
    }
}

std::shared_ptr<IQueryValue> TQueryDefinitionModel::AddValue(const QString& propertyName,
                                                             const QString& valueText) {
    return FindOrAddProperty(propertyName)->FindOrAddValue(valueText);
}

std::shared_ptr<IQueryProperty> TQueryDefinitionModel::FindProperty(const QString& name) {
    return m_byName.value(name);
}

std::shared_ptr<IQueryValue> TQueryDefinitionModel::FindValue(const QString& propertyName,
                                                              const QString& valueText) {
    std::shared_ptr<TQueryProperty> property = m_byName.value(propertyName);
    return property ? property->FindValue(valueText) : nullptr;
}

bool TQueryDefinitionModel::IsPropertySelected(const QString& name) {
    return std::any_of(m_selected.begin(), m_selected.end(),
                       [&](const auto& property) { return property->Name() == name; });
}

// at throws std::out_of_range for an index outside the list.
std::shared_ptr<IQueryProperty> TQueryDefinitionModel::GetProperty(int index) {
    return m_properties.at(static_cast<std::size_t>(index));
}

std::shared_ptr<IQueryProperty> TQueryDefinitionModel::GetSelectedProperty(int index) {
    return m_selected.at(static_cast<std::size_t>(index));
}

void TQueryDefinitionModel::SetPrimaryCategory(const QString& category) {
    if (category != m_primaryCategory) {
        m_primaryCategory = category;
        Notify(TNotification::Categories);
    }
}

void TQueryDefinitionModel::SetSecondaryCategory(const QString& category) {
    if (category != m_secondaryCategory) {
        m_secondaryCategory = category;
        Notify(TNotification::Categories);
    }
}

// The property enters m_selected once, in name order. Selection is still notified when it was
// already there, since another of its values has been selected.
void TQueryDefinitionModel::PropertySelected(TQueryProperty& property) {
    if (std::find_if(m_selected.begin(), m_selected.end(),
                     [&](const auto& p) { return p.get() == &property; }) == m_selected.end()) {
        auto position = std::upper_bound(
            m_selected.begin(), m_selected.end(), property.Name(),
            [this](const QString& n, const auto& p) { return m_order->Less(n, p->Name()); });
        m_selected.insert(position, property.shared_from_this());
    }
    Notify(TNotification::Selection);
}

// An unknown property causes no notification. The property stays in m_selected while any of its
// values is still selected.
void TQueryDefinitionModel::PropertyDeselected(TQueryProperty& property, bool noValueSelected) {
    auto it = std::find_if(m_selected.begin(), m_selected.end(),
                           [&](const auto& p) { return p.get() == &property; });
    if (it == m_selected.end()) {
        return;
    }
    if (noValueSelected) {
        m_selected.erase(it);
    }
    Notify(TNotification::Selection);
}

void TQueryDefinitionModel::Notify(TNotification notification) {
    if (m_quiet > 0) {
        return;
    }
    // Observers may register, leave or change the model while they are told; one that
    // registers now is told next time, one that has left is not told any more. One of them
    // may also release the last owner of the model: it lives until the round is over.
    const std::shared_ptr<TQueryDefinitionModel> keepAlive = weak_from_this().lock();
    // Observers are called from a copy, so one that adds or removes observers does not disturb the
    // loop.
    const std::vector<IQueryDefinitionObserver*> observers = m_observers;
    for (IQueryDefinitionObserver* observer : observers) {
        // An observer removed earlier in this round is skipped.
        if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
            continue;
        }
        switch (notification) {
        case TNotification::Rebuilt:
            observer->DefinitionRebuilt(*this);
            break;
        case TNotification::Selection:
            observer->SelectionChanged(*this);
            break;
        case TNotification::Categories:
            observer->CategoriesChanged(*this);
            break;
        }
    }
}
