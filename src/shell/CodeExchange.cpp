/*
 * Moves coded events between the open document and exchange files: Sportscode XML edit lists and
 * BORIS event tables come in, and Sportscode XML goes out. Import runs a file dialog, reads the
 * codes, asks for the target in TDlgImportCodes and, for a new match, in TDlgMatch. It then adds
 * the match and its situations as one undoable edit and reports what was added and what was
 * skipped. When runTargetDialog or runMatchDialog is set, it is called in place of the dialog's
 * exec. Export writes the given clips in sorted order through TAtomicFile and tells the user the
 * outcome.
 */
#include "CodeExchange.h"

#include "Agents.h"
#include "AtomicFile.h"
#include "BorisTable.h"
#include "CodeFormat.h"
#include "CodeTransfer.h"
#include "DlgMatch.h"
#include "DocumentEdit.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "MediaFiles.h"
#include "ReelModule.h"
#include "SportscodeXml.h"
#include "UntStatistics.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

const QString kImportTitle = QStringLiteral("Import Codes");
const QString kExportTitle = QStringLiteral("Export Codes");
// A summary names this many skipped instances, then how many more there are.
constexpr std::size_t kListedSkips = 15;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Situations(1) gives "1 situation", Situations(3) gives "3 situations".
QString Situations(int count) {
    return count == 1 ? QStringLiteral("1 situation") : QStringLiteral("%1 situations").arg(count);
}

// With 20 skipped instances, the first 15 are listed, each as "Row" for BORIS tables and
// "Instance" otherwise, followed by "... and 5 more."
QString SkippedList(const std::vector<TSkippedInstance>& skipped, TCodeFormat format) {
    QString text;
    for (std::size_t i = 0; i < skipped.size() && i < kListedSkips; ++i) {
        text += QStringLiteral("\n%1 %2: %3")
                    .arg(format == TCodeFormat::Boris ? QStringLiteral("Row")
                                                      : QStringLiteral("Instance"),
                         Q(skipped[i].id), Q(skipped[i].reason));
    }
    if (skipped.size() > kListedSkips) {
        text += QStringLiteral("\n... and %1 more.").arg(skipped.size() - kListedSkips);
    }
    return text;
}

} // namespace

