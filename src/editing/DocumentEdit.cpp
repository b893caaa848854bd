/*
 * Each TEditSteps operation changes the element tree at once and then records a step that holds
 * what it needs to take the change back and do it again: saved content, member pointers and
 * places. TDocumentEdit::Perform runs a build function over fresh steps. If it throws, everything
 * recorded is undone in reverse order; otherwise the command goes on the QUndoStack, and m_done
 * makes the push's first redo do nothing. Every undo and redo adds the steps' Describe output to
 * the TEditJournal, a direct child of the stack that is found or made on first use.
 */
#include "DocumentEdit.h"

#include <QUndoStack>

#include <utility>

namespace {

// Undo and redo do not replay the change: each restores one of two whole snapshots of the
// element's content. The element is held by reference, so it has to outlive the step.
class TChangeStep final : public TEditStep {
public:
    TChangeStep(TKivXmlElement& element, TKivXmlElement::TContent before,
                TKivXmlElement::TContent after)
        : m_element(element), m_before(std::move(before)), m_after(std::move(after)) {}
    void Undo() override { m_element.RestoreContent(m_before); }
    void Redo() override { m_element.RestoreContent(m_after); }
    void Describe(TDocumentChanges& changes) const override {
        changes.touched.push_back(&m_element);
    }

private:
    TKivXmlElement& m_element;
    TKivXmlElement::TContent m_before;
    TKivXmlElement::TContent m_after;
};

// New members keep their elements and identifiers while they are out: done again, the same
// objects go back, so nothing that refers to them goes stale.
class TAppendStep final : public TEditStep {
public:
    TAppendStep(TKivXmlElements& collection, int first, TKivXmlElement::TContent rootBefore,
                TKivXmlElement::TContent rootAfter)
        : m_collection(collection), m_first(first), m_rootBefore(std::move(rootBefore)),
          m_rootAfter(std::move(rootAfter)) {
        // The members from first to the end are exactly those that add() appended, captured in
        // collection order.
        for (int i = first; i < collection.Count(); ++i) {
            m_members.push_back(collection.Items(i));
        }
    }
    void Undo() override {
        TKivXmlElements::TPlace place;
        // Takes as many members off the end as were appended, keeping only the place of the last
        // one taken, which sits at m_first. Example: three members at indices 5, 6 and 7 are taken
        // in the order 7, 6, 5, and place ends as the place of index 5.
        for (std::size_t i = m_members.size(); i > 0; --i) {
            place = m_collection.Take(m_collection.Count() - 1);
        }
        m_next = place.next;
        Root().RestoreContent(m_rootBefore);
    }
    // Mirrors Undo: the root content goes back first, then the members.
    void Redo() override {
        Root().RestoreContent(m_rootAfter);
        // Each member goes back at the next index from m_first with the same m_next that Undo
        // saved, so they return in their old order.
        int index = m_first;
        for (TKivXmlElement* member : m_members) {
            m_collection.Restore(member, {index++, m_next});
        }
    }

    // The document's "NextId" is no change of its content worth telling.
    void Describe(TDocumentChanges& changes) const override {
        changes.touched.insert(changes.touched.end(), m_members.begin(), m_members.end());
    }

private:
    // m_members is never empty, because AppendMembers records no step when nothing was appended.
    TKivXmlElement& Root() { return *m_members.front()->GetDocument(); }

    TKivXmlElements& m_collection;
    int m_first;
    std::vector<TKivXmlElement*> m_members;
    pugi::xml_node m_next;
    TKivXmlElement::TContent m_rootBefore;
    TKivXmlElement::TContent m_rootAfter;
};

class TRemoveStep final : public TEditStep {
public:
    TRemoveStep(TKivXmlElements& collection, TKivXmlElement* member, TKivXmlElements::TPlace place)
        : m_collection(collection), m_member(member), m_place(place) {}
    void Undo() override { m_collection.Restore(m_member, m_place); }
    void Redo() override { m_collection.Take(m_place.index); }
    void Describe(TDocumentChanges& changes) const override { changes.touched.push_back(m_member); }

private:
    TKivXmlElements& m_collection;
    TKivXmlElement* m_member;
    TKivXmlElements::TPlace m_place;
};

class TMoveStep final : public TEditStep {
public:
    TMoveStep(TKivXmlElements& collection, TKivXmlElement* member, TKivXmlElements::TPlace from,
              TKivXmlElements::TPlace to)
        : m_collection(collection), m_member(member), m_from(from), m_to(to) {}
    // The member is at m_to.index while the move is done, and at m_from.index once it is undone.
    void Undo() override {
        m_collection.Take(m_to.index);
        m_collection.Restore(m_member, m_from);
    }
    void Redo() override {
        m_collection.Take(m_from.index);
        m_collection.Restore(m_member, m_to);
    }
    void Describe(TDocumentChanges& changes) const override { changes.moved.push_back(m_member); }

private:
    TKivXmlElements& m_collection;
    TKivXmlElement* m_member;
    TKivXmlElements::TPlace m_from;
    TKivXmlElements::TPlace m_to;
};

} // namespace

