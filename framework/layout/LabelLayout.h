#pragma once

#include <QFont>

#include <utility>
#include <vector>

class QLabel;
class QWidget;

// Gives every label of the form the label font in its own style (bold, underline) and sizes it to
// its text, trailing blanks included. A label that continues a lead-in's line starts right where
// the lead-in's text ends. Where the font's face is missing and its stand-in runs wider, the font
// is made smaller, a pixel at a time, until each label ends within its room: before the control it
// captions (its buddy) or the form's right edge.
void layOutLabels(QWidget& form, const QFont& labelFont,
                  const std::vector<std::pair<QLabel*, const QLabel*>>& continuations);
