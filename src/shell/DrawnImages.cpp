/*
 * Draws four small icons (copy note, copy picture, slower and faster wind speed) with a QPainter
 * on a 16 by 16 unit grid that is scaled to whatever pixel size is asked for. DrawnImage hands
 * DrawnIcon a function that takes a size. Each call of that function makes a transparent pixmap,
 * scales the painter, takes the ink from the application palette's window text colour and picks a
 * drawing routine by the image kind.
 */
#include "DrawnImages.h"

#include "DeferredImages.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// Two sheets, the front one over the back one's lower right corner.
void DrawSheets(QPainter& p, const QColor& ink, const QColor& front) {
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(236, 236, 236));
    p.drawRect(QRectF(1.5, 1.5, 9, 10));
    p.setBrush(front);
    p.drawRect(QRectF(5.5, 4.5, 9, 10));
}

void DrawCopyNote(QPainter& p, const QColor& ink) {
    DrawSheets(p, ink, Qt::white);
    p.setPen(QPen(ink, 1));
    for (double y : {7.5, 9.5, 11.5}) {
        // The last of the three text lines ends at x 10.5 instead of 12.5, so the note reads as a
        // short closing line under two full ones.
        p.drawLine(QPointF(7.5, y), QPointF(y == 11.5 ? 10.5 : 12.5, y));
    }
}

void DrawCopyPicture(QPainter& p, const QColor& ink) {
    DrawSheets(p, ink, QColor(170, 210, 245));
    // A hill and the sun inside the front sheet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 160, 70));
    QPainterPath hill;
    hill.moveTo(6, 14);
    hill.lineTo(9, 9.5);
    hill.lineTo(11, 12);
    hill.lineTo(12.5, 10.5);
    hill.lineTo(14, 12.5);
    hill.lineTo(14, 14);
    hill.closeSubpath();
    p.drawPath(hill);
    p.setBrush(QColor(245, 190, 40));
    p.drawEllipse(QPointF(12, 7), 1.3, 1.3);
}

// A speed dial with its needle towards the slow or the fast end, and a minus or a plus.
void DrawDial(QPainter& p, const QColor& ink, bool faster) {
    const QPointF centre(8, 11);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half of a
    // circle of radius 6.5 centred on (8, 11).
    p.drawArc(QRectF(1.5, 4.5, 13, 13), 0, 180 * 16);
    for (double degrees : {180.0, 135.0, 90.0, 45.0, 0.0}) {
        const double a = degrees * std::numbers::pi / 180;
        // Each tick runs from radius 5.3 to 6.5. The sine is negated because the painter's y grows
        // downward, so 90 degrees points straight up.
        p.drawLine(centre + QPointF(5.3 * std::cos(a), -5.3 * std::sin(a)),
                   centre + QPointF(6.5 * std::cos(a), -6.5 * std::sin(a)));
    }
    // At 35 degrees the needle leans right, towards the fast end; at 145 degrees it leans left,
    // towards the slow end.
    const double needle = (faster ? 35.0 : 145.0) * std::numbers::pi / 180;
    p.setPen(QPen(QColor(200, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(5 * std::cos(needle), -5 * std::sin(needle)));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(centre, 1.2, 1.2);
    // The sign below the dial's end the needle points at.
    p.setPen(QPen(ink, 1.4));
    // The horizontal stroke spans x - 2 to x + 2 at y 14. Only the faster dial adds the vertical
    // stroke, which turns the sign at x 13 into a plus, while the one at x 3 stays a minus.
    const double x = faster ? 13 : 3;
    p.drawLine(QPointF(x - 2, 14), QPointF(x + 2, 14));
    if (faster) {
        p.drawLine(QPointF(x, 12), QPointF(x, 16));
    }
}

QPixmap Draw(TDrawnImage image, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For a 32 pixel request the factor is 2, so the sheet corner at (5.5, 4.5) lands at (11, 9).
    p.scale(size / 16.0, size / 16.0);
    const QColor ink = QGuiApplication::palette().color(QPalette::WindowText);
    switch (image) {
    case TDrawnImage::CopyPicture:
        DrawCopyPicture(p, ink);
        break;
    case TDrawnImage::CopyNote:
        DrawCopyNote(p, ink);
        break;
    case TDrawnImage::Slower:
        DrawDial(p, ink, false);
        break;
    case TDrawnImage::Faster:
        DrawDial(p, ink, true);
        break;
    }
    return pixmap;
}

} // namespace

QIcon DrawnImage(TDrawnImage image) {
    return DrawnIcon([image](int size) { return Draw(image, size); });
}
