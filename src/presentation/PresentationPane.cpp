/*
 * Builds the presentations pane: a tool bar above a vertical splitter holding two tables. The
 * first lists the document's presentations; the second lists the scenes of the current one. Both
 * models read the document through a callback that asks the repository controller anew each time.
 * Edits go through the presentation agent, which takes 1-based presentation numbers, while the
 * views use 0-based rows. Every action runs through Run, which turns a thrown exception into a
 * warning. The pane registers as the agent's listener, and on each change Refresh rebuilds both
 * models while keeping the selection where it still exists.
 */
#include "PresentationPane.h"

#include "KivDateTime.h"
#include "LabelFormat.h"
#include "Match.h"
#include "MatchStatFile.h"
#include "PresentationEdits.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// The document's text views are UTF-8 bytes. Their size is passed along, so a view need not end in
// a NUL.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// ---- Models ----

// One row per presentation: its name, told apart from an equal one by a number, the number of
// its scenes and their total length.
// The document is read as rows are shown, never kept: another document may have taken its place
// before the next refresh.
class TPresentationListModel final : public QAbstractTableModel {
public:
    // The callback may return null when no document is open. Every method here checks for that.
    TPresentationListModel(QObject* parent, std::function<const TMatchStatFile*()> document)
        : QAbstractTableModel(parent), m_document(std::move(document)) {}

    // Only the shown names are cached; scene counts and lengths are read in data. Three
    // presentations all named "Drills" show as "Drills", "Drills (2)" and "Drills (3)", numbered
    // per exact name in document order.
    void Refresh() {
        beginResetModel();
        m_names.clear();
        if (const TMatchStatFile* document = m_document()) {
            std::map<QString, int> seen;
            for (const TPresentation* presentation : document->Presentations()) {
                const QString name = Text(presentation->Text());
                // The map starts each name at 0, so the first occurrence counts 1 and keeps its
                // plain name.
                const int count = ++seen[name];
                m_names.push_back(count == 1 ? name
                                             : QStringLiteral("%1 (%2)").arg(name).arg(count));
            }
        }
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_names.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // Three columns: name, scene count and total length.
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const TMatchStatFile* document = m_document();
        // The row is checked against both the live document and the cached names, since the
        // document may have changed since the last Refresh. A stale row shows nothing instead of
        // reading past either one.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole) || !document ||
            index.row() >= document->Presentations().Count() || index.row() >= rowCount()) {
            return {};
        }
        const TPresentation& presentation = *document->Presentations().Items(index.row());
        switch (index.column()) {
        case 0:
            // Hovering the name shows the description; the name shown is the numbered one from
            // Refresh.
            return role == Qt::ToolTipRole ? QString::fromStdString(presentation.Description())
                                           : m_names[static_cast<std::size_t>(index.row())];
        case 1:
            return presentation.Scenes().Count();
        default:
            // Column 2: the summed scene lengths as HH:mm:ss.
            return TPresentationEdits::FormatLength(
                TPresentationEdits::TotalLengthMs(presentation));
        }
    }
    // Clips dropped on a presentation: its number and what was dropped.
    QString clipsMimeType;
    // Set by the pane. It receives the agent's 1-based number, not the row.
    std::function<void(int presentation, const QMimeData& data)> OnClipsDropped;

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        // Only existing rows accept drops, so clips land on a presentation and never between two.
        return index.isValid() ? flags | Qt::ItemIsDropEnabled : flags;
    }
    QStringList mimeTypes() const override {
        // Empty until AcceptClips supplies a type, so until then the view accepts no drops.
        return clipsMimeType.isEmpty() ? QStringList() : QStringList{clipsMimeType};
    }
    Qt::DropActions supportedDropActions() const override {
        return Qt::CopyAction | Qt::MoveAction;
    }
    bool dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                      const QModelIndex& parent) override {
        // A drop on a row arrives as a valid parent; otherwise the row argument is used. A drop
        // below the last row gives -1 and is refused.
        const int target = parent.isValid() ? parent.row() : row;
        if (!data || !data->hasFormat(clipsMimeType) || target < 0 || target >= rowCount() ||
            !OnClipsDropped) {
            return false;
        }
        // Row 0 becomes presentation 1 for the agent.
        OnClipsDropped(target + 1, *data);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        static const char* const kCaptions[] = {"Presentation", "Scenes", "Length"};
        // section runs from 0 to 2, as set by columnCount.
        return QString::fromLatin1(kCaptions[section]);
    }

