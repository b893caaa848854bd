/*
 * TMatchAgent carries out the IMatchAgent interface over an IRepositoryController, holding only a
 * non-owning pointer back to it, the registered listeners and the connection to its undo stack.
 * TMatchFactory creates such agents as shared pointers.
 */
#pragma once
// The match agent of the repository controller and its factory: the matches of the open
// document, their situations and their catalogue entries, each change one undoable command.

#include "Agents.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

class TEditSteps;

class TMatchAgent final : public IMatchAgent {
public:
    // The controller must not be null: the constructor asks it for its undo stack at once.
    explicit TMatchAgent(IRepositoryController* controller);
    ~TMatchAgent() override;
    // Copies are refused because the stack connection captures this agent's address.
    TMatchAgent(const TMatchAgent&) = delete;
    TMatchAgent& operator=(const TMatchAgent&) = delete;

    // Returns the 1-based number of the new match.
    int NewMatch(const TMatchFacts& facts) override;
    int GetMatchCount() override;
    // Null outside 1..GetMatchCount().
    TMatch* GetMatch(int match) override;
    // 0 when the situation is in no match.
    int FindMatchOf(TSituation* situation) override;
    void EditMatch(int match, const TMatchFacts& facts) override;
    void DeleteMatch(int match) override;
    TSituation* AddSituation(int match, const TSituationFacts& facts) override;
    void AddSituationType(const QString& type) override;
    // A videoLength of 0 or less means the length is unknown.
    void SetSituationTimes(TSituation* situation, double from, double to,
                           double videoLength) override;
    void SetSituationType(TSituation* situation, const QString& type) override;
    void SetSituationSide(TSituation* situation, TMatchSide side) override;
    // Removes the answer when the situation already has it, otherwise adds it.
    void ToggleAnswer(TSituation* situation, const QString& question,
                      const QString& answer) override;
    void SetSituationNote(TSituation* situation, const QString& note) override;
    void RemoveSituation(TSituation* situation) override;
    void AddCatalogueEntry(TKivXmlElement* owner, const QString& name) override;
    void RenameCatalogueEntry(TKivXmlElement* entry, const QString& name) override;
    void MoveCatalogueEntry(TKivXmlElement* entry, int to) override;
    void RemoveCatalogueEntry(TKivXmlElement* entry) override;
    int CountCatalogueUses(TKivXmlElement* entry) override;
    void AddListener(IMatchListener* listener) override;
    void RemoveListener(IMatchListener* listener) override;

private:
    // Carries the edit out as one command; throws std::runtime_error when there is no document.
    void Perform(const QString& caption,
                 const std::function<void(TMatchStatFile&, TEditSteps&)>& build);
    // Both overloads throw std::runtime_error when the match or situation is not in the open
    // document.
    TMatch& Existing(int match);
    TSituation& Existing(TSituation* situation);
    void NotifyChanged();

    IRepositoryController* m_controller; // owns the agent
    // Not owned; duplicates are kept out by AddListener.
    std::vector<IMatchListener*> m_listeners;
    // Joins the stack's indexChanged to NotifyChanged; cut in the destructor.
    QMetaObject::Connection m_stackWatch;
};

class TMatchFactory final : public IMatchFactory {
public:
    std::shared_ptr<IMatchAgent> CreateMatchAgent(IRepositoryController* controller) override;
};
