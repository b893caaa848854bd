#pragma once
// The Code page: one match at a time, its video in the window's video pane, a code button per
// situation type, the team of the next situation, the current situation's answers and note,
// and the match's situations in time order.

#include "Agents.h"
#include "CodeController.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class TFlowLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QTimer;
class QTreeWidget;
class QVBoxLayout;
class TVideoProbe;

class TFraCode final : public QWidget, public IMatchListener {
    Q_OBJECT
public:
    using TMedia = std::function<std::shared_ptr<IMediaController>()>;
    using TRun = std::function<void(const std::function<void()>&)>;

    // The repository has a match agent and outlives the page; the settings are not owned and
    // may be none. run carries out a command so that its error reaches the user.
    TFraCode(IRepositoryController& repository, IVelRegistry* settings,
             std::shared_ptr<IUserQuestions> questions, TMedia media, TRun run,
             QWidget* parent = nullptr);
    ~TFraCode() override;

    // Where the window puts its video pane while the page shows.
    QVBoxLayout* VideoHolder() const { return m_videoHolder; }
    // The page shows: the chosen match's video, paused, in single-media mode.
    void Activate();
    // The page goes: the clip sequence plays again.
    void Deactivate();

    void MatchesChanged() override;

    TCodeController& Controller() { return m_controller; }
    // The position in the video, in seconds.
    double Position() const;
    // The probed length, in seconds; 0 while unknown.
    double VideoLength() const { return m_videoLength; }
    QString VideoProblem() const { return m_videoProblem; }
    void SelectMatch(int match);
    // The button of the type pressed, as a click or its hotkey does; with control, the
    // current situation takes the type instead.
    void PressCode(const QString& type, bool control);
    // Shows the key dialog of the type's button and keeps the key unless another button holds it.
    void SetHotkey(const QString& type, const QString& key);
    // How the page sets the playback rate of its video; without it the rate selector is hidden.
    // The page offers half, normal and double speed ([ and ] step through them) and plays at
    // normal speed again when it goes.
    void SetRateControl(std::function<void(double)> setRate);
    double Rate() const;

signals:
    // A status-bar message, such as a refused edit.
    void Message(const QString& text);

private:
    void Run(const std::function<void()>& command);
    void RebuildMatches();
    void RebuildButtons();
    void RebuildSituations();
    void RebuildCurrent();
    void CommitNote();
    void ChooseSide(TMatchSide side);
    void ShowButtonMenu(const QString& type, const QPoint& at);
    void LoadVideo();
    QString VideoPath() const;
    void AddKey(const QKeySequence& key, const std::function<void()>& command);
    // Seeks by that many seconds within the video; with pausedOnly only while paused.
    void MoveBy(double seconds, bool pausedOnly = false);
    void AnswerFirstOpenQuestion(int n);

    IRepositoryController& m_repository;
    std::shared_ptr<IMatchAgent> m_agent;
    std::shared_ptr<IUserQuestions> m_questions;
    TMedia m_media;
    TRun m_run;
    TCodeController m_controller;

    QComboBox* m_matches = nullptr;
    QPushButton* m_home = nullptr;
    QPushButton* m_guest = nullptr;
    QVBoxLayout* m_videoHolder = nullptr;
    QLabel* m_problem = nullptr;
    QWidget* m_buttonPanel = nullptr;
    TFlowLayout* m_buttonFlow = nullptr;
    std::vector<QPushButton*> m_buttons;
    QPushButton* m_addType = nullptr;
    std::vector<QShortcut*> m_buttonKeys;
    QLabel* m_current = nullptr;
    QWidget* m_answers = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QTimer* m_noteTimer = nullptr;
    QTreeWidget* m_situations = nullptr;
    TVideoProbe* m_probe = nullptr;
    QStringList m_types;
    double m_videoLength = 0;
    QString m_videoProblem;
    QString m_loadedVideo;
    bool m_active = false;
    QLabel* m_rateLabel = nullptr;
    QWidget* m_rateBox = nullptr; // the label and the selector
    QComboBox* m_rate = nullptr;
    std::function<void(double)> m_setRate;
    bool m_rebuilding = false;
};