private:
    std::function<const TMatchStatFile*()> m_document;
    std::vector<QString> m_names;
};

// One row per scene in scene order: caption (edited in place), clip type, clip team, match
// name and From-To. Read from the document as rows are shown, so long presentations cost
// nothing until seen.
class TSceneListModel final : public QAbstractTableModel {
public:
    // The locale format is taken once, when the model is made, and used for the From–To column.
    TSceneListModel(QObject* parent, std::function<const TMatchStatFile*()> document)
        : QAbstractTableModel(parent), m_document(std::move(document)),
          m_format(TLabelFormat::FromLocale()) {}

    // Set by the pane. It receives the 0-based scene row and the new text.
    std::function<void(int scene, const QString& caption)> OnCaptionEdited;

    // The scenes of the presentation of that number; 0 for none.
    void SetPresentation(int presentation) {
        beginResetModel();
        m_presentation = presentation;
        // The row count is fixed here and changes only on the next SetPresentation. Refresh calls
        // it after every document change so the count stays in step.
        m_count = Presentation() ? Presentation()->Scenes().Count() : 0;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_count;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 5;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const TPresentation* presentation = Presentation();
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) ||
            !presentation || index.row() >= presentation->Scenes().Count()) {
            return {};
        }
        const TScene& scene = *presentation->Scenes().Items(index.row());
        // The caption belongs to the scene itself, so it shows even when the scene has no
        // situation.
        if (index.column() == 0) {
            return Text(scene.Text());
        }
        const TSituation* situation = scene.Situation();
        // A scene without a situation shows only its caption.
        if (!situation) {
            return {};
        }
        switch (index.column()) {
        case 1:
            return Text(situation->Text());
        case 2: {
            const TTeam* team = situation->Team();
            return team ? Text(team->Text()) : QString();
        }
        case 3: {
            // The match name comes from the situation's owner. An owner that is not a TMatch gives
            // an empty cell.
            const auto* match = dynamic_cast<const TMatch*>(situation->Owner());
            return match ? QString::fromStdString(match->Name()) : QString();
        }
        default:
            // Start and end each go through TimeOfDayMs and the locale format, joined by an en
            // dash.
            return QString::fromStdString(m_format.FormatTimeOfDayMs(
                       kivdatetime::TimeOfDayMs(situation->StartingTime()))) +
                   u'\u2013' +
                   QString::fromStdString(m_format.FormatTimeOfDayMs(
                       kivdatetime::TimeOfDayMs(situation->EndingTime())));
        }
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Only column 0 in edit role is forwarded. The model stores nothing itself: the shown
        // caption is read from the document again.
        if (!index.isValid() || index.column() != 0 || role != Qt::EditRole || !OnCaptionEdited) {
            return false;
        }
        OnCaptionEdited(index.row(), value.toString());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // The drop flag is set for the invalid index too, so the empty area below the rows takes
        // drops. Only real rows can be dragged.
        Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
        if (index.isValid()) {
            flags |= Qt::ItemIsDragEnabled;
        }
        // An invalid index has column -1, so only captions of real rows become editable.
        return index.column() == 0 ? flags | Qt::ItemIsEditable : flags;
    }

    // A scene dragged within the list moves there.
    static inline const QString kSceneMimeType = QStringLiteral("application/x-clipwise-scene");
    std::function<void(int from, int to)> OnSceneMoved;

    QStringList mimeTypes() const override { return {kSceneMimeType}; }
    // Only the first given index's row is sent, as decimal text, so one drag moves one scene.
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        if (indexes.isEmpty()) {
            return nullptr;
        }
        auto* data = new QMimeData;
        data->setData(kSceneMimeType, QByteArray::number(indexes.front().row()));
        return data;
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    // Copy rather than move, so the view never removes the dragged row itself after the drop. The
    // document edit decides the new order.
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    // Moves the scene and answers false: the view has nothing to copy or take away.
    bool dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                      const QModelIndex& parent) override {
        // known stays false when the data lacks the scene format or holds no number. Drags from
        // elsewhere are then refused.
        bool known = false;
        const int from = data ? data->data(kSceneMimeType).toInt(&known) : -1;
        if (!known || from < 0 || from >= rowCount() || !OnSceneMoved) {
            return false;
        }
        // A drop on the empty area moves the scene to the end.
        int to = rowCount() - 1; // behind the last row
        if (parent.isValid()) {
            // A drop onto a row takes that row's place.
            to = parent.row();
        } else if (row >= 0) {
            // From row 1 dropped before row 4 gives 3, since taking scene 1 out shifts rows 2 to 4
            // up by one. From row 4 dropped before row 1 stays 1.
            to = from < row ? row - 1 : row; // before row, counted once the scene is out
        }
        if (to != from) {
            // A drop before the virtual row past the end gives rowCount - 1; the clamp keeps any
            // other edge in range.
            OnSceneMoved(from, std::clamp(to, 0, rowCount() - 1));
        }
        return false;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        static const char* const kCaptions[] = {"Caption", "Clip Type", "Clip Team", "Match",
                                                "From\u2013To"};
        return QString::fromUtf8(kCaptions[section]);
    }

