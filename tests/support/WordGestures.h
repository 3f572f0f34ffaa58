#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

// A key as the platform binds it (Ctrl+Right, Alt+Right, ...), pressed in the widget.
inline void pressKey(QWidget* widget, QKeySequence::StandardKey key) {
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    QVERIFY2(!bindings.isEmpty(), "no key for it here");
    const QKeyCombination combination = bindings.first()[0];
    QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
}

// A point on the box's character at the index, near the edge where it begins (its right edge in a
// right-to-left text), so that a click there puts the caret before it.
inline QPoint pointOnCharacter(QLineEdit* box, int index) {
    const int saved = box->cursorPosition();
    box->setCursorPosition(index);
    const int from = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(index + (box->text()[index].isHighSurrogate() ? 2 : 1));
    const int to = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(saved);
    return {from + (to - from) / 4, box->height() / 2};
}

// A double click as the window system delivers it: press, release, the second press that is the
// double click, release.
inline void doubleClick(QWidget* widget, QPoint at) {
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}
