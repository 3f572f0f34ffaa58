#pragma once

class QLineEdit;

// A box takes words as a one-line edit control of Windows does (WordStarts.h), not at every comma
// and point as Qt does: a double click selects the whole word under the pointer, "19,75" and not
// "19", and the word keys (Ctrl+Left and Ctrl+Right, with Shift to select, Ctrl+Backspace and
// Ctrl+Delete, or whatever the platform binds to them) move, select and delete by those words.
void keepWordsToBlanks(QLineEdit& edit);
