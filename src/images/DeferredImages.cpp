#include "DeferredImages.h"

#include <QApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <map>

namespace {

// Hands every request to the icon it makes for the size in device pixels asked for.
class TDeferredIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        IconFor(rect.size() * scale).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return IconFor(size).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return IconFor(size * scale).pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return IconFor(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return IconFor(QSize()).availableSizes(mode, state);
    }
    // Asked when the icon is set: answering it must not make the icon.
    bool isNull() override { return false; }

protected:
    // An invalid size asks for the icon with the sizes it has.
    virtual QIcon& IconFor(const QSize& pixels) = 0;
};

class TStandardImageEngine final : public TDeferredIconEngine {
public:
    explicit TStandardImageEngine(QStyle::StandardPixmap image) : m_image(image) {}

    QString key() const override { return QStringLiteral("clipwise-standard"); }
    QIconEngine* clone() const override { return new TStandardImageEngine(*this); }

private:
    QIcon& IconFor(const QSize& pixels) override {
        if (!m_all.isNull()) {
            return m_all;
        }
        if (!m_pictureRead) {
            m_pictureRead = true;
            const QPixmap picture = QApplication::style()->standardPixmap(m_image);
            if (!picture.isNull()) {
                m_picture = QIcon(picture);
                m_pictureSize = picture.deviceIndependentSize().toSize();
            }
        }
        // The picture is shown as it is where the space is at most half again its size: the
        // style's other images are no better there, and often the same picture.
        if (!m_picture.isNull() && pixels.isValid() &&
            pixels.width() * 2 <= m_pictureSize.width() * 3 &&
            pixels.height() * 2 <= m_pictureSize.height() * 3) {
            return m_picture;
        }
        m_all = QApplication::style()->standardIcon(m_image);
        return m_all;
    }

    QStyle::StandardPixmap m_image;
    bool m_pictureRead = false;
    QIcon m_picture;
    QSize m_pictureSize;
    QIcon m_all;
};

// Keeps what it has drawn for each size: a button is drawn again at every repaint.
class TDrawnIconEngine final : public TDeferredIconEngine {
public:
    explicit TDrawnIconEngine(std::function<QPixmap(int)> draw) : m_draw(std::move(draw)) {}

    QString key() const override { return QStringLiteral("clipwise-drawn"); }
    QIconEngine* clone() const override { return new TDrawnIconEngine(*this); }

private:
    QIcon& IconFor(const QSize& pixels) override {
        const int extent = pixels.isValid() ? std::max(1, std::min(pixels.width(), pixels.height()))
                                            : kDefaultExtent;
        QIcon& icon = m_drawn[extent];
        if (icon.isNull()) {
            icon.addPixmap(m_draw(extent));
        }
        return icon;
    }

    static constexpr int kDefaultExtent = 16;
    std::function<QPixmap(int)> m_draw;
    std::map<int, QIcon> m_drawn;
};

} // namespace

QIcon DrawnIcon(std::function<QPixmap(int extent)> draw) {
    return QIcon(new TDrawnIconEngine(std::move(draw)));
}

QIcon StandardImage(QStyle::StandardPixmap image) {
    return QIcon(new TStandardImageEngine(image));
}