// Restoring the snapshot on a throw leaves no half-made change behind; the second snapshot, taken
// after the change, is what Redo restores.
void TEditSteps::Change(TKivXmlElement& element, const std::function<void()>& change) {
    TKivXmlElement::TContent before = element.SaveContent();
    try {
        change();
    } catch (...) {
        element.RestoreContent(before);
        throw;
    }
    Record(std::make_unique<TChangeStep>(element, std::move(before), element.SaveContent()));
}

void TEditSteps::AppendMembers(TKivXmlElements& collection, const std::function<void()>& add) {
    // New members take identifiers, which moves the document's "NextId".
    TKivXmlElement& root = *collection.Owner()->GetDocument();
    TKivXmlElement::TContent rootBefore = root.SaveContent();
    const int first = collection.Count();
    try {
        add();
    } catch (...) {
        // Removes from the end everything beyond first, so members that add appended before it
        // failed go as well.
        while (collection.Count() > first) {
            collection.Take(collection.Count() - 1);
        }
        root.RestoreContent(rootBefore);
        throw;
    }
    // An add that appended nothing records no step.
    if (collection.Count() == first) {
        return;
    }
    Record(std::make_unique<TAppendStep>(collection, first, std::move(rootBefore),
                                         root.SaveContent()));
}

void TEditSteps::Remove(TKivXmlElements& collection, int index) {
    // Read before Take, because afterwards the index no longer holds this member; a bad index
    // throws here, before anything changes.
    TKivXmlElement* member = collection.Items(index);
    const TKivXmlElements::TPlace place = collection.Take(index);
    Record(std::make_unique<TRemoveStep>(collection, member, place));
}

void TEditSteps::Move(TKivXmlElements& collection, int from, int to) {
    // Example with 4 members: Move(1, 4) throws out_of_range; Move(2, 2) checks index 2 and
    // returns without a step; Move(9, 9) throws from Items.
    if (to < 0 || to >= collection.Count() || from == to) {
        collection.Items(from); // a bad from throws here
        if (from == to) {
            return;
        }
        throw std::out_of_range("TEditSteps.Move: no such place.");
    }
    TKivXmlElement* member = collection.Items(from);
    const TKivXmlElements::TPlace origin = collection.Take(from);
    // Taken after the member is out, so to counts places in the shortened collection, as the
    // header says.
    const TKivXmlElements::TPlace target = collection.PlaceAt(to);
    try {
        collection.Restore(member, target);
    } catch (...) {
        // A failed restore at the target puts the member back where it was before the error goes
        // on.
        collection.Restore(member, origin);
        throw;
    }
    Record(std::make_unique<TMoveStep>(collection, member, origin, target));
}

void TEditSteps::Describe(TDocumentChanges& changes) const {
    for (const auto& step : m_steps) {
        step->Describe(changes);
    }
}

// Reverse order, because each step's places and content assume the state its earlier steps left.
void TEditSteps::UndoAll() {
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        (*it)->Undo();
    }
}

void TEditSteps::RedoAll() {
    for (const auto& step : m_steps) {
        step->Redo();
    }
}

// As a child of the stack, the journal is deleted along with it.
TEditJournal::TEditJournal(QUndoStack& stack) : QObject(&stack) {
    // An emptied stack goes with its document, which may be gone already: what the journal
    // holds refers to it.
    connect(&stack, &QUndoStack::indexChanged, this, [this, &stack] {
        // A count of zero means the stack was cleared; the changes are dropped because they point
        // at elements of its document.
        if (stack.count() == 0) {
            m_changes.Clear();
        }
    });
}

TEditJournal& TEditJournal::Of(QUndoStack& stack) {
    // With an empty name, findChild matches any name, so each stack has at most one journal, made
    // here on first use.
    if (auto* journal = stack.findChild<TEditJournal*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *journal;
    }
    return *new TEditJournal(stack);
}

TDocumentChanges TEditJournal::Take() {
    return std::exchange(m_changes, TDocumentChanges());
}

void TDocumentEdit::Report() const {
    // m_journal is a QPointer, which becomes null once the journal is deleted.
    if (m_journal) {
        m_journal->Add(m_steps);
    }
}

bool TDocumentEdit::Perform(QUndoStack& stack, const QString& caption, const TBuild& build) {
    // The unique_ptr owns the edit until the push, so an edit that throws or is empty is deleted.
    std::unique_ptr<TDocumentEdit> edit(new TDocumentEdit(caption, TEditJournal::Of(stack)));
    try {
        build(edit->m_steps);
    } catch (...) {
        // Each operation records its step only after it succeeds and cleans up its own failures,
        // so only steps that were really done are taken back here.
        edit->m_steps.UndoAll();
        throw;
    }
    if (edit->m_steps.Empty()) {
        return false;
    }
    edit->m_done = true;
    // Told before the push, whose signals are what wakes those who read the journal.
    edit->Report();
    // The stack takes ownership and calls redo, which finds m_done set and does nothing.
    stack.push(edit.release());
    return true;
}

void TDocumentEdit::undo() {
    m_steps.UndoAll();
    Report();
}

void TDocumentEdit::redo() {
    if (std::exchange(m_done, false)) {
        return;
    }
    m_steps.RedoAll();
    Report();
}
