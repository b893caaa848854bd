/*
 * Carries out presentation and scene edits on a TMatchStatFile, each wrapped in
 * TDocumentEdit::Perform on the held QUndoStack, with a caption that names the presentation. Every
 * edit first checks its input: IndexOf confirms the presentation belongs to this document,
 * NameProblem vets names, and scene indexes are range-checked. Each check throws before Perform is
 * called. Edits that would change nothing return early, so no command is made for them. The static
 * helpers build new scene captions and the length shown in the pane's list.
 */
#include "PresentationEdits.h"

#include "DocumentEdit.h"
#include "KivDateTime.h"
#include "MatchStatFile.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The document keeps its text as std::string; toStdString gives UTF-8.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The name is copied into a std::string first, then read back as UTF-8.
QString NameOf(const TPresentation& presentation) {
    return QString::fromStdString(std::string(presentation.Text()));
}

} // namespace

// Comparison is exact and case-sensitive. Only the emptiness test trims, so "Drills " and "Drills"
// count as different names, while "   " is refused.
QString TPresentationEdits::NameProblem(const QString& name, const TPresentation* except) const {
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("A presentation needs a name.");
    }
    for (const TPresentation* presentation : m_document.Presentations()) {
        if (presentation != except && NameOf(*presentation) == name) {
            return QStringLiteral("A presentation named %1 exists already.").arg(Quoted(name));
        }
    }
    return QString();
}

// If several presentations share the name, the earliest in document order is returned.
TPresentation* TPresentationEdits::Find(const QString& name) const {
    for (TPresentation* presentation : m_document.Presentations()) {
        if (NameOf(*presentation) == name) {
            return presentation;
        }
    }
    return nullptr;
}

TPresentation& TPresentationEdits::NewPresentation(const QString& name,
                                                   const QString& description) {
    // Checked before Perform, so a refused name leaves the undo stack as it was.
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        throw std::runtime_error(Utf8(problem));
    }
    TPresentation* added = nullptr;
    // Append adds one presentation and fills it through the lambda; [0] picks that single new
    // object. added is set inside the callback and read only after Perform returns.
    TDocumentEdit::Perform(m_stack, QStringLiteral("New Presentation ") + Quoted(name),
                           [&](TEditSteps& steps) {
                               added = steps.Append<TPresentation>(
                                   m_document.Presentations(), 1, [&](TPresentation& p, int) {
                                       p.SetText(Utf8(name));
                                       p.SetDescription(Utf8(description));
                                   })[0];
                           });
    return *added;
}

void TPresentationEdits::Rename(TPresentation& presentation, const QString& name) {
    // Called only for its throw, to refuse a presentation from another document.
    IndexOf(presentation);
    // Passing the presentation itself as except lets it keep its own name.
    if (const QString problem = NameProblem(name, &presentation); !problem.isEmpty()) {
        throw std::runtime_error(Utf8(problem));
    }
    // Renaming to the same name makes no command, so undo history gains no empty step.
    if (NameOf(presentation) == name) {
        return;
    }
    TDocumentEdit::Perform(
        m_stack, QStringLiteral("Rename %1 to %2").arg(Quoted(NameOf(presentation)), Quoted(name)),
        [&](TEditSteps& steps) {
            steps.Change(presentation, [&] { presentation.SetText(Utf8(name)); });
        });
}

void TPresentationEdits::SetDescription(TPresentation& presentation, const QString& description) {
    IndexOf(presentation);
    // The description is not checked: any text, empty included, is accepted. An unchanged one
    // returns without a command.
    if (QString::fromStdString(presentation.Description()) == description) {
        return;
    }
    TDocumentEdit::Perform(
        m_stack, QStringLiteral("Edit Description of %1").arg(Quoted(NameOf(presentation))),
        [&](TEditSteps& steps) {
            steps.Change(presentation, [&] { presentation.SetDescription(Utf8(description)); });
        });
}

void TPresentationEdits::Delete(TPresentation& presentation) {
    // The position is taken before Perform, because Remove works by index.
    const int index = IndexOf(presentation);
    TDocumentEdit::Perform(
        m_stack, QStringLiteral("Delete Presentation ") + Quoted(NameOf(presentation)),
        [&](TEditSteps& steps) { steps.Remove(m_document.Presentations(), index); });
}

int TPresentationEdits::AddClips(TPresentation& presentation,
                                 const std::vector<TSituation*>& situations) {
    IndexOf(presentation);
    const int count = static_cast<int>(situations.size());
    if (count == 0) {
        return 0;
    }
    // One null refuses the whole batch before any scene is appended.
    if (std::find(situations.begin(), situations.end(), nullptr) != situations.end()) {
        throw std::invalid_argument("A scene needs a situation.");
    }
    // With three situations and the presentation "Drills", the caption reads Add 3 Clips to
    // "Drills".
    const QString caption =
        count == 1
            ? QStringLiteral("Add Clip to %1").arg(Quoted(NameOf(presentation)))
            : QStringLiteral("Add %1 Clips to %2").arg(count).arg(Quoted(NameOf(presentation)));
    TDocumentEdit::Perform(m_stack, caption, [&](TEditSteps& steps) {
        // Scene i is paired with situations[i], so the scenes keep the order of the vector. Each
        // scene stores a pointer to its situation, not a copy.
        steps.Append<TScene>(presentation.Scenes(), count, [&](TScene& scene, int i) {
            const TSituation& situation = *situations[static_cast<std::size_t>(i)];
            scene.SetText(Utf8(SceneCaption(situation)));
            scene.SetSituation(&situation);
        });
    });
    return count;
}

