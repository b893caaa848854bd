#pragma once
// Stands for a view whose page is built when it is first shown. The coordinators wire it at
// start as they wire every view: it keeps the models and the controller they hand it, and it
// holds the view's place among the models' observers, where the order counts (the result model
// hears of a rebuilt definition after the views). Once the page is built, Attach hands the
// view all it kept and brings it up to the current definition and result; from then on the
// stand-in passes every call and notification on to it.

#include "Agents.h"

#include <memory>
#include <type_traits>

class TViewStandIn final : public IQueryDefinitionView,
                           public IQueryResultView,
                           public IQueryDefinitionObserver,
                           public IQueryResultObserver {
public:
    TViewStandIn() = default;
    // Leaves the models it observes.
    ~TViewStandIn() override;
    TViewStandIn(const TViewStandIn&) = delete;
    TViewStandIn& operator=(const TViewStandIn&) = delete;

    // Once, with the view built: a definition view, a result view or both.
    template <class TView> void Attach(TView& view) {
        Attach(Part<IQueryDefinitionView>(view), Part<IQueryDefinitionObserver>(view),
               Part<IQueryResultView>(view), Part<IQueryResultObserver>(view));
    }
    bool IsAttached() const { return m_attached; }

    // IQueryDefinitionView
    void SetDefinitionModel(std::shared_ptr<IQueryDefinitionModel> definition) override;
    std::shared_ptr<IQueryDefinitionModel> GetDefinitionModel() override { return m_definition; }
    void SetDefinitionController(IQueryDefinitionController* controller) override;
    // IQueryResultView
    void SetResultModel(std::shared_ptr<IQueryResultModel> model) override;
    std::shared_ptr<IQueryResultModel> GetResultModel() override { return m_result; }
    void QueryModelChanged(IQueryModel& queryModel) override;
    void SetMediaController(std::shared_ptr<IMediaController> mediaController) override;
    // IQueryDefinitionObserver
    void DefinitionRebuilt(IQueryDefinitionModel& definition) override;
    void SelectionChanged(IQueryDefinitionModel& definition) override;
    void CategoriesChanged(IQueryDefinitionModel& definition) override;
    // IQueryResultObserver
    void ClipInserted(TSituation* situation, int index) override;
    void ClipDeleted(TSituation* situation, int index) override;
    void ClipUpdated(TSituation* situation, int index) override;
    void ResultChanged(IQueryResultModel& model) override;
    void SortChanged(IQueryResultModel& model) override;
    void ClipMovedDown(int index) override;
    void ClipMovedUp(int index) override;

private:
    template <class TInterface, class TView> static TInterface* Part(TView& view) {
        if constexpr (std::is_base_of_v<TInterface, TView>) {
            return &view;
        } else {
            return nullptr;
        }
    }
    void Attach(IQueryDefinitionView* definitionView, IQueryDefinitionObserver* definitionObserver,
                IQueryResultView* resultView, IQueryResultObserver* resultObserver);
    // The view registered itself with the model it was given; the stand-in stays the one
    // registered, in the view's place.
    void TakeDefinitionRegistration();
    void TakeResultRegistration();

    std::shared_ptr<IQueryDefinitionModel> m_definition;
    std::shared_ptr<IQueryResultModel> m_result;
    IQueryDefinitionController* m_controller = nullptr;
    std::shared_ptr<IMediaController> m_mediaController;
    // Whether the models have told anything since they were given: a view built before the
    // first document stays as empty as one that has seen nothing.
    bool m_definitionTold = false;
    bool m_resultTold = false;

    bool m_attached = false;
    IQueryDefinitionView* m_definitionView = nullptr;
    IQueryDefinitionObserver* m_definitionObserver = nullptr;
    IQueryResultView* m_resultView = nullptr;
    IQueryResultObserver* m_resultObserver = nullptr;
};