private:
    // m_presentation is 1-based. A number the document no longer has, for instance after a
    // deletion, gives null.
    const TPresentation* Presentation() const {
        const TMatchStatFile* document = m_document();
        return document && m_presentation >= 1 &&
                       m_presentation <= document->Presentations().Count()
                   ? document->Presentations().Items(m_presentation - 1)
                   : nullptr;
    }

    std::function<const TMatchStatFile*()> m_document;
    // 1-based presentation number; 0 means none.
    int m_presentation = 0;
    // Scene count cached at the last SetPresentation; rowCount answers with it.
    int m_count = 0;
    TLabelFormat m_format;
};

// ---- TPresentationPane ----

TPresentationPane::TPresentationPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PresentationPane"));
    setAccessibleName(tr("Presentations"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PresentationToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("PresentationSplitter"));
    layout->addWidget(splitter, 1);

    // Shared setup for both tables. Whole rows are selected, so selectedRows reports each chosen
    // scene.
    auto table = [this, splitter](const QString& name, const QString& accessible) {
        auto* view = new QTableView(splitter);
        view->setObjectName(name);
        view->setAccessibleName(accessible);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        // Rows as tight as the clip list's: long presentations fit the pane.
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->horizontalHeader()->setStretchLastSection(true);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        splitter->addWidget(view);
        return view;
    };
    m_presentations = table(QStringLiteral("PresentationList"), tr("Presentations"));
    // One presentation at a time: every presentation action works on the current one.
    m_presentations->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names change only through the rename dialog, which checks them first.
    m_presentations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_scenes = table(QStringLiteral("SceneList"), tr("Scenes"));
    m_scenes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Captions are edited in place with F2 or a double click; setData passes them to the agent.
    m_scenes->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    // The scene table takes the extra height when the pane grows.
    splitter->setStretchFactor(1, 1);

    // Asks the controller on each call rather than keeping the document, so both models follow a
    // swap of controller.
    const auto document = [this]() -> const TMatchStatFile* {
        return m_repository ? m_repository->GetDocument() : nullptr;
    };
    m_presentationModel = new TPresentationListModel(this, document);
    m_presentations->setModel(m_presentationModel);
    m_sceneModel = new TSceneListModel(this, document);
    m_sceneModel->OnCaptionEdited = [this](int scene, const QString& caption) {
        // The presentation number is read when the edit happens. A refused caption becomes a
        // warning through Run.
        Run([&] { Agent()->SetSceneCaption(CurrentPresentation(), scene, caption); });
    };
    m_scenes->setModel(m_sceneModel);
    m_sceneModel->OnSceneMoved = [this](int from, int to) {
        Run([&] { Agent()->MoveScene(CurrentPresentation(), from, to); });
        // The moved scene stays selected at its new row.
        SelectScene(to);
    };
    m_presentationModel->OnClipsDropped = [this](int presentation, const QMimeData& data) {
        Run([&] {
            // Without a decoder, clips dropped on a presentation are ignored.
            if (m_decodeClips) {
                Agent()->AddClips(presentation, m_decodeClips(data));
                // The presentation that took the clips becomes current, so its scenes show.
                SelectPresentation(presentation);
            }
        });
    };
    m_presentations->setAcceptDrops(true);
    // The presentation list only receives clips; its rows are never dragged.
    m_presentations->setDragDropMode(QAbstractItemView::DropOnly);
    m_presentations->setDropIndicatorShown(true);
    m_scenes->setDragEnabled(true);
    m_scenes->setAcceptDrops(true);
    m_scenes->setDragDropMode(QAbstractItemView::DragDrop);
    m_scenes->setDefaultDropAction(Qt::CopyAction);
    // Copy matches the scene model's only action. Without overwrite mode, a drop between rows
    // reports the row it falls before.
    m_scenes->setDragDropOverwriteMode(false);
    m_scenes->setDropIndicatorShown(true);

    // One entry per action. owner is the table that carries the action, for its context menu and
    // for where its shortcut works.
    struct TEntry {
        const char* name;
        const char* caption;
        QKeySequence key;
        QWidget* owner;
        std::function<void()> run;
    };
    const TEntry entries[] = {
        {"PresentationNew",
         "&New Presentation...",
         {},
         m_presentations,
         [this] { NewPresentation(); }},
        {"PresentationRename", "&Rename...", QKeySequence(Qt::Key_F2), m_presentations,
         [this] { Rename(); }},
        {"PresentationDescribe",
         "Edit &Description...",
         {},
         m_presentations,
         [this] { Describe(); }},
        {"PresentationDelete", "&Delete Presentation...", QKeySequence(Qt::Key_Delete),
         m_presentations, [this] { Delete(); }},
        {"PresentationPlay",
         "&Play Presentation",
         {},
         m_presentations,
         [this] {
             // Also reached by double-clicking, so an agent and a current presentation are checked
             // here as well.
             if (m_agent && CurrentPresentation() > 0) {
                 m_agent->PlayPresentation(CurrentPresentation());
             }
         }},
        {"PresentationExport",
         "&Export Presentation...",
         {},
         m_presentations,
         [this] {
             // OnExport is optional; without it the action does nothing.
             if (OnExport && CurrentPresentation() > 0) {
                 OnExport(CurrentPresentation());
             }
         }},
        {"SceneMoveUp", "Move &Up", QKeySequence(Qt::CTRL | Qt::Key_Up), m_scenes,
         [this] { MoveScene(-1); }},
        {"SceneMoveDown", "Move Do&wn", QKeySequence(Qt::CTRL | Qt::Key_Down), m_scenes,
         [this] { MoveScene(1); }},
        {"SceneRemove", "&Remove Scene", QKeySequence(Qt::Key_Delete), m_scenes,
         [this] { RemoveScenes(); }},
        {"SceneCaption", "Edit &Caption", QKeySequence(Qt::Key_F2), m_scenes,
         [this] { EditCaption(); }},
    };
    for (const TEntry& entry : entries) {
        auto* action = new QAction(tr(entry.caption), this);
        action->setObjectName(QLatin1String(entry.name));
        if (!entry.key.isEmpty()) {
            action->setShortcut(entry.key);
            // Each list has its own keys: Delete removes a scene in the one, asks to delete the
            // presentation in the other.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        const std::function<void()> run = entry.run;
        // Every action goes through Run, so an exception becomes a warning instead of leaving the
        // slot.
        connect(action, &QAction::triggered, this, [this, run] { Run(run); });
        // With ActionsContextMenu, the owning table shows the action on a right click.
        entry.owner->addAction(action);
    }
    // The pane is narrow: its tool bar's buttons carry one word each.
    const std::pair<const char*, const char*> shortCaptions[] = {
        {"PresentationNew", "New"}, {"PresentationPlay", "Play"}, {"PresentationExport", "Export"},
        {"SceneMoveUp", "Up"},      {"SceneMoveDown", "Down"},    {"SceneRemove", "Remove"}};
    for (const auto& [name, caption] : shortCaptions) {
        // The tool bar shows text only, so these short icon texts are what its buttons read.
        Action(QLatin1String(name))->setIconText(tr(caption));
    }
    for (const char* name : {"PresentationNew", "PresentationPlay", "PresentationExport"}) {
        bar->addAction(Action(QLatin1String(name)));
    }
    bar->addSeparator();
    for (const char* name : {"SceneMoveUp", "SceneMoveDown", "SceneRemove"}) {
        bar->addAction(Action(QLatin1String(name)));
    }

    connect(m_presentations->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                // Changing the current presentation resets the scene table to its scenes.
                m_sceneModel->SetPresentation(CurrentPresentation());
                UpdateActions();
            });
    connect(m_scenes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateActions(); });
    connect(m_presentations, &QAbstractItemView::doubleClicked, this,
            [this] { Action(QStringLiteral("PresentationPlay"))->trigger(); });
    // Sets the first enabled states while there is no agent yet.
    UpdateActions();
}

