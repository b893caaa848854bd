/*
 * Lets callers manage a document's presentations by number, where n is the n-th presentation of
 * the open document and 0 means none. Both agents work on one shared TClipTray: the clips waiting
 * for a presentation, the chosen target and the order presentations were last used in. Changes go
 * through TPresentationEdits onto the controller's undo stack, and each move of the stack's index
 * tells the presentation listeners. The presentation agent's edits throw std::runtime_error for an
 * unknown number or with no document open; its lookups and the add-clip agent's calls answer 0,
 * null or nothing instead.
 */
#include "PresentationAgent.h"

#include "MatchStatFile.h"
#include "PresentationEdits.h"

#include <QUndoStack>

#include <algorithm>
#include <stdexcept>

namespace {

const char* const kNoDocument = "No media index is open.";

} // namespace

// Moves the presentation to the front, dropping any earlier entry so each appears once: [B, A, C]
// marked with A becomes [A, B, C].
void TClipTray::MarkUsed(const TPresentation* presentation) {
    recent.erase(std::remove(recent.begin(), recent.end(), presentation), recent.end());
    recent.insert(recent.begin(), presentation);
}

// Recently used presentations come first, then every other one in document order: with four
// presentations and recent [P3, P1], the answer is [3, 1, 2, 4].
std::vector<int> TClipTray::RecentNumbers(const TMatchStatFile* document) const {
    std::vector<int> numbers;
    if (!document) {
        return numbers;
    }
    // Presentations of another document, or deleted ones, are not found and drop out.
    for (const TPresentation* presentation : recent) {
        if (const int number = NumberOf(document, presentation); number > 0) {
            numbers.push_back(number);
        }
    }
    for (int i = 1; i <= document->Presentations().Count(); ++i) {
        if (std::find(numbers.begin(), numbers.end(), i) == numbers.end()) {
            numbers.push_back(i);
        }
    }
    return numbers;
}

// Matches by pointer and counts from 1, so a presentation no longer in this document answers 0.
int TClipTray::NumberOf(const TMatchStatFile* document, const TPresentation* presentation) {
    if (!document || !presentation) {
        return 0;
    }
    const TMatchStatFile_Presentations& all = document->Presentations();
    for (int i = 0; i < all.Count(); ++i) {
        if (all.Items(i) == presentation) {
            return i + 1;
        }
    }
    return 0;
}

// ---- TPresentationAgent ----

TPresentationAgent::TPresentationAgent(IRepositoryController* controller,
                                       std::shared_ptr<TClipTray> tray)
    : m_controller(controller), m_tray(std::move(tray)) {
    // Every edit, undo and redo, and the emptying of the stack for another document.
    if (QUndoStack* stack = m_controller->GetUndoStack()) {
        // The stack is the connection's context, so Qt drops the connection if the stack goes
        // first; the destructor disconnects it so the lambda never runs on a destroyed agent.
        m_stackWatch =
            QObject::connect(stack, &QUndoStack::indexChanged, stack, [this] { NotifyChanged(); });
    }
}

TPresentationAgent::~TPresentationAgent() {
    QObject::disconnect(m_stackWatch);
}

// Every edit goes through here, so each throws when no document or undo stack is open.
TPresentationEdits TPresentationAgent::Edits() {
    TMatchStatFile* document = m_controller->GetDocument();
    QUndoStack* stack = m_controller->GetUndoStack();
    if (!document || !stack) {
        throw std::runtime_error(kNoDocument);
    }
    return TPresentationEdits(*stack, *document);
}

TPresentation& TPresentationAgent::Existing(int presentation) {
    TPresentation* found = GetPresentation(presentation);
    if (!found) {
        throw std::runtime_error("There is no presentation " + std::to_string(presentation) + ".");
    }
    return *found;
}

// The first presentation whose text equals name exactly, case included, wins.
int TPresentationAgent::FindPresentation(const QString& name) {
    const TMatchStatFile* document = m_controller->GetDocument();
    if (!document) {
        return 0;
    }
    const TMatchStatFile_Presentations& all = document->Presentations();
    for (int i = 0; i < all.Count(); ++i) {
        if (QString::fromStdString(std::string(all.Items(i)->Text())) == name) {
            return i + 1;
        }
    }
    return 0;
}

int TPresentationAgent::NewPresentation(const QString& name, const QString& description) {
    Edits().NewPresentation(name, description);
    return GetPresentationCount();
}

int TPresentationAgent::GetPresentationCount() {
    const TMatchStatFile* document = m_controller->GetDocument();
    return document ? document->Presentations().Count() : 0;
}

// The tray is emptied before adding, so a second call does not add the same clips again.
int TPresentationAgent::AddPendingClips(int presentation) {
    const std::vector<TSituation*> clips = std::exchange(m_tray->clips, {});
    return AddClips(presentation, clips);
}

