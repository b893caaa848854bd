#pragma once
// One user command over the document as one undoable command: its steps are recorded while it
// is carried out the first time, taken back in reverse order by Undo and done again by Redo.
// An edit that fails half-way takes back what it did, so the document is changed whole or not
// at all.

#include "DocumentChanges.h"
#include "KivXmlDocument.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoCommand>

#include <functional>
#include <memory>
#include <vector>

class QUndoStack;

// A step that can be taken back and done again.
class TEditStep {
public:
    virtual ~TEditStep() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // What the step changes, done or taken back alike. A step that does not say is an
    // unknown change.
    virtual void Describe(TDocumentChanges& changes) const { changes.unknown = true; }
};

// The steps of one edit. Each operation carries its step out at once and records it.
class TEditSteps {
public:
    TEditSteps() = default;
    TEditSteps(const TEditSteps&) = delete;
    TEditSteps& operator=(const TEditSteps&) = delete;

    // A change to the element's attributes and own text: SetText, SetAttribute and the typed
    // setters over them.
    void Change(TKivXmlElement& element, const std::function<void()>& change);
    // count new members appended to the collection, each set up by init (which may change the
    // new member only).
    template <class T>
    std::vector<T*> Append(TKivXmlCollection<T>& collection, int count,
                           const std::function<void(T&, int)>& init) {
        std::vector<T*> added;
        added.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        AppendMembers(collection, [&] {
            for (int i = 0; i < count; ++i) {
                T* member = collection.Add();
                added.push_back(member);
                if (init) {
                    init(*member, i);
                }
            }
        });
        return added;
    }
    // The members that add appends to the collection, made however it makes them (many
    // bound at once from one parsed fragment), as one step. When add throws, the members it
    // appended go again.
    void AppendMembers(TKivXmlElements& collection, const std::function<void()>& add);
    void Remove(TKivXmlElements& collection, int index);
    // The member at from goes to to, counted as if it had been taken out first.
    void Move(TKivXmlElements& collection, int from, int to);

    // A step that the caller has carried out itself.
    void Done(std::unique_ptr<TEditStep> step) { Record(std::move(step)); }

    bool Empty() const { return m_steps.empty(); }
    void UndoAll();
    void RedoAll();
    void Describe(TDocumentChanges& changes) const;

private:
    void Record(std::unique_ptr<TEditStep> step) { m_steps.push_back(std::move(step)); }

    std::vector<std::unique_ptr<TEditStep>> m_steps;
};

// What the edits on one undo stack changed since the last Take: each edit adds what its steps
// change whenever it is carried out, undone or redone. Made with the stack and owned by it.
class TEditJournal final : public QObject {
public:
    static TEditJournal& Of(QUndoStack& stack);
    void Add(const TEditSteps& steps) { steps.Describe(m_changes); }
    // What was changed, and a fresh start.
    TDocumentChanges Take();

private:
    explicit TEditJournal(QUndoStack& stack);

    TDocumentChanges m_changes;
};

class TDocumentEdit final : public QUndoCommand {
public:
    using TBuild = std::function<void(TEditSteps&)>;

    // Carries the edit out and pushes it, captioned, on the stack. An edit that throws leaves
    // the document and the stack as they were and the error goes on; one that changes nothing
    // is not pushed. Answers whether it was pushed.
    static bool Perform(QUndoStack& stack, const QString& caption, const TBuild& build);

    void undo() override;
    void redo() override;

private:
    TDocumentEdit(const QString& caption, TEditJournal& journal)
        : QUndoCommand(caption), m_journal(&journal) {}
    void Report() const;

    TEditSteps m_steps;
    QPointer<TEditJournal> m_journal;
    bool m_done = false; // carried out by Perform: the push's own redo has nothing to do
};
