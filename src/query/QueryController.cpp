#include "QueryController.h"

#include <QStringList>
#include <QUndoStack>

#include <vector>

TQueryController::TQueryController(
    IRepositoryController* repositoryController, const std::shared_ptr<IHelpFactory>& helpFactory,
    const std::shared_ptr<IQueryResultCoordinatorFactory>& resultFactory,
    const std::shared_ptr<IQueryDefinitionCoordinatorFactory>& definitionFactory,
    const std::shared_ptr<IQueryViewFactory>& viewFactory, std::shared_ptr<IQueryModel> queryModel)
    : m_repositoryController(repositoryController), m_queryModel(std::move(queryModel)) {
    m_view = viewFactory->CreateQueryView();
    // The definition views register as definition observers first, the result model after
    // them, so that it is told last.
    m_definitionCoordinator = definitionFactory->CreateCoordinator(this, m_view);
    m_resultCoordinator = resultFactory->CreateCoordinator(this, m_view);
    if (helpFactory) {
        m_helpAgent = helpFactory->CreateHelp(m_view->GetHelpView());
    }
    // Last: the window registers its media and help listeners from here.
    m_view->SetController(this);
}

TQueryController::~TQueryController() {
    m_helpAgent.reset();
    // The result model leaves the definition model through this controller and the
    // definition coordinator, so the result side goes first.
    m_resultCoordinator.reset();
    m_definitionCoordinator.reset();
}

void TQueryController::ShowHelp() {
    if (m_helpAgent) {
        m_helpAgent->Open();
    }
}

void TQueryController::HideHelp() {
    if (m_helpAgent) {
        m_helpAgent->Close();
    }
}

bool TQueryController::IsHelpVisible() {
    return m_helpAgent && m_helpAgent->IsVisible();
}

void TQueryController::SetHelpContext(const QString& context) {
    if (m_helpAgent) {
        m_helpAgent->SetContext(context);
    }
}

void TQueryController::SetDocument(TMatchStatFile* document) {
    struct TSelection {
        QString property;
        QStringList values;
    };
    std::vector<TSelection> selections;
    QString primary;
    QString secondary;
    const std::shared_ptr<IQueryDefinitionModel> definition =
        m_definitionCoordinator->GetDefinitionModel();
    // Shown again after an edit, undo or redo (the open document's stack holds commands):
    // the user's query stays. Any other document starts with none.
    QUndoStack* edits = m_repositoryController->GetUndoStack();
    if (document && document == m_shown && definition && edits && edits->count() > 0) {
        for (int i = 0; i < definition->GetSelectedPropertyCount(); ++i) {
            const std::shared_ptr<IQueryProperty> property = definition->GetSelectedProperty(i);
            TSelection selection{property->GetName(), {}};
            for (int j = 0; j < property->GetSelectedValueCount(); ++j) {
                selection.values.append(property->GetSelectedValue(j)->GetText());
            }
            selections.push_back(std::move(selection));
        }
        primary = definition->GetPrimaryCategory();
        secondary = definition->GetSecondaryCategory();
    }
    m_shown = document;
    try {
        m_queryModel->SetDocument(document);
    } catch (...) {
        // The old statistics are gone; the coordinators must not keep showing them. They take
        // the empty query model before the error goes on to the caller.
        m_resultCoordinator->SetQueryModel(*m_queryModel);
        m_definitionCoordinator->SetQueryModel(*m_queryModel);
        throw;
    }
    // The result model takes the new statistics before the rebuilt definition reaches it.
    m_resultCoordinator->SetQueryModel(*m_queryModel);
    m_definitionCoordinator->SetQueryModel(*m_queryModel);
    if (!definition) {
        return;
    }
    for (const TSelection& selection : selections) {
        for (const QString& value : selection.values) {
            if (definition->FindValue(selection.property, value)) {
                definition->ToggleValue(selection.property, value);
            }
        }
    }
    if (!primary.isEmpty() && definition->FindProperty(primary)) {
        definition->SetPrimaryCategory(primary);
    }
    if (!secondary.isEmpty() && definition->FindProperty(secondary)) {
        definition->SetSecondaryCategory(secondary);
    }
}

void TQueryController::RecountCategories(IQueryDefinitionModel& definition) {
    m_resultCoordinator->RecountCategories(definition);
}

void TQueryController::AddDefinitionObserver(IQueryDefinitionObserver* observer) {
    m_definitionCoordinator->AddObserver(observer);
}

void TQueryController::RemoveDefinitionObserver(IQueryDefinitionObserver* observer) {
    if (m_definitionCoordinator) {
        m_definitionCoordinator->RemoveObserver(observer);
    }
}

void TQueryController::AddHelpListener(IHelpListener* listener) {
    if (m_helpAgent) {
        m_helpAgent->AddListener(listener);
    }
}

void TQueryController::RemoveHelpListener(IHelpListener* listener) {
    if (m_helpAgent) {
        m_helpAgent->RemoveListener(listener);
    }
}

std::shared_ptr<IOptionsModel> TQueryController::GetOptionsModel() {
    return m_repositoryController->GetOptionsModel();
}

int TQueryController::AddClipToPresentation(TSituation* situation) {
    return m_repositoryController->AddClipToPresentation(situation);
}

void TQueryController::AddMediaListener(IMediaListener* listener) {
    if (std::shared_ptr<IMediaController> media = m_resultCoordinator->GetMediaController()) {
        media->AddListener(listener);
    }
}
