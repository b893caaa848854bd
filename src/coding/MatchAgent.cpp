/*
 * Turns each request about matches, situations and catalogue entries into one named command on the
 * controller's undo stack, built by the edit functions on the document that is open now. Each edit
 * first checks that its target is still there, by 1-based match number or by searching every match
 * for the situation, then hands a caption and a builder to Perform, which refuses when no document
 * or stack is open. Listeners hear of changes only through the stack's index signal, not from the
 * edits themselves. Reads return 0 or null instead of throwing when no document is open.
 */
#include "MatchAgent.h"

#include "DocumentEdit.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"

#include <QUndoStack>

#include <algorithm>
#include <stdexcept>

namespace {

// Wraps the UTF-8 text in double quotes for a command caption; quotes inside the text are not
// escaped.
QString Quoted(std::string_view text) {
    return QLatin1Char('"') + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) +
           QLatin1Char('"');
}

// Qt's toStdString yields UTF-8, the encoding the edit functions and the document take.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// When the controller has no stack at this point, no connection is made, and this agent then calls
// no listener for later changes.
TMatchAgent::TMatchAgent(IRepositoryController* controller) : m_controller(controller) {
    // Every edit, undo and redo, and the emptying of the stack for another document.
    if (QUndoStack* stack = m_controller->GetUndoStack()) {
        // The stack is the connection's context, so the connection also ends if the stack is
        // destroyed first.
        m_stackWatch =
            QObject::connect(stack, &QUndoStack::indexChanged, stack, [this] { NotifyChanged(); });
    }
}

TMatchAgent::~TMatchAgent() {
    // The lambda captures this, so it must not run after the agent is gone while the stack lives
    // on.
    QObject::disconnect(m_stackWatch);
}

// Document and stack are fetched on every call, so each command acts on the document open at that
// moment; the builder receives that document by reference.
void TMatchAgent::Perform(const QString& caption,
                          const std::function<void(TMatchStatFile&, TEditSteps&)>& build) {
    TMatchStatFile* document = m_controller->GetDocument();
    QUndoStack* stack = m_controller->GetUndoStack();
    if (!document || !stack) {
        throw std::runtime_error("No media index is open.");
    }
    TDocumentEdit::Perform(*stack, caption, [&](TEditSteps& steps) { build(*document, steps); });
}

// Match numbers are 1-based: with 3 matches, 0 and 4 both throw "There is no match 0." or "There
// is no match 4.".
TMatch& TMatchAgent::Existing(int match) {
    TMatch* found = GetMatch(match);
    if (!found) {
        throw std::runtime_error("There is no match " + std::to_string(match) + ".");
    }
    return *found;
}

// The pointer is only compared against the pointers held by each match, never dereferenced, until
// it is found; a situation of a deleted match or of a closed document is refused here.
TSituation& TMatchAgent::Existing(TSituation* situation) {
    if (!situation || FindMatchOf(situation) == 0) {
        throw std::runtime_error("The situation is no longer in the media index.");
    }
    return *situation;
}

// AddMatch appends the match last, so the count afterwards is its number: with 3 matches the new
// one is 4.
int TMatchAgent::NewMatch(const TMatchFacts& facts) {
    Perform(QStringLiteral("New Match"),
            [&](TMatchStatFile& document, TEditSteps& steps) { AddMatch(steps, document, facts); });
    return GetMatchCount();
}

int TMatchAgent::GetMatchCount() {
    const TMatchStatFile* document = m_controller->GetDocument();
    return document ? document->Matches().Count() : 0;
}

TMatch* TMatchAgent::GetMatch(int match) {
    const TMatchStatFile* document = m_controller->GetDocument();
    // The range is 1..Count, while Items takes a 0-based index.
    if (!document || match < 1 || match > document->Matches().Count()) {
        return nullptr;
    }
    return document->Matches().Items(match - 1);
}

// A linear scan over every situation of every match; the result is the 1-based match number, or 0
// when the situation is null, absent or no document is open.
int TMatchAgent::FindMatchOf(TSituation* situation) {
    const TMatchStatFile* document = m_controller->GetDocument();
    if (!document || !situation) {
        return 0;
    }
    const TMatchStatFile_Matches& matches = document->Matches();
    for (int i = 0; i < matches.Count(); ++i) {
        for (const TSituation* held : matches.Items(i)->Situations()) {
            if (held == situation) {
                return i + 1;
            }
        }
    }
    return 0;
}

