#pragma once
// What the Code page does, without its widgets: the match being tagged, the code buttons'
// settings (hotkey, lead, lag, mode) kept per situation type in the settings store, the team
// of the next situation, the situations started and not yet ended, and the current situation
// with its edits. Every change to the document goes through the match agent.

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class IMatchAgent;
class IRepositoryController;
class IVelRegistry;
class TSituation;
enum class TMatchSide;

struct TCodeSettings {
    QString hotkey;
    double lead = 5; // seconds before the press
    double lag = 5;  // seconds after the press
    // A first press starts the situation, a second one ends it.
    bool startStop = false;
};

class TCodeController {
public:
    // Neither is owned; the repository has a match agent. The settings may be none, and then
    // nothing is kept.
    TCodeController(IRepositoryController& repository, IVelRegistry* settings);

    // 0 for none. Another match forgets the situations started and the current one.
    void SetMatch(int match);
    int GetMatch() const { return m_match; }
    // The situation types of the catalogue, in its order.
    QStringList Types() const;
    // The key of the n-th button by default: 1-9, 0, then Q W E R T Y U A S D F Z X C V B N M
    // (the letters the page uses for other things left out); empty past them.
    static QString DefaultHotkey(int index);
    TCodeSettings Settings(const QString& type) const;
    void SetSettings(const QString& type, const TCodeSettings& settings);
    // The type whose button holds the key, other than except; empty when none does.
    QString HotkeyHolder(const QString& key, const QString& except) const;
    // The type whose button has the key; empty when none.
    QString TypeOfHotkey(const QString& key) const;

    void SetSide(TMatchSide side) { m_side = side; }
    TMatchSide GetSide() const { return m_side; }

    // The code button of the type pressed at the position (seconds in the video). Fixed: tags
    // the position less the lead to the position plus the lag. Start/Stop: the first press
    // remembers the start and answers none, the second tags. The situation tagged becomes
    // the current one. Throws std::runtime_error, nothing changed, for times that make no clip.
    TSituation* Press(const QString& type, double position, double videoLength);
    bool IsStarted(const QString& type) const { return m_started.contains(type); }

    TSituation* GetCurrent() const;
    void SetCurrent(TSituation* situation) { m_current = situation; }
    // Edits of the current situation; each does nothing without one.
    void SetStart(double position, double videoLength);
    void SetEnd(double position, double videoLength);
    // One second earlier.
    void MoveStartBack(double videoLength);
    void MoveEndBack(double videoLength);
    void ChangeType(const QString& type);
    void ChangeSide(TMatchSide side);
    void Remove();

private:
    QString Key(const QString& type, const char* what) const;

    IRepositoryController& m_repository;
    IMatchAgent& m_agent;
    IVelRegistry* m_settings;
    int m_match = 0;
    TMatchSide m_side;
    // Where each started situation began, by type.
    QHash<QString, double> m_started;
    TSituation* m_current = nullptr;
};