TDlgImportCodes::TDlgImportCodes(const QString& summary, const QStringList& matches, int current,
                                 const QStringList& observations, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DlgImportCodes"));
    setWindowTitle(kImportTitle);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(summary, this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    m_match = new QComboBox(this);
    m_match->setObjectName(QStringLiteral("ImportMatch"));
    m_match->addItems(matches);
    m_match->addItem(QStringLiteral("New match..."));
    // Any current outside the match list, such as -1, selects the "New match..." entry: with 3
    // matches that is index 3.
    m_match->setCurrentIndex(
        current >= 0 && current < matches.size() ? current : static_cast<int>(matches.size()));
    form->addRow(QStringLiteral("Add the codes to &match:"), m_match);
    // The observation box exists only when the table holds several observations; otherwise
    // Observation() answers an empty string.
    if (!observations.isEmpty()) {
        m_observation = new QComboBox(this);
        m_observation->setObjectName(QStringLiteral("ImportObservation"));
        m_observation->addItems(observations);
        form->addRow(QStringLiteral("&Observation:"), m_observation);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// -1 stands for the "New match..." entry, which is always added last.
int TDlgImportCodes::Match() const {
    // The last entry is the new match.
    return m_match->currentIndex() == m_match->count() - 1 ? -1 : m_match->currentIndex();
}

void TDlgImportCodes::SetMatch(int match) {
    m_match->setCurrentIndex(match < 0 ? m_match->count() - 1 : match);
}

QString TDlgImportCodes::Observation() const {
    return m_observation ? m_observation->currentText() : QString();
}

TCodeExchange::TCodeExchange(QWidget* window, std::shared_ptr<IUserQuestions> questions)
    : m_window(window), m_questions(std::move(questions)) {}

void TCodeExchange::Tell(const QString& text, bool warning) {
    m_questions->Ask(warning ? TQuestionKind::Warning : TQuestionKind::Information, text,
                     TQuestionButtons::Ok);
}

void TCodeExchange::Import(IRepositoryController& repository, TSituation* currentClip,
                           const QString& mediaFolder) {
    TMatchStatFile* document = repository.GetDocument();
    QUndoStack* stack = repository.GetUndoStack();
    // Without a document or an undo stack, Import returns quietly, before any dialog is shown.
    if (!document || !stack) {
        return;
    }
    const QString path = m_questions->OpenFileDialog(
        kImportTitle,
        QStringLiteral("Code files (*.xml;*.tsv;*.csv;*.txt)|*.xml;*.tsv;*.csv;*.txt|"
                       "Sportscode XML edit lists (*.xml)|*.xml|"
                       "BORIS event tables (*.tsv;*.csv;*.txt)|*.tsv;*.csv;*.txt"),
        QString(), QString());
    if (path.isEmpty()) {
        return;
    }
    // A table of several observations is read once to learn them, again for the chosen one.
    TBorisOptions boris;
    QStringList observations;
    TCodeList codes;
    try {
        // When the table holds several observations, the first read throws EBorisObservation with
        // their names instead of returning codes.
        codes = ReadCodesFile(path.toStdString(), std::nullopt, boris);
    } catch (const EBorisObservation& several) {
        for (const std::string& observation : several.Observations()) {
            observations << Q(observation);
        }
        // A signal of several observations that names none cannot be offered to the user, so it
        // goes on to the caller.
        if (observations.isEmpty()) {
            throw;
        }
    }

    QStringList matches;
    int current = -1;
    // The match that owns the current clip is preselected; if there is none, current stays -1 and
    // the dialog preselects a new match.
    for (int i = 0; i < document->Matches().Count(); ++i) {
        const TMatch* match = document->Matches().Items(i);
        matches << Q(match->Name());
        if (currentClip && currentClip->Owner() == match) {
            current = i;
        }
    }
    const QString file = QFileInfo(path).fileName();
    // With several observations, codes has not been read for any of them yet, so the summary
    // counts observations rather than situations.
    const QString summary =
        observations.isEmpty()
            ? QStringLiteral("\"%1\" holds %2 that can be added; %3 cannot be used.")
                  .arg(file, Situations(static_cast<int>(codes.instances.size())))
                  .arg(codes.skipped.size())
            : QStringLiteral("\"%1\" holds %2 observations; choose the one to add.")
                  .arg(file)
                  .arg(observations.size());
    TDlgImportCodes target(summary, matches, current, observations, m_window);
    if ((runTargetDialog ? runTargetDialog(target) : target.exec()) != QDialog::Accepted) {
        return;
    }
    // The second read, restricted to the chosen observation, replaces the empty result of the
    // first.
    if (!observations.isEmpty()) {
        boris.observation = target.Observation().toStdString();
        codes = ReadCodesFile(path.toStdString(), std::nullopt, boris);
    }
    std::optional<TMatchFacts> newMatch;
    TCodeImportOptions options;
    if (target.Match() < 0) {
        TDlgMatch dialog(*m_questions, CatalogueTeamNames(*document), m_window);
        // Cancelling the match dialog ends the import before anything changes.
        if ((runMatchDialog ? runMatchDialog(dialog) : dialog.exec()) != QDialog::Accepted) {
            return;
        }
        newMatch = dialog.Facts();
        // A length of 0 or less leaves options.videoLength at its default.
        if (dialog.VideoLength() > 0) {
            options.videoLength = dialog.VideoLength();
        }
    } else if (const std::optional<QString> video = FindMediaFile(
                   Q(document->Matches().Items(target.Match())->VideoFilename()), mediaFolder)) {
        // The measured length is in milliseconds, for example 5400000 ms becomes 5400 seconds; if
        // the video is not found or not measured, the default stays.
        if (const std::optional<std::int64_t> ms = MeasuredVideoLengthMs(*video)) {
            options.videoLength = static_cast<double>(*ms) / 1000;
        }
    }
    if (codes.format == TCodeFormat::Boris) {
        // BORIS subjects are filed under their own team group.
        options.teamGroup = kBorisSubjectGroup;
    }
    TCodeImportReport report;
    const TMatch* into = nullptr;
    // The new match and its situations are one edit: one Undo takes the whole import back.
    TDocumentEdit::Perform(
        *stack, QStringLiteral("Import Codes from \"%1\"").arg(file), [&](TEditSteps& steps) {
            TMatch& match = newMatch ? AddMatch(steps, *document, *newMatch)
                                     : *document->Matches().Items(target.Match());
            report = ImportCodes(steps, *document, match, codes.instances, options);
            // into is set inside the edit; the report below reads its name.
            into = &match;
        });
    // The instances skipped while reading come first, then those ImportCodes turned down.
    std::vector<TSkippedInstance> skipped = codes.skipped;
    skipped.insert(skipped.end(), report.skipped.begin(), report.skipped.end());
    QString text = QStringLiteral("Added %1 from \"%2\" to the match \"%3\".")
                       .arg(Situations(report.added), file, Q(into->Name()));
    if (!skipped.empty()) {
        text += QStringLiteral("\n\n%1 could not be used:").arg(skipped.size()) +
                SkippedList(skipped, codes.format);
    }
    // The message is a warning when anything was skipped, otherwise information.
    Tell(text, !skipped.empty());
}

void TCodeExchange::Export(const TSituationSet& clips, const QString& suggestedFile) {
    const QString path = m_questions->SaveFileDialog(
        kExportTitle, QStringLiteral("Sportscode XML edit lists (*.xml)|*.xml"),
        QStringLiteral("xml"), suggestedFile);
    if (path.isEmpty()) {
        return;
    }
    std::vector<const TSituation*> situations;
    // Clips are exported in the set's sorted order.
    for (int i = 0; i < clips.SortedCount(); ++i) {
        situations.push_back(clips.SortedItem(i));
    }
    try {
        TAtomicFile out(path.toStdString());
        out.Write(WriteSportscodeXml(ExportCodes(situations)));
        out.Commit();
    } catch (const std::exception& error) {
        Tell(QStringLiteral("Cannot export the codes to \"%1\": %2").arg(path, Q(error.what())),
             true);
        return;
    }
    // One clip reads "1 clip", any other count "N clips".
    Tell(QStringLiteral("Exported %1 to \"%2\".")
             .arg(situations.size() == 1 ? QStringLiteral("1 clip")
                                         : QStringLiteral("%1 clips").arg(situations.size()),
                  path),
         false);
}
