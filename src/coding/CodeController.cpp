/*
 * Keeps the Code page's state apart from its widgets and turns its presses and edits into calls on
 * the match agent. The button settings for each situation type live in the settings store, under
 * keys built by Key, with defaults when there is no store. Press either tags a situation at once
 * or, in start/stop mode, remembers one start per type until a second press. The tagged situation
 * becomes m_current, which GetCurrent checks against the agent before any edit uses it.
 */
#include "CodeController.h"

#include "Agents.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"

#include <QUrl>

#include <stdexcept>
#include <string>

namespace {

// Twenty-eight keys: index 0 gives 1, index 9 gives 0, index 10 gives Q and index 27 gives M.
const char* const kDefaultKeys = "1234567890QWERTYUASDFZXCVBNM";

} // namespace

// The repository's match agent is dereferenced here and kept as a reference, so it must exist when
// the controller is made.
TCodeController::TCodeController(IRepositoryController& repository, IVelRegistry* settings)
    : m_repository(repository), m_agent(*repository.GetMatchAgent()), m_settings(settings),
      m_side(TMatchSide::None) {}

void TCodeController::SetMatch(int match) {
    // Setting the same match again keeps the started situations and the current one.
    if (match != m_match) {
        m_started.clear();
        m_current = nullptr;
    }
    m_match = match;
}

QStringList TCodeController::Types() const {
    QStringList types;
    const TMatchStatFile* document = m_repository.GetDocument();
    if (!document) {
        return types;
    }
    for (const TSituationDscr* type : document->SituationFile()->Situations()) {
        types << QString::fromStdString(std::string(type->Text()));
    }
    return types;
}

QString TCodeController::DefaultHotkey(int index) {
    const int count = static_cast<int>(std::char_traits<char>::length(kDefaultKeys));
    return index >= 0 && index < count ? QString(QLatin1Char(kDefaultKeys[index])) : QString();
}

// The type "Free kick" percent-encodes to Free%20kick, so its hotkey is stored under
// Type_Free_20kick_Hotkey.
QString TCodeController::Key(const QString& type, const char* what) const {
    // Any text can name a type; the key keeps to characters that a settings file takes.
    return QStringLiteral("Type_%1_%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(type).replace('%', '_')),
             QLatin1String(what));
}

TCodeSettings TCodeController::Settings(const QString& type) const {
    TCodeSettings settings;
    // A type that is not in the catalogue has index -1 and therefore no default key.
    settings.hotkey = DefaultHotkey(static_cast<int>(Types().indexOf(type)));
    if (!m_settings) {
        return settings;
    }
    settings.hotkey = m_settings->ReadString(Key(type, "Hotkey"), settings.hotkey);
    // Lead and lag are stored in whole milliseconds; the default of 5000 reads back as 5 seconds.
    settings.lead = m_settings->ReadInteger(Key(type, "LeadMs"), 5000) / 1000.0;
    settings.lag = m_settings->ReadInteger(Key(type, "LagMs"), 5000) / 1000.0;
    settings.startStop = m_settings->ReadInteger(Key(type, "StartStop"), 0) != 0;
    return settings;
}

void TCodeController::SetSettings(const QString& type, const TCodeSettings& settings) {
    if (!m_settings) {
        return;
    }
    m_settings->WriteString(Key(type, "Hotkey"), settings.hotkey);
    // Rounded to the nearest millisecond: a lead of 2.4996 s is stored as 2500.
    m_settings->WriteInteger(Key(type, "LeadMs"), static_cast<int>(settings.lead * 1000 + 0.5));
    m_settings->WriteInteger(Key(type, "LagMs"), static_cast<int>(settings.lag * 1000 + 0.5));
    m_settings->WriteInteger(Key(type, "StartStop"), settings.startStop ? 1 : 0);
}

QString TCodeController::HotkeyHolder(const QString& key, const QString& except) const {
    if (key.isEmpty()) {
        return {};
    }
    for (const QString& type : Types()) {
        // Keys match regardless of case, so "q" finds a button set to "Q"; the first type in
        // catalogue order wins.
        if (type != except && Settings(type).hotkey.compare(key, Qt::CaseInsensitive) == 0) {
            return type;
        }
    }
    return {};
}

QString TCodeController::TypeOfHotkey(const QString& key) const {
    return HotkeyHolder(key, QString());
}

TSituation* TCodeController::Press(const QString& type, double position, double videoLength) {
    // Checked first, so that no press, not even one that would only remember a start, takes effect
    // without a match the agent knows.
    if (m_match == 0 || !m_agent.GetMatch(m_match)) {
        throw std::runtime_error("Choose a match to tag first.");
    }
    const TCodeSettings settings = Settings(type);
    TSituationFacts facts;
    facts.type = type.toStdString();
    facts.side = m_side;
    if (videoLength > 0) {
        facts.videoLength = videoLength;
    }
    // With a lead of 5, a first press at 30 stores 25; a second press at 42 with a lag of 5 then
    // tags 25 to 47.
    if (settings.startStop) {
        auto started = m_started.find(type);
        if (started == m_started.end()) {
            m_started.insert(type, position - settings.lead);
            return nullptr;
        }
        facts.from = *started;
        facts.to = position + settings.lag;
        // A refused end keeps the start, so that a later press can still end it.
        TSituation* tagged = m_agent.AddSituation(m_match, facts);
        m_started.erase(started);
        m_current = tagged;
        return tagged;
    }
    // A press at 12 with a lead and a lag of 5 tags 7 to 17.
    facts.from = position - settings.lead;
    facts.to = position + settings.lag;
    // If the agent throws, m_current keeps the situation it had before.
    m_current = m_agent.AddSituation(m_match, facts);
    return m_current;
}

TSituation* TCodeController::GetCurrent() const {
    // An undo may have taken it away.
    return m_current && m_agent.FindMatchOf(m_current) > 0 ? m_current : nullptr;
}

void TCodeController::SetStart(double position, double videoLength) {
    if (TSituation* current = GetCurrent()) {
        // Only the start moves; the end is read from the situation and passed back unchanged.
        m_agent.SetSituationTimes(current, position, EndPosition(*current), videoLength);
    }
}

void TCodeController::SetEnd(double position, double videoLength) {
    if (TSituation* current = GetCurrent()) {
        m_agent.SetSituationTimes(current, StartPosition(*current), position, videoLength);
    }
}

void TCodeController::MoveStartBack(double videoLength) {
    if (TSituation* current = GetCurrent()) {
        SetStart(StartPosition(*current) - 1, videoLength);
    }
}

void TCodeController::MoveEndBack(double videoLength) {
    if (TSituation* current = GetCurrent()) {
        SetEnd(EndPosition(*current) - 1, videoLength);
    }
}

void TCodeController::ChangeType(const QString& type) {
    if (TSituation* current = GetCurrent()) {
        m_agent.SetSituationType(current, type);
    }
}

void TCodeController::ChangeSide(TMatchSide side) {
    if (TSituation* current = GetCurrent()) {
        m_agent.SetSituationSide(current, side);
    }
}

void TCodeController::Remove() {
    if (TSituation* current = GetCurrent()) {
        m_agent.RemoveSituation(current);
        // Cleared so that a later GetCurrent does not hand out the removed situation.
        m_current = nullptr;
    }
}
