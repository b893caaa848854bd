#pragma once
// The edits of presentations and their scenes, each one undoable command on the document's
// undo stack, applied whole or not at all. The window's agents and clipwise-cli share them.

#include <QString>

#include <cstdint>
#include <vector>

class QUndoStack;
class TMatchStatFile;
class TPresentation;
class TSituation;

class TPresentationEdits {
public:
    TPresentationEdits(QUndoStack& stack, TMatchStatFile& document)
        : m_stack(stack), m_document(document) {}

    // Why name cannot be a presentation's name: empty, or the name of another presentation
    // than except. Empty when it can.
    QString NameProblem(const QString& name, const TPresentation* except = nullptr) const;
    // The first presentation of that name, or none.
    TPresentation* Find(const QString& name) const;

    // Each throws std::runtime_error, the document unchanged, for a name NameProblem refuses
    // and for a presentation or scene that is not there.
    TPresentation& NewPresentation(const QString& name, const QString& description);
    void Rename(TPresentation& presentation, const QString& name);
    void SetDescription(TPresentation& presentation, const QString& description);
    void Delete(TPresentation& presentation);
    // Appends a scene per situation, in order, captioned by SceneCaption; answers the number
    // added. Nothing to add changes nothing.
    int AddClips(TPresentation& presentation, const std::vector<TSituation*>& situations);
    void RemoveScenes(TPresentation& presentation, std::vector<int> indexes);
    void MoveScene(TPresentation& presentation, int from, int to);
    void SetCaption(TPresentation& presentation, int scene, const QString& caption);

    // "Corner · Reds": the clip type and the clip team.
    static QString SceneCaption(const TSituation& situation);
    // What playing every scene takes, repeats included; scenes without a situation count
    // nothing.
    static std::int64_t TotalLengthMs(const TPresentation& presentation);
    // HH:mm:ss of a length in milliseconds.
    static QString FormatLength(std::int64_t ms);

private:
    int IndexOf(const TPresentation& presentation) const;

    QUndoStack& m_stack;
    TMatchStatFile& m_document;
};
