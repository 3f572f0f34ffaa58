#pragma once

#include <QFont>

class QLocale;
class QWidget;

// A layout's font in the form that a screen of the given device pixel ratio draws as the layout
// means it, in a window of the given language. Qt draws a bitmap face's strikes pixel for pixel
// whatever the ratio, so only at a ratio of 1 is a strike the size asked on the device; elsewhere
// the font takes a scalable face instead, the bitmap face's successor at the same size where there
// is one. A face that lacks letters of the language gives way to its successor too: Qt would draw
// those letters alone in another face.
QFont screenFont(const QFont& layoutFont, qreal devicePixelRatio, const QLocale& language);

// Gives the window the screen's form of the layout font now, and again whenever the window moves
// to another screen or takes another language.
void keepScreenFont(QWidget& window, const QFont& layoutFont);
