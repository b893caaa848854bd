/*
 * Connects the recent-files model to one or two history views and to the repository controller.
 * Each view is given this controller and filled at construction, and every addition repaints the
 * views. Opening an entry goes through the repository controller, which releases the open document
 * before the file is loaded.
 */
#include "HistoryController.h"

#include "MediaFiles.h"

#include <stdexcept>
#include <utility>

THistoryController::THistoryController(IRepositoryController* repositoryController,
                                       std::shared_ptr<IHistoryModel> model,
                                       IHistoryView* firstView, IHistoryView* secondView,
                                       std::shared_ptr<IUserQuestions> questions)
    : m_repositoryController(repositoryController), m_model(std::move(model)),
      m_firstView(firstView), m_secondView(secondView), m_questions(std::move(questions)) {
    // Only the first view is required, since RefreshViews uses it without a check; the second may
    // be null.
    if (!m_firstView) {
        throw std::invalid_argument("The history needs a view.");
    }
    for (IHistoryView* view : {m_firstView, m_secondView}) {
        if (view) {
            view->SetController(this);
            view->Refresh(*m_model);
        }
    }
}

void THistoryController::Add(const QString& path) {
    m_model->Add(path);
    RefreshViews();
}

void THistoryController::Open(const QString& path) {
    if (FileExists(path)) {
        // Leaving the open document asks about its unsaved changes; a cancel keeps it.
        if (m_repositoryController->CloseDocument()) {
            m_repositoryController->OpenFile(path);
        }
    } else {
        m_questions->Ask(TQuestionKind::Information,
                         QStringLiteral("File no longer exists (") + path + u')',
                         TQuestionButtons::Ok);
    }
}

bool THistoryController::OpenMostRecent() {
    if (m_model->Count() <= 0) {
        return false;
    }
    // Index 0 is the most recent entry, because the model prepends each addition. A missing file
    // is reported and true is still returned, so callers must check whether a document opened.
    Open(m_model->Get(0));
    return true;
}

void THistoryController::RefreshViews() {
    m_firstView->Refresh(*m_model);
    if (m_secondView) {
        m_secondView->Refresh(*m_model);
    }
}