TPresentationPane::~TPresentationPane() {
    if (m_agent) {
        // Leaves the agent's listeners, so the agent keeps no pointer to a destroyed pane.
        m_agent->RemoveListener(this);
    }
}

void TPresentationPane::SetController(IRepositoryController* repository,
                                      std::shared_ptr<IUserQuestions> questions) {
    if (m_agent) {
        // The old agent loses this listener before the controller is swapped.
        m_agent->RemoveListener(this);
    }
    m_repository = repository;
    m_questions = std::move(questions);
    // A null controller leaves no agent; Refresh then disables every action that needs one.
    m_agent = repository ? repository->GetPresentationAgent() : nullptr;
    if (m_agent) {
        m_agent->AddListener(this);
    }
    Refresh();
}

std::shared_ptr<IPresentationAgent> TPresentationPane::Agent() const {
    return m_agent;
}

void TPresentationPane::PresentationsChanged() {
    // Refreshes before OnEdited, so whoever is told sees the updated lists.
    Refresh();
    if (OnEdited) {
        OnEdited();
    }
}

void TPresentationPane::Refresh() {
    // Both are read before the model reset clears the selection.
    const int current = CurrentPresentation();
    const std::vector<int> scenes = SelectedScenes();
    m_presentationModel->Refresh();
    const int count = m_presentationModel->rowCount();
    // Keeps the same number where it still exists. If current was 3 and two presentations remain,
    // 2 is chosen. If current was 0 with four rows, 1 is chosen. With no rows the result is 0,
    // which clears the selection.
    SelectPresentation(std::min(std::max(current, count > 0 ? 1 : 0), count));
    // Reset even when the number is unchanged, since that presentation's scenes may have changed.
    m_sceneModel->SetPresentation(CurrentPresentation());
    // Only the first selected scene comes back, and only if that row still exists.
    if (!scenes.empty() && scenes.front() < m_sceneModel->rowCount()) {
        SelectScene(scenes.front());
    }
    UpdateActions();
}