void TPresentationAgent::PlayPresentation(int presentation) {
    // Called for its throw, so an unknown number reaches no listener.
    Existing(presentation);
    // A copy, so a listener may add or remove listeners while it is being told.
    const std::vector<IPresentationListener*> listeners = m_listeners;
    for (IPresentationListener* listener : listeners) {
        listener->PlayPresentationRequested(presentation);
    }
}

// Numbers run from 1 to the count; anything outside, or no document, answers null rather than
// throwing.
TPresentation* TPresentationAgent::GetPresentation(int presentation) {
    const TMatchStatFile* document = m_controller->GetDocument();
    if (!document || presentation < 1 || presentation > document->Presentations().Count()) {
        return nullptr;
    }
    return document->Presentations().Items(presentation - 1);
}

std::vector<int> TPresentationAgent::GetRecentPresentations() {
    return m_tray->RecentNumbers(m_controller->GetDocument());
}

int TPresentationAgent::AddClips(int presentation, const std::vector<TSituation*>& situations) {
    TPresentation& target = Existing(presentation);
    const int added = Edits().AddClips(target, situations);
    // Only an add that took at least one clip makes the presentation the most recent.
    if (added > 0) {
        m_tray->MarkUsed(&target);
    }
    return added;
}

void TPresentationAgent::RenamePresentation(int presentation, const QString& name) {
    Edits().Rename(Existing(presentation), name);
}

void TPresentationAgent::SetDescription(int presentation, const QString& description) {
    Edits().SetDescription(Existing(presentation), description);
}

void TPresentationAgent::DeletePresentation(int presentation) {
    Edits().Delete(Existing(presentation));
}

void TPresentationAgent::RemoveScenes(int presentation, const std::vector<int>& scenes) {
    Edits().RemoveScenes(Existing(presentation), scenes);
}

void TPresentationAgent::MoveScene(int presentation, int from, int to) {
    Edits().MoveScene(Existing(presentation), from, to);
}

void TPresentationAgent::SetSceneCaption(int presentation, int scene, const QString& caption) {
    Edits().SetCaption(Existing(presentation), scene, caption);
}

void TPresentationAgent::AddListener(IPresentationListener* listener) {
    m_listeners.push_back(listener);
}

void TPresentationAgent::RemoveListener(IPresentationListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) {
        m_listeners.erase(it);
    }
}

void TPresentationAgent::NotifyChanged() {
    const std::vector<IPresentationListener*> listeners = m_listeners;
    // Iterates a copy but checks each listener is still registered, so one removed by an earlier
    // listener during this round is skipped.
    for (IPresentationListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
            listener->PresentationsChanged();
        }
    }
}

// ---- TAddClipToPresentationAgent ----

TAddClipToPresentationAgent::TAddClipToPresentationAgent(IRepositoryController* controller,
                                                         std::shared_ptr<TClipTray> tray)
    : m_controller(controller), m_tray(std::move(tray)) {}

int TAddClipToPresentationAgent::AddClip(TSituation* situation) {
    const std::vector<int> recent = GetRecentPresentations();
    // RecentNumbers lists every presentation, so an empty answer means the document has none; then
    // nothing is queued and 0 says so.
    if (recent.empty() || !situation) {
        return 0;
    }
    m_tray->clips.push_back(situation);
    // The chosen target wins while it is still in the document; otherwise the most recently used,
    // or presentation 1 when nothing has been used yet.
    const int target = TClipTray::NumberOf(m_controller->GetDocument(), m_tray->target);
    return target > 0 ? target : recent.front();
}

// A number outside 1 to the count, or no document, clears the target, so AddClip falls back to the
// recent order.
void TAddClipToPresentationAgent::SetTarget(int presentation) {
    const TMatchStatFile* document = m_controller->GetDocument();
    m_tray->target =
        document && presentation >= 1 && presentation <= document->Presentations().Count()
            ? document->Presentations().Items(presentation - 1)
            : nullptr;
}

std::vector<int> TAddClipToPresentationAgent::GetRecentPresentations() {
    return m_tray->RecentNumbers(m_controller->GetDocument());
}

std::vector<TSituation*> TAddClipToPresentationAgent::TakeClips() {
    return std::exchange(m_tray->clips, {});
}

// Out-of-range numbers are ignored here rather than thrown.
void TAddClipToPresentationAgent::Used(int presentation) {
    const TMatchStatFile* document = m_controller->GetDocument();
    if (!document || presentation < 1 || presentation > document->Presentations().Count()) {
        return;
    }
    m_tray->MarkUsed(document->Presentations().Items(presentation - 1));
}

// ---- Factories ----

std::shared_ptr<IPresentationAgent>
TPresentationFactory::CreatePresentationAgent(IRepositoryController* controller) {
    // Every agent this factory makes shares its tray, so pending clips and recent order carry over
    // from one agent to the next.
    return std::make_shared<TPresentationAgent>(controller, m_tray);
}

std::shared_ptr<IAddClipToPresentationAgent>
TAddClipToPresentationFactory::CreateAddClipAgent(IRepositoryController* controller) {
    return std::make_shared<TAddClipToPresentationAgent>(controller, m_tray);
}
