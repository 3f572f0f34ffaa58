#pragma once

class QLineEdit;

// A one-line box takes text put into it (pasted, dropped, from the primary selection or an input
// method) up to the first line break, as one-line edit controls do elsewhere: a line copied from a
// terminal or a spreadsheet cell brings its line break along, which the box would keep unseen.
void keepInsertionsToOneLine(QLineEdit& edit);
