#pragma once

#include <QString>

class QWidget;

// The text attributes of a control that shows its whole text in one font, colour and language: one
// run from the first character to the end, whatever the offset in it, so that assistive technology
// reads the text to its last character. The language is the control's locale.
QString wholeTextAttributes(const QWidget& control, int length, int offset, int* start, int* end);
