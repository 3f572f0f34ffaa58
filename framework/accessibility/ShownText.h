#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// What assistive technology reads of a control's text, over the text that the control shows: its
// pieces and units (TextUnits: every query ends at once), its length, and one attribute run over the
// whole of it. Unless the control says otherwise, a read-only text with no selection, the caret at
// its start and nothing to scroll.
class ShownText : public QAccessibleTextInterface {
public:
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

protected:
    // The text as the control shows it.
    virtual QString shownText() const = 0;
    // The control whose font, colours and language the text has.
    virtual const QWidget& textControl() const = 0;
};
