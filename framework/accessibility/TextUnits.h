#pragma once

#include <QAccessible>
#include <QString>

enum class TextSide { Before, At, After };

// The unit of a text (character, word, sentence, line or paragraph; the whole text for NoBoundary)
// before, at or after an offset, as assistive technology asks for it: the piece is returned and its
// place stored in `start` and `end`. A word or a sentence runs from its first character to the start
// of the next one, a word ending at spaces only, as the boxes take it (WordStarts.h); a line ends
// after its line feed. At the end of the text stands the unit that ends there, but no character.
// Where there is no such unit the piece is empty at the offset; an offset outside 0 to the text's
// length gives an empty piece at -1. Every answer takes one pass over the text, whatever the offset.
QString textUnit(const QString& text, int offset, QAccessible::TextBoundaryType unit, TextSide side,
                 int* start, int* end);
