#include "VideoProbe.h"

#include "MediaBackend.h"

#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

QString ClockText(double seconds) {
    const int whole = static_cast<int>(seconds + 0.5);
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

TVideoProbe::TVideoProbe(QObject* parent) : QObject(parent) {}

TVideoProbe::~TVideoProbe() = default;

void TVideoProbe::Probe(const QString& path) {
    delete m_player;
    m_player = nullptr;
    // Each answer is sent from the event loop, so that the caller is ready for it.
    auto fail = [this](const QString& message) {
        QTimer::singleShot(0, this, [this, message] { emit Failed(message); });
    };
    if (!QFileInfo(path).isFile()) {
        fail(QStringLiteral("The file \"%1\" does not exist.").arg(path));
        return;
    }
    // Qt Multimedia ends the process at a player it cannot back: ask first.
    const TMediaBackendCheck backend = CheckMediaBackend();
    if (!backend.usable) {
        fail(backend.message);
        return;
    }
    m_player = new QMediaPlayer(this);
    QMediaPlayer* player = m_player;
    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this, player](QMediaPlayer::MediaStatus status) {
                if (player != m_player) {
                    return;
                }
                if (status == QMediaPlayer::LoadedMedia) {
                    Loaded();
                } else if (status == QMediaPlayer::InvalidMedia &&
                           player->error() == QMediaPlayer::NoError) {
                    emit Failed(QStringLiteral("The file is not a video that can be played."));
                }
            });
    connect(player, &QMediaPlayer::errorOccurred, this,
            [this, player](QMediaPlayer::Error, const QString& message) {
                if (player == m_player) {
                    emit Failed(message.isEmpty() ? QStringLiteral("The video cannot be played.")
                                                  : message);
                }
            });
    player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void TVideoProbe::Loaded() {
    const double seconds = static_cast<double>(m_player->duration()) / 1000;
    const QDateTime created = m_player->metaData().value(QMediaMetaData::Date).toDateTime();
    if (!m_player->hasVideo()) {
        emit Failed(QStringLiteral("The file holds no video."));
        return;
    }
    emit Probed(seconds, created);
}
