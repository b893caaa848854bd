#pragma once
// Finds out, without showing it, whether a video plays here, how long it is and when it was
// recorded. The player works on its own threads, so the answer comes later, as a signal.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class IPlayerEngine;

// HH:mm:ss of a length or a position in seconds, rounded to the second.
QString ClockText(double seconds);

class TVideoProbe final : public QObject {
    Q_OBJECT
public:
    explicit TVideoProbe(QObject* parent = nullptr);
    ~TVideoProbe() override;

    // Forgets any probe under way; one of the signals follows.
    void Probe(const QString& path);

signals:
    // created is invalid when the video does not say when it was recorded.
    void Probed(double seconds, const QDateTime& created);
    // Why the video cannot be played, in the player's words.
    void Failed(const QString& message);

private:
    class TEngineEvents;

    void Loaded();
    // Stops the probe under way; what its engine reports later reaches nobody.
    void Drop();

    std::unique_ptr<TEngineEvents> m_events;
    // A child of this, while a probe is under way.
    IPlayerEngine* m_player = nullptr;
};
