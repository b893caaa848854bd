#pragma once
// Edit Catalogue: the situation types with their questions and answers, and the teams. Each
// change is one undoable command of the match agent, made at once; a rename reaches every
// situation, question, answer and match team of the old name.

#include "Agents.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TDlgCatalogue final : public QDialog, public IMatchListener {
    Q_OBJECT
public:
    // The repository has a match agent and an open document, and outlives the dialog.
    TDlgCatalogue(IRepositoryController& repository, IUserQuestions& questions,
                  QWidget* parent = nullptr);
    ~TDlgCatalogue() override;

    void MatchesChanged() override;

    QTreeWidget* Tree() const { return m_tree; }
    // Selects the entry at the path of names, such as {"Situation types", "Attack", "Outcome"}.
    bool Select(const QStringList& path);
    // What the buttons do, on the selected entry, without their name dialogs.
    // Adds under the selected list (a type under "Situation types", a question under a type,
    // an answer under a question, a team under "Teams"), or beside the selected answer or team.
    void Add(const QString& name);
    void Rename(const QString& name);
    void Move(int by);
    // Asks first when situations or matches use the entry.
    void Remove();

private:
    void Rebuild();
    void UpdateButtons();
    QStringList PathOf(QTreeWidgetItem* item) const;
    TKivXmlElement* EntryOf(QTreeWidgetItem* item) const;

    IRepositoryController& m_repository;
    std::shared_ptr<IMatchAgent> m_agent;
    IUserQuestions& m_questions;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_remove = nullptr;
};