void TPresentationPane::PlayPresentationRequested(int presentation) {
    if (OnPlay) {
        // The request is forwarded to the window. Without OnPlay it is dropped.
        OnPlay(presentation);
    }
}

void TPresentationPane::AcceptClips(
    const QString& mimeType, std::function<std::vector<TSituation*>(const QMimeData&)> decode) {
    // The model accepts drops of this type, and the decoder turns them into situations.
    m_presentationModel->clipsMimeType = mimeType;
    m_decodeClips = std::move(decode);
}

QAbstractItemModel* TPresentationPane::PresentationModel() const {
    return m_presentationModel;
}

QAbstractItemModel* TPresentationPane::SceneModel() const {
    return m_sceneModel;
}

int TPresentationPane::CurrentPresentation() const {
    const QModelIndex current = m_presentations->currentIndex();
    // Row 0 is presentation 1; no current row gives 0.
    return current.isValid() ? current.row() + 1 : 0;
}

void TPresentationPane::SelectPresentation(int presentation) {
    // 0 or any out-of-range number clears the current row.
    if (presentation < 1 || presentation > m_presentationModel->rowCount()) {
        m_presentations->setCurrentIndex({});
        return;
    }
    m_presentations->setCurrentIndex(m_presentationModel->index(presentation - 1, 0));
}