void TMatchAgent::EditMatch(int match, const TMatchFacts& facts) {
    TMatch& edited = Existing(match);
    // The caption carries the match's name as it stood before the edit.
    Perform(QStringLiteral("Edit Match %1").arg(Quoted(edited.Name())),
            [&](TMatchStatFile& document, TEditSteps& steps) {
                ::EditMatch(steps, document, edited, facts);
            });
}

void TMatchAgent::DeleteMatch(int match) {
    TMatch& deleted = Existing(match);
    Perform(QStringLiteral("Delete Match %1").arg(Quoted(deleted.Name())),
            [&](TMatchStatFile& document, TEditSteps& steps) {
                ::DeleteMatch(steps, document, deleted);
            });
}

TSituation* TMatchAgent::AddSituation(int match, const TSituationFacts& facts) {
    TMatch& tagged = Existing(match);
    TSituation* added = nullptr;
    // The caption takes the type unquoted, unlike the other captions.
    Perform(QStringLiteral("Tag %1").arg(QString::fromStdString(facts.type)),
            [&](TMatchStatFile& document, TEditSteps& steps) {
                added = &::AddSituation(steps, document, tagged, facts);
            });
    return added;
}

void TMatchAgent::AddSituationType(const QString& type) {
    // A name made only of white space is refused before any command is pushed.
    const std::string name = Utf8(type.trimmed());
    if (name.empty()) {
        throw std::runtime_error("A situation type needs a name.");
    }
    Perform(
        QStringLiteral("Add Type %1").arg(Quoted(name)),
        [&](TMatchStatFile& document, TEditSteps& steps) { CatalogueType(steps, document, name); });
}

void TMatchAgent::SetSituationTimes(TSituation* situation, double from, double to,
                                    double videoLength) {
    TSituation& edited = Existing(situation);
    // A length of 0 or less passes no length, so the end is not clamped to the video; the page
    // reports 0 while the length is still unknown.
    Perform(QStringLiteral("Set Times of %1").arg(Quoted(edited.Text())), [&](TMatchStatFile&,
                                                                              TEditSteps& steps) {
        ::SetSituationTimes(steps, edited, from, to,
                            videoLength > 0 ? std::optional<double>(videoLength) : std::nullopt);
    });
}

void TMatchAgent::SetSituationType(TSituation* situation, const QString& type) {
    TSituation& edited = Existing(situation);
    Perform(QStringLiteral("Change Type to %1").arg(Quoted(Utf8(type))),
            [&](TMatchStatFile& document, TEditSteps& steps) {
                ::SetSituationType(steps, document, edited, Utf8(type));
            });
}

void TMatchAgent::SetSituationSide(TSituation* situation, TMatchSide side) {
    TSituation& edited = Existing(situation);
    Perform(QStringLiteral("Change Team of %1").arg(Quoted(edited.Text())),
            [&](TMatchStatFile&, TEditSteps& steps) { ::SetSituationSide(steps, edited, side); });
}

void TMatchAgent::ToggleAnswer(TSituation* situation, const QString& question,
                               const QString& answer) {
    TSituation& edited = Existing(situation);
    // Read before the edit, so the caption says whether the answer is being taken back or given.
    const bool had = HasAnswer(edited, Utf8(question), Utf8(answer));
    Perform((had ? QStringLiteral("Take Back Answer %1") : QStringLiteral("Answer %1"))
                .arg(Quoted(Utf8(answer))),
            [&](TMatchStatFile& document, TEditSteps& steps) {
                ::ToggleAnswer(steps, document, edited, Utf8(question), Utf8(answer));
            });
}

void TMatchAgent::SetSituationNote(TSituation* situation, const QString& note) {
    TSituation& edited = Existing(situation);
    Perform(QStringLiteral("Edit Note"), [&](TMatchStatFile&, TEditSteps& steps) {
        ::SetSituationNote(steps, edited, Utf8(note));
    });
}

