/*
 * Shows one video frame, scaled and centred on a black field, or a grey play mark when there is no
 * frame and the logo is on. The setters store the frame, sizing or logo flag and schedule a
 * repaint that paintEvent carries out. Clicks, key presses and the accessibility press action are
 * handed to the OnClick and OnKey callbacks the owner sets.
 */
#include "VideoSurface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The moving picture, to assistive technology; pressing it does what a click does.
class TVideoSurfaceAccessible final : public QAccessibleWidget {
public:
    explicit TVideoSurfaceAccessible(TVideoSurface* surface)
        : QAccessibleWidget(surface, QAccessible::Animation) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // Press calls OnClick, when set, just as a mouse click does; any other action goes to the
    // widget's own handling.
    void doAction(const QString& name) override {
        auto* surface = static_cast<TVideoSurface*>(widget());
        if (name == pressAction()) {
            if (surface->OnClick) {
                surface->OnClick();
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// Qt asks every installed factory about each object, so answering null for anything but a surface
// leaves other widgets with their usual interface.
QAccessibleInterface* VideoSurfaceAccessible(const QString&, QObject* object) {
    auto* surface = qobject_cast<TVideoSurface*>(object);
    return surface ? new TVideoSurfaceAccessible(surface) : nullptr;
}

} // namespace

TVideoSurface::TVideoSurface(QWidget* parent) : QWidget(parent) {
    // A function-local static runs its initialiser once per process, so only the first surface
    // installs the factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(VideoSurfaceAccessible);
        return true;
    }();
    (void)factoryInstalled;
    // paintEvent fills the whole rect black first, so Qt need not clear the background;
    // StrongFocus lets keys reach keyPressEvent after a click or Tab.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Video picture"));
}

void TVideoSurface::SetFrame(std::shared_ptr<const IVideoFrame> frame) {
    m_frame = std::move(frame);
    update();
}

void TVideoSurface::SetSizing(TSizing sizing) {
    m_sizing = sizing;
    update();
}

void TVideoSurface::SetLogo(bool shown) {
    m_logo = shown;
    update();
}

QRect TVideoSurface::PictureRect() const {
    QSize size = m_frame ? m_frame->Size() : QSize();
    switch (m_sizing) {
    case TSizing::Default:
        break;
    case TSizing::Half:
        size /= 2;
        break;
    case TSizing::Double:
        size *= 2;
        break;
    case TSizing::Fit:
        // Fit scales into the widget keeping the aspect: a 640x480 frame in an 800x400 surface
        // becomes 533x400, placed at x 133, y 0.
        size.scale(this->size(), Qt::KeepAspectRatio);
        break;
    }
    return QRect((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                 size.height());
}

void TVideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame) {
        const QImage image = m_frame->Image();
        painter.drawImage(QRectF(PictureRect()), image, QRectF(image.rect()));
        return;
    }
    // A surface 8 pixels high or wide or less gets no mark; otherwise the triangle spans a third
    // of the shorter side, 66 pixels in a 300x200 surface, and points right.
    if (m_logo && width() > 8 && height() > 8) {
        // A play mark stands in for the picture while there is none.
        const int side = std::min(width(), height()) / 3;
        const QPointF centre = QRectF(rect()).center();
        QPainterPath mark;
        mark.moveTo(centre + QPointF(-side / 2.0, -side / 2.0));
        mark.lineTo(centre + QPointF(side / 2.0, 0));
        mark.lineTo(centre + QPointF(-side / 2.0, side / 2.0));
        mark.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(mark, QColor(90, 90, 90));
    }
}

// Only a left release inside the surface counts, so a press dragged off it and released outside
// clicks nothing.
void TVideoSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OnClick) {
        OnClick();
    }
}

// A set OnKey takes every key and Qt's own handling is skipped; without one the key goes to
// QWidget as usual.
void TVideoSurface::keyPressEvent(QKeyEvent* event) {
    if (OnKey) {
        OnKey(event->key());
        return;
    }
    QWidget::keyPressEvent(event);
}