void TPresentationEdits::RemoveScenes(TPresentation& presentation, std::vector<int> indexes) {
    IndexOf(presentation);
    // Sorting and dropping duplicates turns {4, 1, 4} into {1, 4}. This lets the front and back
    // alone bound the range, and removes each scene once.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty()) {
        return;
    }
    TPresentation_Scenes& scenes = presentation.Scenes();
    // The list is sorted, so checking its two ends covers every index.
    if (indexes.front() < 0 || indexes.back() >= scenes.Count()) {
        throw std::out_of_range("No such scene.");
    }
    const QString caption =
        indexes.size() == 1
            ? QStringLiteral("Remove Scene from %1").arg(Quoted(NameOf(presentation)))
            : QStringLiteral("Remove %1 Scenes from %2")
                  .arg(indexes.size())
                  .arg(Quoted(NameOf(presentation)));
    TDocumentEdit::Perform(m_stack, caption, [&](TEditSteps& steps) {
        // From the back, so that the indexes ahead stay valid.
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
            steps.Remove(scenes, *it);
        }
    });
}

void TPresentationEdits::MoveScene(TPresentation& presentation, int from, int to) {
    IndexOf(presentation);
    const int count = presentation.Scenes().Count();
    // Both ends must be existing scenes. from equal to to still goes through Perform.
    if (from < 0 || from >= count || to < 0 || to >= count) {
        throw std::out_of_range("No such scene.");
    }
    TDocumentEdit::Perform(m_stack,
                           QStringLiteral("Move Scene in %1").arg(Quoted(NameOf(presentation))),
                           [&](TEditSteps& steps) { steps.Move(presentation.Scenes(), from, to); });
}

void TPresentationEdits::SetCaption(TPresentation& presentation, int scene,
                                    const QString& caption) {
    IndexOf(presentation);
    if (scene < 0 || scene >= presentation.Scenes().Count()) {
        throw std::out_of_range("No such scene.");
    }
    TScene& target = *presentation.Scenes().Items(scene);
    // An unchanged caption returns without a command.
    if (QString::fromStdString(std::string(target.Text())) == caption) {
        return;
    }
    TDocumentEdit::Perform(
        m_stack, QStringLiteral("Edit Caption ") + Quoted(caption),
        [&](TEditSteps& steps) { steps.Change(target, [&] { target.SetText(Utf8(caption)); }); });
}

// Type "Corner" with team "Reds" gives "Corner · Reds". With no team, or a team with an empty
// name, the result is the type alone, even if that is empty. With only a team name, the result is
// that name.
QString TPresentationEdits::SceneCaption(const TSituation& situation) {
    const QString type = QString::fromStdString(std::string(situation.Text()));
    const TTeam* team = situation.Team();
    const QString teamName = team ? QString::fromStdString(std::string(team->Text())) : QString();
    if (teamName.isEmpty()) {
        return type;
    }
    return type.isEmpty() ? teamName : type + QStringLiteral(" \u00B7 ") + teamName;
}

// Each scene adds its situation's end minus its start as time-of-day milliseconds. Start
// 10:00:05.000 to end 10:00:20.500 adds 15500. An end earlier than the start adds 0 rather than a
// negative length.
std::int64_t TPresentationEdits::TotalLengthMs(const TPresentation& presentation) {
    std::int64_t total = 0;
    for (const TScene* scene : presentation.Scenes()) {
        if (const TSituation* situation = scene->Situation()) {
            total +=
                std::max<std::int64_t>(0, kivdatetime::TimeOfDayMs(situation->EndingTime()) -
                                              kivdatetime::TimeOfDayMs(situation->StartingTime()));
        }
    }
    return total;
}

// 3725400 ms becomes 3725 s, which gives "01:02:05". Leftover milliseconds are dropped. Hours do
// not wrap, so 360000 s shows as "100:00:00". Negative lengths show as "00:00:00".
QString TPresentationEdits::FormatLength(std::int64_t ms) {
    const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// Finds the presentation by pointer identity, not by name, and throws std::invalid_argument when
// it is not in the document.
int TPresentationEdits::IndexOf(const TPresentation& presentation) const {
    const TMatchStatFile_Presentations& all = m_document.Presentations();
    for (int i = 0; i < all.Count(); ++i) {
        if (all.Items(i) == &presentation) {
            return i;
        }
    }
    throw std::invalid_argument("The presentation is not in the document.");
}
