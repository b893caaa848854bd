#pragma once
// An icon made when it is first drawn or measured. Qt's styles decode every size of a standard
// icon when it is asked for, some of them 128 pixels square: for the images of menu items that
// are not opened, that is start-up time spent for nothing.

#include <QIcon>

#include <functional>

QIcon LazyIcon(std::function<QIcon()> make);
