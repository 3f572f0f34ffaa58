#include "ShownText.h"

#include "TextUnits.h"
#include "WholeTextAttributes.h"

QString ShownText::text(int startOffset, int endOffset) const {
    if (startOffset < 0 || endOffset < startOffset)
        return {};
    return shownText().mid(startOffset, endOffset - startOffset);
}

// An offset of -2 asks for the caret's place.
QString ShownText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                    int* endOffset) const {
    return textUnit(shownText(), offset == -2 ? cursorPosition() : offset, boundaryType, TextSide::Before,
                    startOffset, endOffset);
}

QString ShownText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                   int* endOffset) const {
    return textUnit(shownText(), offset == -2 ? cursorPosition() : offset, boundaryType, TextSide::After,
                    startOffset, endOffset);
}

QString ShownText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                int* endOffset) const {
    return textUnit(shownText(), offset == -2 ? cursorPosition() : offset, boundaryType, TextSide::At,
                    startOffset, endOffset);
}

int ShownText::characterCount() const {
    return static_cast<int>(shownText().size());
}

QString ShownText::attributes(int offset, int* startOffset, int* endOffset) const {
    return wholeTextAttributes(textControl(), characterCount(), offset, startOffset, endOffset);
}
