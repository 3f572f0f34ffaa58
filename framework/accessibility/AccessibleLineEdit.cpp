#include "AccessibleLineEdit.h"

#include <QLineEdit>
#include <QValidator>

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* AccessibleLineEdit::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

bool AccessibleLineEdit::showsItsText() const {
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

QString AccessibleLineEdit::shownText() const {
    return showsItsText() ? lineEdit()->text() : QString();
}

const QWidget& AccessibleLineEdit::textControl() const {
    return *lineEdit();
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        if (lineEdit()->echoMode() == QLineEdit::NoEcho)
            return {};
        return showsItsText() ? lineEdit()->text() : QString(lineEdit()->text().size(), u'*');
    }
    QString text = QAccessibleWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Description)
        text = lineEdit()->placeholderText();
    return text;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (lineEdit()->isReadOnly())
        return;
    QString value = text;
    int position = 0;
    if (const QValidator* validator = lineEdit()->validator();
        validator && validator->validate(value, position) != QValidator::Acceptable)
        return;
    lineEdit()->setText(value);
}

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = lineEdit()->isReadOnly();
    state.passwordEdit = !showsItsText();
    state.selectableText = true;
    return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const {
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const {
    return lineEdit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position) {
    lineEdit()->setCursorPosition(position);
}

QRect AccessibleLineEdit::characterRect(int offset) const {
    const QString text = shownText();
    if (offset < 0 || offset >= text.size())
        return {};
    // The caret's place is what QLineEdit tells of its scrolled line; a character stands as far
    // from it as their texts' advances differ.
    const QLineEdit* edit = lineEdit();
    const QFontMetrics metrics(edit->font());
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = caret.left() + caret.width() / 2;
    const int x = caretX + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(edit->cursorPosition()));
    const int top = caret.top() + (caret.height() - metrics.height()) / 2;
    const QRect rect(x, top, metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
    return rect.translated(edit->mapToGlobal(QPoint(0, 0)));
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    const QString current = lineEdit()->text();
    if (lineEdit()->isReadOnly() || startOffset < 0 || endOffset < startOffset || endOffset > current.size())
        return;
    lineEdit()->setText(QString(current).replace(startOffset, endOffset - startOffset, text));
}
