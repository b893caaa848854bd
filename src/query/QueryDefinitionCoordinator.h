/*
 * Forwards query-model changes to the definition model and answers document requests through the
 * query controller. SetQueryModel rebuilds the definition and clears its categories.
 * UpdateQueryModel refreshes it and keeps the selections that still exist.
 */
#pragma once

#include "Agents.h"

#include <memory>
#include <vector>

// Creates a definition controller for every definition view of a query window and stands
// between the query controller and the definition model.
class TQueryDefinitionCoordinator final : public IQueryDefinitionCoordinator {
public:
    TQueryDefinitionCoordinator(IQueryController* queryController,
                                const std::shared_ptr<IQueryDefinitionFactory>& factory,
                                IQueryView* queryView,
                                std::shared_ptr<IQueryDefinitionModel> definition);

    void AddController(std::shared_ptr<IQueryDefinitionController> controller) override;
    // Rebuild drops every selected value and both categories. Update, the next line, selects again
    // each value whose property name and text survive the new statistics.
    void SetQueryModel(IQueryModel& queryModel) override { m_definition->Rebuild(queryModel); }
    void UpdateQueryModel(IQueryModel& queryModel) override { m_definition->Update(queryModel); }
    std::shared_ptr<IQueryDefinitionModel> GetDefinitionModel() override { return m_definition; }
    void AddObserver(IQueryDefinitionObserver* observer) override;
    void RemoveObserver(IQueryDefinitionObserver* observer) override;
    TMatchStatFile* GetDocument() override { return m_queryController->GetDocument(); }

private:
    IQueryController* m_queryController;
    std::shared_ptr<IQueryDefinitionModel> m_definition;
    // Holds shared ownership of each controller handed to AddController, so they live as long as
    // the coordinator.
    std::vector<std::shared_ptr<IQueryDefinitionController>> m_controllers;
};
