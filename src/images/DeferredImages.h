#pragma once
// Images of buttons and menu items, made when they are first drawn or measured, at the size
// they are shown. Qt's styles decode every size of a standard icon when it is asked for, some
// of them 128 pixels square: for the images of menu items that are not opened, and for buttons
// that show a small size, that is start-up time spent for nothing.

#include <QIcon>
#include <QStyle>

#include <functional>

// An image drawn by draw, square and extent pixels wide, at each size it is shown at.
QIcon DrawnIcon(std::function<QPixmap(int extent)> draw);

// One of the style's standard images. Drawn up to half again as large as the one picture the
// style keeps for it, it is that picture alone (never enlarged); asked for larger, it is made
// from every size the style has.
QIcon StandardImage(QStyle::StandardPixmap image);
