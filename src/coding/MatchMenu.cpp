/*
 * Builds the main window's Match menu and runs its commands against the match agent of the open
 * document. Each action is wrapped by the caller's run function, so every command's error goes to
 * that function. Enabled states come from Update, which runs once at construction and again each
 * time the menu is about to show. New, edit, delete and catalogue each look up the repository and
 * agent again when they run. Dialogs go through runDialog or runCatalogue when those are set, and
 * modally otherwise.
 */
#include "MatchMenu.h"

#include "Agents.h"
#include "DlgCatalogue.h"
#include "DlgMatch.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"

#include <stdexcept>

namespace {

// Copies the match's video, team texts, name, date-time and result into the facts the match dialog
// shows, so Edit Match opens with the current values.
TMatchFacts FactsOf(const TMatch& match) {
    TMatchFacts facts;
    facts.videoFilename = match.VideoFilename();
    facts.home = std::string(match.HomeTeam()->Text());
    facts.guest = std::string(match.GuestTeam()->Text());
    facts.name = match.Name();
    facts.dateTime = match.DateTime();
    facts.result = match.Result();
    return facts;
}

} // namespace

TMatchMenu::TMatchMenu(TRepository repository, std::shared_ptr<IUserQuestions> questions,
                       TCurrentClip currentClip, TRun run, QWidget* window)
    : QMenu(QStringLiteral("&Match"), window), m_repository(std::move(repository)),
      m_questions(std::move(questions)), m_currentClip(std::move(currentClip)) {
    setObjectName(QStringLiteral("MatchMenu"));
    // Makes one action, adds it to both this menu and the window, and sends its trigger through
    // run; the command is called as a member pointer on this menu.
    auto add = [&](const char* name, const QString& caption, const QString& tip,
                   void (TMatchMenu::*command)()) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setStatusTip(tip);
        connect(action, &QAction::triggered, this,
                [this, run, command] { run([this, command] { (this->*command)(); }); });
        addAction(action);
        window->addAction(action);
        return action;
    };
    m_new = add("MatchNew", QStringLiteral("&New Match..."),
                QStringLiteral("Adds a match with its video and teams"), &TMatchMenu::NewMatch);
    m_new->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    m_edit = add("MatchEdit", QStringLiteral("&Edit Match..."),
                 QStringLiteral("Changes the current clip's match"), &TMatchMenu::EditMatch);
    m_delete = add("MatchDelete", QStringLiteral("&Delete Match"),
                   QStringLiteral("Deletes the current clip's match with its situations"),
                   &TMatchMenu::DeleteMatch);
    addSeparator();
    m_catalogue = add("MatchEditCatalogue", QStringLiteral("Edit &Catalogue..."),
                      QStringLiteral("Adds, renames, orders and removes situation types, their "
                                     "questions and answers, and teams"),
                      &TMatchMenu::EditCatalogue);
    // Enabled states are refreshed only when the menu is about to show, so a shortcut can fire
    // against states that are out of date; each command checks again.
    connect(this, &QMenu::aboutToShow, this, &TMatchMenu::Update);
    Update();
}

void TMatchMenu::Update() {
    IRepositoryController* repository = m_repository ? m_repository() : nullptr;
    const std::shared_ptr<IMatchAgent> agent = repository ? repository->GetMatchAgent() : nullptr;
    const bool open = agent && repository->GetDocument();
    // FindMatchOf gives the number of the clip's match, and 0 or less when the clip has none, so
    // Edit and Delete need a clip inside a match.
    const bool clip = open && m_currentClip && agent->FindMatchOf(m_currentClip()) > 0;
    m_new->setEnabled(open);
    m_catalogue->setEnabled(open);
    m_edit->setEnabled(clip);
    m_delete->setEnabled(clip);
}

void TMatchMenu::NewMatch() {
    IRepositoryController* repository = m_repository();
    const std::shared_ptr<IMatchAgent> agent = repository ? repository->GetMatchAgent() : nullptr;
    if (!agent || !repository->GetDocument()) {
        return;
    }
    TDlgMatch dialog(*m_questions, CatalogueTeamNames(*repository->GetDocument()), parentWidget());
    // runDialog, when set, stands in for exec and must return a dialog result; only Accepted goes
    // on to change the match.
    if ((runDialog ? runDialog(dialog) : dialog.exec()) != QDialog::Accepted) {
        return;
    }
    agent->NewMatch(dialog.Facts());
}

void TMatchMenu::EditMatch() {
    IRepositoryController* repository = m_repository();
    const std::shared_ptr<IMatchAgent> agent = repository ? repository->GetMatchAgent() : nullptr;
    // A missing agent counts as number 0, which ends the command just like a clip without a match.
    const int number = agent ? agent->FindMatchOf(m_currentClip()) : 0;
    if (number == 0) {
        return;
    }
    TDlgMatch dialog(*m_questions, CatalogueTeamNames(*repository->GetDocument()), parentWidget());
    dialog.SetFacts(FactsOf(*agent->GetMatch(number)));
    if ((runDialog ? runDialog(dialog) : dialog.exec()) != QDialog::Accepted) {
        return;
    }
    agent->EditMatch(number, dialog.Facts());
}

void TMatchMenu::DeleteMatch() {
    IRepositoryController* repository = m_repository();
    const std::shared_ptr<IMatchAgent> agent = repository ? repository->GetMatchAgent() : nullptr;
    const int number = agent ? agent->FindMatchOf(m_currentClip()) : 0;
    if (number == 0) {
        return;
    }
    TMatch& match = *agent->GetMatch(number);
    // The situations are copied into a vector because CountScenesShowing takes one; the count is
    // shown to the user and does not decide what gets deleted.
    std::vector<TSituation*> situations;
    for (TSituation* situation : match.Situations()) {
        situations.push_back(situation);
    }
    const int scenes = CountScenesShowing(*repository->GetDocument(), situations);
    // For example, 3 situations shown in 1 scene gives "Delete the match "X" with its 3 situations
    // and the 1 scene that show them?".
    const QString text =
        QStringLiteral("Delete the match \"%1\" with its %2 and the %3 that show them?")
            .arg(QString::fromStdString(match.Name()),
                 situations.size() == 1 ? QStringLiteral("1 situation")
                                        : QStringLiteral("%1 situations").arg(situations.size()),
                 scenes == 1 ? QStringLiteral("1 scene") : QStringLiteral("%1 scenes").arg(scenes));
    // Only a Yes answer deletes; any other answer leaves the document unchanged.
    if (m_questions->Ask(TQuestionKind::Confirmation, text, TQuestionButtons::YesNo) ==
        TQuestionAnswer::Yes) {
        agent->DeleteMatch(number);
    }
}

void TMatchMenu::EditCatalogue() {
    IRepositoryController* repository = m_repository();
    if (!repository || !repository->GetMatchAgent() || !repository->GetDocument()) {
        return;
    }
    TDlgCatalogue dialog(*repository, *m_questions, parentWidget());
    // The catalogue dialog's result is not used: any change is made by the dialog itself, through
    // the repository.
    if (runCatalogue) {
        runCatalogue(dialog);
    } else {
        dialog.exec();
    }
}
