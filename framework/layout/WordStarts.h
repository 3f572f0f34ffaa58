#pragma once

#include <QStringView>

// Where the words of a box's text start, for the box's keys and double click and for assistive
// technology alike. As in a one-line edit control of Windows, whose default word-break function
// breaks at the space character alone, a word is a run of any other characters (a tab, a no-break
// space, a comma or a point among them: "19,75" and "12.5e3" are one word each), and it runs on over
// the spaces after it up to the start of the next word, where Ctrl+Right puts the caret. Spaces
// before the first word are a word of their own. A space never stands inside a surrogate pair, so no
// start splits one.

// The start of the word before the position: the word that holds the character before it.
int previousWordStart(QStringView text, int position);
// The start of the first word after the position, or the end of the text.
int nextWordStart(QStringView text, int position);
