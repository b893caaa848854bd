#include "ViewStandIn.h"

#include "Observing.h"

TViewStandIn::~TViewStandIn() {
    StopObserving(m_definition, static_cast<IQueryDefinitionObserver*>(this));
    StopObserving(m_result, static_cast<IQueryResultObserver*>(this));
}

void TViewStandIn::Attach(IQueryDefinitionView* definitionView,
                          IQueryDefinitionObserver* definitionObserver,
                          IQueryResultView* resultView, IQueryResultObserver* resultObserver) {
    // A second Attach is ignored, so the pointers of the first view stay.
    if (m_attached) {
        return;
    }
    m_attached = true;
    m_definitionView = definitionView;
    m_definitionObserver = definitionObserver;
    m_resultView = resultView;
    m_resultObserver = resultObserver;
    // What the controllers gave, in the order they give it.
    if (m_definitionView) {
        if (m_controller) {
            m_definitionView->SetDefinitionController(m_controller);
        }
        if (m_definition) {
            m_definitionView->SetDefinitionModel(m_definition);
            TakeDefinitionRegistration();
        }
    }
    if (m_resultView) {
        if (m_result) {
            m_resultView->SetResultModel(m_result);
            TakeResultRegistration();
        }
        if (m_mediaController) {
            m_resultView->SetMediaController(m_mediaController);
        }
    }
    // Then the state: the definition as it is now, then the result over it, as after a
    // document opened.
    if (m_definitionObserver && m_definition && m_definitionTold) {
        m_definitionObserver->DefinitionRebuilt(*m_definition);
    }
    if (m_resultObserver && m_result && m_resultTold) {
        m_resultObserver->ResultChanged(*m_result);
    }
}

void TViewStandIn::TakeDefinitionRegistration() {
    // A view that is not a definition observer registered nothing, so there is nothing to remove.
    if (m_definitionObserver) {
        m_definition->RemoveObserver(m_definitionObserver);
    }
}

void TViewStandIn::TakeResultRegistration() {
    if (m_resultObserver) {
        m_result->RemoveObserver(m_resultObserver);
    }
}

// A new model clears the flag, so Attach replays it only if that model has notified since. With no
// view attached, the model is only kept.
void TViewStandIn::SetDefinitionModel(std::shared_ptr<IQueryDefinitionModel> definition) {
    Observe(m_definition, std::move(definition), static_cast<IQueryDefinitionObserver*>(this));
    m_definitionTold = false;
    if (m_definitionView) {
        m_definitionView->SetDefinitionModel(m_definition);
        // A null model still reaches the view, but there is no registration to take back.
        if (m_definition) {
            TakeDefinitionRegistration();
        }
    }
}

void TViewStandIn::SetDefinitionController(IQueryDefinitionController* controller) {
    m_controller = controller;
    if (m_definitionView) {
        m_definitionView->SetDefinitionController(controller);
    }
}

void TViewStandIn::SetResultModel(std::shared_ptr<IQueryResultModel> model) {
    Observe(m_result, std::move(model), static_cast<IQueryResultObserver*>(this));
    m_resultTold = false;
    if (m_resultView) {
        m_resultView->SetResultModel(m_result);
        if (m_result) {
            TakeResultRegistration();
        }
    }
}

// This is not kept: before Attach it is dropped.
void TViewStandIn::QueryModelChanged(IQueryModel& queryModel) {
    if (m_resultView) {
        m_resultView->QueryModelChanged(queryModel);
    }
}

void TViewStandIn::SetMediaController(std::shared_ptr<IMediaController> mediaController) {
    m_mediaController = std::move(mediaController);
    if (m_resultView) {
        m_resultView->SetMediaController(m_mediaController);
    }
}

// The flag is set even before Attach, when there is no observer to forward to; that is what lets
// Attach replay the definition.
void TViewStandIn::DefinitionRebuilt(IQueryDefinitionModel& definition) {
    m_definitionTold = true;
    if (m_definitionObserver) {
        m_definitionObserver->DefinitionRebuilt(definition);
    }
}

void TViewStandIn::SelectionChanged(IQueryDefinitionModel& definition) {
    m_definitionTold = true;
    if (m_definitionObserver) {
        m_definitionObserver->SelectionChanged(definition);
    }
}

void TViewStandIn::CategoriesChanged(IQueryDefinitionModel& definition) {
    m_definitionTold = true;
    if (m_definitionObserver) {
        m_definitionObserver->CategoriesChanged(definition);
    }
}

// Before Attach, clip notifications are dropped, and they do not set m_resultTold.
void TViewStandIn::ClipInserted(TSituation* situation, int index) {
    if (m_resultObserver) {
        m_resultObserver->ClipInserted(situation, index);
    }
}

void TViewStandIn::ClipDeleted(TSituation* situation, int index) {
    if (m_resultObserver) {
        m_resultObserver->ClipDeleted(situation, index);
    }
}

void TViewStandIn::ClipUpdated(TSituation* situation, int index) {
    if (m_resultObserver) {
        m_resultObserver->ClipUpdated(situation, index);
    }
}

void TViewStandIn::ResultChanged(IQueryResultModel& model) {
    m_resultTold = true;
    if (m_resultObserver) {
        m_resultObserver->ResultChanged(model);
    }
}

void TViewStandIn::SortChanged(IQueryResultModel& model) {
    if (m_resultObserver) {
        m_resultObserver->SortChanged(model);
    }
}

void TViewStandIn::ClipMovedDown(int index) {
    if (m_resultObserver) {
        m_resultObserver->ClipMovedDown(index);
    }
}

void TViewStandIn::ClipMovedUp(int index) {
    if (m_resultObserver) {
        m_resultObserver->ClipMovedUp(index);
    }
}
