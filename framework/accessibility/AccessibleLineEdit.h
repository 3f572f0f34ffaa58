#pragma once

#include "ShownText.h"

#include <QAccessibleWidget>

class QLineEdit;

// A line edit as assistive technology sees it: its caption as name, its text as value, and a text
// interface that answers every query at once. Qt 6.4's own interface spins for ever when asked for
// the word at the end of the text, and gives text attributes no extent, so that a screen reader
// drops the last character of the value.
class AccessibleLineEdit final : public QAccessibleWidget,
                                 public ShownText,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* edit);

    using ShownText::text;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    // The text as it is shown; nothing where the box hides what it holds (a password).
    QString shownText() const override;
    const QWidget& textControl() const override;
    QLineEdit* lineEdit() const;
    bool showsItsText() const;
};
