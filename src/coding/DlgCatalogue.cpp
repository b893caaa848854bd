/*
 * Shows the document's catalogue as a tree with two lists: situation types with their questions
 * and answers, and teams. Each item holds a pointer to its document element. The buttons pass the
 * selected element to the match agent's catalogue edits, and the agent tells its listeners.
 * MatchesChanged then rebuilds the whole tree and selects again by the chain of item texts,
 * because the old items are gone. Add and Rename select the new name the same way, and an error
 * thrown by an edit is shown as a warning.
 */
#include "DlgCatalogue.h"

#include "MatchStatFile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kTypes = QStringLiteral("Situation types");
const QString kTeams = QStringLiteral("Teams");

// The view need not end in a null character, so its size is passed along.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The element pointer travels in the item's user role as a void* and is read back by EntryOf; the
// item itself lasts only until the next Rebuild.
QTreeWidgetItem* Item(QTreeWidgetItem* parent, TKivXmlElement* element, const QString& text) {
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(element)));
    return item;
}

} // namespace

TDlgCatalogue::TDlgCatalogue(IRepositoryController& repository, IUserQuestions& questions,
                             QWidget* parent)
    : QDialog(parent), m_repository(repository), m_agent(repository.GetMatchAgent()),
      m_questions(questions) {
    setObjectName(QStringLiteral("DlgCatalogue"));
    setWindowTitle(QStringLiteral("Edit Catalogue"));
    resize(520, 460);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("CatalogueTree"));
    m_tree->setAccessibleName(QStringLiteral("Catalogue"));
    m_tree->setHeaderHidden(true);
    row->addWidget(m_tree, 1);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    auto button = [&](const char* name, const QString& text) {
        auto* created = new QPushButton(text, this);
        created->setObjectName(QLatin1String(name));
        buttons->addWidget(created);
        return created;
    };
    m_add = button("CatalogueAdd", QStringLiteral("&Add..."));
    m_rename = button("CatalogueRename", QStringLiteral("Re&name..."));
    m_up = button("CatalogueUp", QStringLiteral("Move &Up"));
    m_down = button("CatalogueDown", QStringLiteral("Move &Down"));
    m_remove = button("CatalogueRemove", QStringLiteral("&Remove"));
    buttons->addStretch(1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(close);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A refused name or move is said in a box; the dialog stays.
    auto guarded = [this](const std::function<void()>& command) {
        try {
            command();
        } catch (const std::exception& error) {
            m_questions.Ask(TQuestionKind::Warning, QString::fromUtf8(error.what()),
                            TQuestionButtons::Ok);
        }
    };
    auto askName = [this](const QString& title, const QString& text) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, title, QStringLiteral("Name:"),
                                                   QLineEdit::Normal, text, &ok);
        // An empty result, from Cancel or from an empty entry, makes the Add and Rename handlers
        // do nothing.
        return ok ? name : QString();
    };
    // The handlers copy guarded and askName, which would otherwise be gone once the constructor
    // returns.
    connect(m_add, &QPushButton::clicked, this, [=, this] {
        const QString name = askName(QStringLiteral("Add"), QString());
        if (!name.isEmpty()) {
            guarded([&] { Add(name); });
        }
    });
    connect(m_rename, &QPushButton::clicked, this, [=, this] {
        QTreeWidgetItem* item = m_tree->currentItem();
        const QString name = askName(QStringLiteral("Rename"), item ? item->text(0) : QString());
        if (!name.isEmpty()) {
            guarded([&] { Rename(name); });
        }
    });
    connect(m_up, &QPushButton::clicked, this, [=, this] { guarded([this] { Move(-1); }); });
    connect(m_down, &QPushButton::clicked, this, [=, this] { guarded([this] { Move(1); }); });
    connect(m_remove, &QPushButton::clicked, this, [=, this] { guarded([this] { Remove(); }); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });

    // Registered before the first build and removed in the destructor, so each catalogue edit the
    // agent reports rebuilds this tree.
    m_agent->AddListener(this);
    Rebuild();
    // Starts on the types list so that Add can be used at once. With no document there is no item,
    // and every button stays disabled.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

TDlgCatalogue::~TDlgCatalogue() {
    m_agent->RemoveListener(this);
}

void TDlgCatalogue::MatchesChanged() {
    // Read before Rebuild clears the tree, and the current item with it.
    const QStringList path = PathOf(m_tree->currentItem());
    Rebuild();
    // The entry stays selected; one that went leaves its list selected.
    for (qsizetype length = path.size(); length > 0; --length) {
        // Take the path types, Shot, Wide, where Shot was removed: the full path fails, then
        // types, Shot fails, and the types list is selected.
        if (Select(path.mid(0, length))) {
            break;
        }
    }
}

