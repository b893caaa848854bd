#pragma once
// The Presentations pane beside the clip list: the document's presentations (name, number of
// scenes, total length) and, below, the scenes of the selected one in scene order. Every
// command goes to the presentation agent, so each is one undoable command; the pane redraws
// when the agent reports a change.

#include "Agents.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QAction;
class QMimeData;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TPresentationListModel;
class TSceneListModel;

class TPresentationPane final : public QWidget, public IPresentationListener {
    Q_OBJECT
public:
    explicit TPresentationPane(QWidget* parent = nullptr);
    ~TPresentationPane() override;

    // Registers with the repository controller's presentation agent; none lets go.
    void SetController(IRepositoryController* repository,
                       std::shared_ptr<IUserQuestions> questions);

    // IPresentationListener
    void PresentationsChanged() override;
    // Hands the presentation to OnPlay.
    void PlayPresentationRequested(int presentation) override;

    // The selected presentation's number, 0 for none.
    int CurrentPresentation() const;
    void SelectPresentation(int presentation);
    // The scene rows selected, in order.
    std::vector<int> SelectedScenes() const;
    void SelectScene(int scene);
    QTableView* PresentationList() const { return m_presentations; }
    QTableView* SceneList() const { return m_scenes; }
    // PresentationNew, PresentationRename, PresentationDescribe, PresentationDelete,
    // PresentationPlay, PresentationExport, SceneMoveUp, SceneMoveDown, SceneRemove,
    // SceneCaption.
    QAction* Action(const QString& name) const;
    // Enables the actions that apply to the present selection.
    void UpdateActions();

    // Clips dragged from elsewhere as mimeType and dropped on a presentation go into it, in the
    // order decode answers them.
    void AcceptClips(const QString& mimeType,
                     std::function<std::vector<TSituation*>(const QMimeData&)> decode);
    // The models behind the two lists, for drops.
    QAbstractItemModel* PresentationModel() const;
    QAbstractItemModel* SceneModel() const;

    // Shows the presentations of the document as it is now: after an edit, or when another
    // document came.
    void Refresh();
    // Where the pane's play and export commands go, and who hears of every edit (after the
    // pane has redrawn); the window sets them.
    std::function<void(int presentation)> OnPlay;
    std::function<void(int presentation)> OnExport;
    std::function<void()> OnEdited;

private:
    std::shared_ptr<IPresentationAgent> Agent() const;
    void Run(const std::function<void()>& command);
    void NewPresentation();
    void Rename();
    void Describe();
    void Delete();
    void MoveScene(int step);
    void RemoveScenes();
    void EditCaption();

    IRepositoryController* m_repository = nullptr;
    std::shared_ptr<IPresentationAgent> m_agent;
    std::shared_ptr<IUserQuestions> m_questions;
    QTableView* m_presentations = nullptr;
    QTableView* m_scenes = nullptr;
    TPresentationListModel* m_presentationModel = nullptr;
    TSceneListModel* m_sceneModel = nullptr;
    std::function<std::vector<TSituation*>(const QMimeData&)> m_decodeClips;
};

// Name and description of a presentation. The OK button stays disabled, and the dialog says
// why, while the name cannot be taken.
class TPresentationDialog final : public QDialog {
    Q_OBJECT
public:
    // problem answers why a name cannot be taken, or the empty text.
    TPresentationDialog(const QString& title, std::function<QString(const QString&)> problem,
                        QWidget* parent = nullptr);
    void SetName(const QString& name);
    void SetDescription(const QString& description);
    void ShowName(bool show);
    void ShowDescription(bool show);
    QString Name() const;
    QString Description() const;
    QLineEdit* NameEdit() const { return m_name; }
    QLabel* Problem() const { return m_problem; }
    QPushButton* OkButton() const { return m_ok; }

private:
    void Check();

    std::function<QString(const QString&)> m_nameProblem;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_problem = nullptr;
    QPushButton* m_ok = nullptr;
};
