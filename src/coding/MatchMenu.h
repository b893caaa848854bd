#pragma once
// The Match menu of the main window: New Match..., Edit Match... for the current clip's match,
// Delete Match and Edit Catalogue..., each change one undoable command of the match agent.

#include <QMenu>

#include <functional>
#include <memory>

class IRepositoryController;
class IUserQuestions;
class TDlgCatalogue;
class TDlgMatch;
class TSituation;

class TMatchMenu final : public QMenu {
    Q_OBJECT
public:
    using TRepository = std::function<IRepositoryController*()>;
    using TCurrentClip = std::function<TSituation*()>;
    // Runs a command so that its error reaches the user rather than the event loop.
    using TRun = std::function<void(const std::function<void()>&)>;

    // The actions are the window's too, so that their keys work with the menu closed.
    TMatchMenu(TRepository repository, std::shared_ptr<IUserQuestions> questions,
               TCurrentClip currentClip, TRun run, QWidget* window);

    // Enables what the open document and the current clip allow.
    void Update();
    void NewMatch();
    void EditMatch();
    void DeleteMatch();
    void EditCatalogue();

    // Called with each match dialog before it runs, so that tests can fill it in; without it
    // the dialog runs modally for the user.
    std::function<int(TDlgMatch&)> runDialog;
    std::function<void(TDlgCatalogue&)> runCatalogue;

private:
    QAction* m_new = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_catalogue = nullptr;
    TRepository m_repository;
    std::shared_ptr<IUserQuestions> m_questions;
    TCurrentClip m_currentClip;
};