void TMatchAgent::RemoveSituation(TSituation* situation) {
    TSituation& removed = Existing(situation);
    Perform(QStringLiteral("Delete Situation %1").arg(Quoted(removed.Text())),
            [&](TMatchStatFile& document, TEditSteps& steps) {
                // RemoveSituations also removes every presentation scene that shows this
                // situation, within the same command.
                RemoveSituations(steps, document, {&removed});
            });
}

// The owner's type chooses the list: the situation file takes a type, a type takes a question, a
// question takes an answer, and the actor file takes a team; any other owner throws from inside
// the builder.
void TMatchAgent::AddCatalogueEntry(TKivXmlElement* owner, const QString& name) {
    const std::string text = Utf8(name.trimmed());
    if (text.empty()) {
        throw std::runtime_error("A catalogue entry needs a name.");
    }
    Perform(QStringLiteral("Add %1 to the Catalogue").arg(Quoted(text)),
            [&](TMatchStatFile& document, TEditSteps& steps) {
                if (dynamic_cast<TSituationFile*>(owner)) {
                    CatalogueType(steps, document, text);
                } else if (auto* type = dynamic_cast<TSituationDscr*>(owner)) {
                    CatalogueQuestion(steps, *type, text);
                } else if (auto* question = dynamic_cast<TQuestionDscr*>(owner)) {
                    CatalogueAnswer(steps, *question, text);
                } else if (dynamic_cast<TActorFile*>(owner)) {
                    CatalogueTeam(steps, document, text);
                } else {
                    throw std::runtime_error("That is not a list of the catalogue.");
                }
            });
}

// The name is trimmed for both caption and edit; a name that is empty after trimming is refused by
// the edit function.
void TMatchAgent::RenameCatalogueEntry(TKivXmlElement* entry, const QString& name) {
    if (!entry) {
        throw std::runtime_error("That is not an entry of the catalogue.");
    }
    Perform(
        QStringLiteral("Rename %1 to %2").arg(Quoted(entry->Text()), Quoted(Utf8(name.trimmed()))),
        [&](TMatchStatFile& document, TEditSteps& steps) {
            ::RenameCatalogueEntry(steps, document, *entry, Utf8(name.trimmed()));
        });
}

// The target index is checked by MoveCatalogueEntry, and a move to the entry's own index adds no
// step.
void TMatchAgent::MoveCatalogueEntry(TKivXmlElement* entry, int to) {
    if (!entry) {
        throw std::runtime_error("That is not an entry of the catalogue.");
    }
    Perform(QStringLiteral("Move %1").arg(Quoted(entry->Text())),
            [&](TMatchStatFile&, TEditSteps& steps) { ::MoveCatalogueEntry(steps, *entry, to); });
}

void TMatchAgent::RemoveCatalogueEntry(TKivXmlElement* entry) {
    if (!entry) {
        throw std::runtime_error("That is not an entry of the catalogue.");
    }
    Perform(QStringLiteral("Remove %1 from the Catalogue").arg(Quoted(entry->Text())),
            [&](TMatchStatFile&, TEditSteps& steps) { ::RemoveCatalogueEntry(steps, *entry); });
}

// 0 when no document is open or the entry is null.
int TMatchAgent::CountCatalogueUses(TKivXmlElement* entry) {
    const TMatchStatFile* document = m_controller->GetDocument();
    return document && entry ? ::CountCatalogueUses(*document, *entry) : 0;
}

void TMatchAgent::AddListener(IMatchListener* listener) {
    // Adding a listener twice keeps one entry, so it is called once per change.
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void TMatchAgent::RemoveListener(IMatchListener* listener) {
    // Removing a listener that was never added leaves the list as it is.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}

void TMatchAgent::NotifyChanged() {
    // A listener may go away while it is told.
    const std::vector<IMatchListener*> listeners = m_listeners;
    for (IMatchListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
            listener->MatchesChanged();
        }
    }
}

// Each call makes a new agent that keeps the raw controller pointer, so the controller must
// outlive it.
std::shared_ptr<IMatchAgent> TMatchFactory::CreateMatchAgent(IRepositoryController* controller) {
    return std::make_shared<TMatchAgent>(controller);
}