void TDlgCatalogue::Rebuild() {
    m_tree->clear();
    const TMatchStatFile* document = m_repository.GetDocument();
    if (!document) {
        return;
    }
    // The top-level items carry the situation and actor files themselves, so Add on a list passes
    // that file to the agent.
    QTreeWidgetItem* types = Item(nullptr, document->SituationFile(), kTypes);
    m_tree->addTopLevelItem(types);
    for (TSituationDscr* type : document->SituationFile()->Situations()) {
        QTreeWidgetItem* typeItem = Item(types, type, Text(type->Text()));
        for (TQuestionDscr* question : type->Questions()) {
            QTreeWidgetItem* questionItem = Item(typeItem, question, Text(question->Text()));
            for (TAnswerDscr* answer : question->Answers()) {
                Item(questionItem, answer, Text(answer->Text()));
            }
        }
    }
    QTreeWidgetItem* teams = Item(nullptr, document->ActorFile(), kTeams);
    m_tree->addTopLevelItem(teams);
    for (TTeamDscr* team : document->ActorFile()->Teams()) {
        Item(teams, team, Text(team->Text()));
    }
    m_tree->expandAll();
    UpdateButtons();
}

void TDlgCatalogue::UpdateButtons() {
    QTreeWidgetItem* item = m_tree->currentItem();
    // Top-level lists have no parent and cannot be renamed, removed or moved. Up needs a sibling
    // before the item, and Down needs one after it.
    const bool entry = item && item->parent();
    m_rename->setEnabled(entry);
    m_remove->setEnabled(entry);
    m_up->setEnabled(entry && item->parent()->indexOfChild(item) > 0);
    m_down->setEnabled(entry &&
                       item->parent()->indexOfChild(item) < item->parent()->childCount() - 1);
    m_add->setEnabled(item != nullptr);
}

QStringList TDlgCatalogue::PathOf(QTreeWidgetItem* item) const {
    QStringList path;
    // Collects the texts from the top-level list down to the item; a null item gives an empty
    // path.
    for (; item; item = item->parent()) {
        path.prepend(item->text(0));
    }
    return path;
}

TKivXmlElement* TDlgCatalogue::EntryOf(QTreeWidgetItem* item) const {
    return item ? static_cast<TKivXmlElement*>(item->data(0, Qt::UserRole).value<void*>())
                : nullptr;
}

bool TDlgCatalogue::Select(const QStringList& path) {
    QTreeWidgetItem* found = nullptr;
    // Matches by text only, so of two siblings with the same text the first is taken; an empty
    // path finds nothing.
    for (int i = 0; i < m_tree->topLevelItemCount() && !found; ++i) {
        if (!path.isEmpty() && m_tree->topLevelItem(i)->text(0) == path[0]) {
            found = m_tree->topLevelItem(i);
        }
    }
    for (qsizetype level = 1; found && level < path.size(); ++level) {
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < found->childCount() && !child; ++i) {
            if (found->child(i)->text(0) == path[level]) {
                child = found->child(i);
            }
        }
        found = child;
    }
    // A path that breaks off part way leaves the current item as it was.
    if (found) {
        m_tree->setCurrentItem(found);
    }
    return found != nullptr;
}

void TDlgCatalogue::Add(const QString& name) {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item) {
        return;
    }
    // Answers and teams hold nothing: a name given there goes beside them.
    TKivXmlElement* entry = EntryOf(item);
    // With the answer Yes selected under a question, the new name goes to that question and not to
    // Yes.
    const bool leaf = dynamic_cast<TAnswerDscr*>(entry) || dynamic_cast<TTeamDscr*>(entry);
    QTreeWidgetItem* list = leaf ? item->parent() : item;
    // The tree is built again by the edit: its items go.
    const QStringList path = PathOf(list) << name.trimmed();
    // The name is passed to the agent as typed; only the path used to select the new entry is
    // trimmed.
    m_agent->AddCatalogueEntry(EntryOf(list), name);
    Select(path);
}

void TDlgCatalogue::Rename(const QString& name) {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->parent()) {
        return;
    }
    // The parent's path is taken before the edit, since the rebuild that follows deletes item.
    const QStringList list = PathOf(item->parent());
    m_agent->RenameCatalogueEntry(EntryOf(item), name);
    Select(QStringList(list) << name.trimmed());
}

void TDlgCatalogue::Move(int by) {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->parent()) {
        return;
    }
    // The new index is the old one plus by. No Select follows, because the reselection in
    // MatchesChanged finds the entry by its unchanged path.
    m_agent->MoveCatalogueEntry(EntryOf(item), item->parent()->indexOfChild(item) + by);
}

void TDlgCatalogue::Remove() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item || !item->parent()) {
        return;
    }
    TKivXmlElement* entry = EntryOf(item);
    // Three uses give the text "is used 3 times"; one use gives "is used once".
    const int uses = m_agent->CountCatalogueUses(entry);
    if (uses > 0) {
        const QString text =
            QStringLiteral("\"%1\" is used %2. Remove it from the catalogue all the same? What "
                           "uses it stays as it is.")
                .arg(item->text(0),
                     uses == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(uses));
        // Any answer but Yes keeps the entry.
        if (m_questions.Ask(TQuestionKind::Confirmation, text, TQuestionButtons::YesNo) !=
            TQuestionAnswer::Yes) {
            return;
        }
    }
    m_agent->RemoveCatalogueEntry(entry);
}
