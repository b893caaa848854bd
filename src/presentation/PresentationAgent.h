#pragma once
// The presentation and add-clip agents of the repository controller, and their factories. The
// two agents share one tray: the clips the user adds wait there for the presentation agent,
// and the presentations most recently added to are remembered there.

#include "Agents.h"

#include <QMetaObject>

#include <memory>
#include <vector>

class TPresentationEdits;

class TClipTray {
public:
    std::vector<TSituation*> clips;
    // Most recent first. Objects rather than numbers: numbers shift as presentations come and
    // go.
    std::vector<const TPresentation*> recent;
    const TPresentation* target = nullptr;

    // The presentation was added to: it moves to the front of the recent ones.
    void MarkUsed(const TPresentation* presentation);
    // The numbers in the document of the recent ones, then of the others in document order.
    std::vector<int> RecentNumbers(const TMatchStatFile* document) const;
    // 0 when the presentation is not the document's.
    static int NumberOf(const TMatchStatFile* document, const TPresentation* presentation);
};

class TPresentationAgent final : public IPresentationAgent {
public:
    TPresentationAgent(IRepositoryController* controller, std::shared_ptr<TClipTray> tray);
    ~TPresentationAgent() override;
    TPresentationAgent(const TPresentationAgent&) = delete;
    TPresentationAgent& operator=(const TPresentationAgent&) = delete;

    int FindPresentation(const QString& name) override;
    int NewPresentation(const QString& name, const QString& description) override;
    int GetPresentationCount() override;
    int AddPendingClips(int presentation) override;
    void PlayPresentation(int presentation) override;
    TPresentation* GetPresentation(int presentation) override;
    std::vector<int> GetRecentPresentations() override;
    int AddClips(int presentation, const std::vector<TSituation*>& situations) override;
    void RenamePresentation(int presentation, const QString& name) override;
    void SetDescription(int presentation, const QString& description) override;
    void DeletePresentation(int presentation) override;
    void RemoveScenes(int presentation, const std::vector<int>& scenes) override;
    void MoveScene(int presentation, int from, int to) override;
    void SetSceneCaption(int presentation, int scene, const QString& caption) override;
    void AddListener(IPresentationListener* listener) override;
    void RemoveListener(IPresentationListener* listener) override;

private:
    TPresentationEdits Edits();
    TPresentation& Existing(int presentation);
    void NotifyChanged();

    IRepositoryController* m_controller; // owns the agent
    std::shared_ptr<TClipTray> m_tray;
    std::vector<IPresentationListener*> m_listeners;
    QMetaObject::Connection m_stackWatch;
};

class TAddClipToPresentationAgent final : public IAddClipToPresentationAgent {
public:
    TAddClipToPresentationAgent(IRepositoryController* controller, std::shared_ptr<TClipTray> tray);

    int AddClip(TSituation* situation) override;
    void SetTarget(int presentation) override;
    std::vector<int> GetRecentPresentations() override;
    std::vector<TSituation*> TakeClips() override;
    void Used(int presentation) override;

private:
    IRepositoryController* m_controller; // owns the agent
    std::shared_ptr<TClipTray> m_tray;
};

// Both factories hand their agents the tray they were made with: the composition root gives
// them one.
class TPresentationFactory final : public IPresentationFactory {
public:
    explicit TPresentationFactory(std::shared_ptr<TClipTray> tray) : m_tray(std::move(tray)) {}
    std::shared_ptr<IPresentationAgent>
    CreatePresentationAgent(IRepositoryController* controller) override;

private:
    std::shared_ptr<TClipTray> m_tray;
};

class TAddClipToPresentationFactory final : public IAddClipToPresentationFactory {
public:
    explicit TAddClipToPresentationFactory(std::shared_ptr<TClipTray> tray)
        : m_tray(std::move(tray)) {}
    std::shared_ptr<IAddClipToPresentationAgent>
    CreateAddClipAgent(IRepositoryController* controller) override;

private:
    std::shared_ptr<TClipTray> m_tray;
};
