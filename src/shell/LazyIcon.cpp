/*
 * Wraps a factory in a QIcon whose engine builds the real icon only on the first paint, pixmap,
 * size or size-list request, then forwards every such request to the icon it built.
 */
#include "LazyIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

class TLazyIconEngine final : public QIconEngine {
public:
    explicit TLazyIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Here the scale is passed to QIcon as the device pixel ratio, so high-density screens get
        // a pixmap drawn at that ratio.
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Asked when the icon is set: answering it must not make the icon.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("clipwise-lazy"); }
    // A clone copies both the factory and any icon already made, so a clone that is made before
    // first use builds its own icon.
    QIconEngine* clone() const override { return new TLazyIconEngine(*this); }

private:
    // std::exchange empties m_make before the call, so the factory runs at most once per engine,
    // and a null result is kept rather than retried.
    QIcon& Icon() {
        if (m_make) {
            m_icon = std::exchange(m_make, nullptr)();
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

} // namespace

QIcon LazyIcon(std::function<QIcon()> make) {
    return QIcon(new TLazyIconEngine(std::move(make)));
}
