#pragma once

#include <QFont>

class QWidget;

// A layout's font in the form that a screen of the given device pixel ratio draws as the layout
// means it. Qt draws a bitmap face's strikes pixel for pixel whatever the ratio, so only at a ratio
// of 1 is a strike the size asked on the device; elsewhere the font takes a scalable face instead,
// the bitmap face's successor at the same size where there is one.
QFont screenFont(const QFont& layoutFont, qreal devicePixelRatio);

// Gives the window the screen's form of the layout font now, and again whenever the window moves
// to another screen.
void keepScreenFont(QWidget& window, const QFont& layoutFont);