std::vector<int> TPresentationPane::SelectedScenes() const {
    std::vector<int> rows;
    // Rows come back in selection order, so they are sorted for the range checks that follow.
    for (const QModelIndex& index : m_scenes->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TPresentationPane::SelectScene(int scene) {
    const QModelIndex index = m_sceneModel->index(scene, 0);
    // Setting the current index also selects the row, since the view selects whole rows.
    m_scenes->setCurrentIndex(index);
    m_scenes->scrollTo(index);
}

QAction* TPresentationPane::Action(const QString& name) const {
    // Actions are found by the object names given in the entries table.
    return findChild<QAction*>(name);
}

// With 5 scenes and row 4 selected, Up is enabled and Down is not, since 4 + 1 < 5 fails. Play and
// Export also need at least one scene.
void TPresentationPane::UpdateActions() {
    const bool agent = m_agent != nullptr;
    const bool presentation = agent && CurrentPresentation() > 0;
    const std::vector<int> scenes = SelectedScenes();
    const int sceneCount = m_sceneModel->rowCount();
    auto set = [this](const char* name, bool enabled) {
        Action(QLatin1String(name))->setEnabled(enabled);
    };
    set("PresentationNew", agent);
    set("PresentationRename", presentation);
    set("PresentationDescribe", presentation);
    set("PresentationDelete", presentation);
    set("PresentationPlay", presentation && sceneCount > 0);
    set("PresentationExport", presentation && sceneCount > 0);
    set("SceneMoveUp", scenes.size() == 1 && scenes.front() > 0);
    set("SceneMoveDown", scenes.size() == 1 && scenes.front() + 1 < sceneCount);
    set("SceneRemove", !scenes.empty());
    set("SceneCaption", scenes.size() == 1);
}

void TPresentationPane::Run(const std::function<void()>& command) {
    // A refused edit is told to the user; the document is as it was.
    try {
        command();
    } catch (const std::exception& error) {
        if (m_questions) {
            // Without an IUserQuestions the exception is swallowed unseen.
            m_questions->Ask(TQuestionKind::Warning, QString::fromUtf8(error.what()),
                             TQuestionButtons::Ok);
        }
    }
}

void TPresentationPane::NewPresentation() {
    TMatchStatFile* document = m_repository ? m_repository->GetDocument() : nullptr;
    if (!m_agent || !document) {
        return;
    }
    // The edits object only checks names here. Its scratch stack keeps the document's own undo
    // history out of it.
    QUndoStack scratch;
    TPresentationEdits edits(scratch, *document);
    TPresentationDialog dialog(
        tr("New Presentation"), [&](const QString& name) { return edits.NameProblem(name); }, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The agent returns the new presentation's number, which becomes current.
    SelectPresentation(m_agent->NewPresentation(dialog.Name(), dialog.Description()));
}

void TPresentationPane::Rename() {
    TPresentation* presentation =
        m_agent ? m_agent->GetPresentation(CurrentPresentation()) : nullptr;
    if (!presentation) {
        return;
    }
    QUndoStack scratch;
    TPresentationEdits edits(scratch, *m_repository->GetDocument());
    TPresentationDialog dialog(
        tr("Rename Presentation"),
        [&](const QString& name) { return edits.NameProblem(name, presentation); }, this);
    dialog.ShowDescription(false);
    dialog.SetName(Text(presentation->Text()));
    if (dialog.exec() == QDialog::Accepted) {
        // The agent can still refuse the name; Run then shows the reason.
        m_agent->RenamePresentation(CurrentPresentation(), dialog.Name());
    }
}

void TPresentationPane::Describe() {
    TPresentation* presentation =
        m_agent ? m_agent->GetPresentation(CurrentPresentation()) : nullptr;
    if (!presentation) {
        return;
    }
    TPresentationDialog dialog(
        tr("Edit Description"), [](const QString&) { return QString(); }, this);
    // Hiding the name makes Check ignore it, so OK stays enabled.
    dialog.ShowName(false);
    dialog.SetDescription(QString::fromStdString(presentation->Description()));
    if (dialog.exec() == QDialog::Accepted) {
        m_agent->SetDescription(CurrentPresentation(), dialog.Description());
    }
}

void TPresentationPane::Delete() {
    const int number = CurrentPresentation();
    TPresentation* presentation = m_agent ? m_agent->GetPresentation(number) : nullptr;
    // Deleting always asks first; without a way to ask, nothing is deleted.
    if (!presentation || !m_questions) {
        return;
    }
    const int scenes = presentation->Scenes().Count();
    // For example: Delete the presentation "Drills" with its 3 scenes? One scene uses the singular
    // wording.
    const QString text = tr("Delete the presentation \"%1\" with its %2?")
                             .arg(Text(presentation->Text()),
                                  scenes == 1 ? tr("1 scene") : tr("%1 scenes").arg(scenes));
    if (m_questions->Ask(TQuestionKind::Confirmation, text, TQuestionButtons::YesNo) ==
        TQuestionAnswer::Yes) {
        m_agent->DeletePresentation(number);
    }
}

void TPresentationPane::MoveScene(int step) {
    const std::vector<int> scenes = SelectedScenes();
    if (scenes.size() != 1 || !m_agent) {
        return;
    }
    // step is -1 for up and +1 for down; a move off either end is ignored.
    const int to = scenes.front() + step;
    if (to < 0 || to >= m_sceneModel->rowCount()) {
        return;
    }
    m_agent->MoveScene(CurrentPresentation(), scenes.front(), to);
    // Cleared first, so only the moved scene ends up selected.
    m_scenes->clearSelection();
    SelectScene(to);
}

void TPresentationPane::RemoveScenes() {
    const std::vector<int> scenes = SelectedScenes();
    if (!scenes.empty() && m_agent) {
        // All selected rows go in one call, sorted ascending.
        m_agent->RemoveScenes(CurrentPresentation(), scenes);
    }
}

void TPresentationPane::EditCaption() {
    const std::vector<int> scenes = SelectedScenes();
    if (scenes.size() == 1) {
        // Opens the in-place editor on the caption column, the only editable one.
        m_scenes->edit(m_sceneModel->index(scenes.front(), 0));
    }
}

// ---- TPresentationDialog ----

TPresentationDialog::TPresentationDialog(const QString& title,
                                         std::function<QString(const QString&)> problem,
                                         QWidget* parent)
    : QDialog(parent), m_nameProblem(std::move(problem)) {
    setObjectName(QStringLiteral("PresentationDialog"));
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("PresentationName"));
    m_name->setAccessibleName(tr("Name"));
    m_nameLabel = new QLabel(tr("&Name:"), this);
    m_nameLabel->setBuddy(m_name);
    form->addRow(m_nameLabel, m_name);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("PresentationDescription"));
    m_description->setAccessibleName(tr("Description"));
    m_description->setTabChangesFocus(true);
    m_descriptionLabel = new QLabel(tr("&Description:"), this);
    m_descriptionLabel->setBuddy(m_description);
    form->addRow(m_descriptionLabel, m_description);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("PresentationProblem"));
    // A red line under the fields, hidden while there is no problem.
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    form->addRow(m_problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so that Check can disable OK while the name is refused.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The name is re-checked on every keystroke.
    connect(m_name, &QLineEdit::textChanged, this, [this] { Check(); });
    // Runs once at the start: the New dialog's empty name is refused at once, so OK starts
    // disabled.
    Check();
}

void TPresentationDialog::SetName(const QString& name) {
    m_name->setText(name);
    // The name is selected, so typing replaces it.
    m_name->selectAll();
}

void TPresentationDialog::SetDescription(const QString& description) {
    m_description->setPlainText(description);
}

void TPresentationDialog::ShowName(bool show) {
    m_name->setVisible(show);
    m_nameLabel->setVisible(show);
    // Re-checked because a hidden name no longer counts.
    Check();
}

void TPresentationDialog::ShowDescription(bool show) {
    // No Check here, since the description is never validated.
    m_description->setVisible(show);
    m_descriptionLabel->setVisible(show);
}

QString TPresentationDialog::Name() const {
    return m_name->text();
}

QString TPresentationDialog::Description() const {
    return m_description->toPlainText();
}

void TPresentationDialog::Check() {
    // Only a name that is asked for can be wrong.
    const QString problem = m_name->isHidden() ? QString() : m_nameProblem(m_name->text());
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    m_ok->setEnabled(problem.isEmpty());
}
