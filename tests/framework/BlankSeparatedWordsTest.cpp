#include "framework/layout/BlankSeparatedWords.h"
#include "tests/support/WordGestures.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

// A box whose words end at spaces only: its double click and its word keys, with undo.
class BlankSeparatedWordsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QLineEdit> box_;

    // Characters that a word holds as any other: a tab, a no-break space, a pair of surrogates.
    static QString tabAndNoBreakSpace() { return QStringLiteral("1\t000\u00A0000"); }
    static QString surrogatePairs() { return QStringLiteral("\U0001D7CF\U0001D7D7,\U0001D7D5\U0001D7D3"); }
    static QString rightToLeft() { return QStringLiteral("שלום עולם"); }

private slots:
    void initTestCase() {
        // A third click waits for no timer that a slow machine could let run out.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    }

    void init() {
        box_ = std::make_unique<QLineEdit>();
        keepWordsToBlanks(*box_);
        box_->resize(400, 24);
        box_->show();
        QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
    }

    void cleanup() { box_.reset(); }

    void doubleClickSelectsTheWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a decimal comma") << "19,75" << 1 << "19,75";
        QTest::newRow("a point and an exponent") << "12.5e-3" << 4 << "12.5e-3";
        QTest::newRow("the spaces after it") << "12,5  кг" << 0 << "12,5  ";
        QTest::newRow("the last word") << "12,5 кг" << 6 << "кг";
        QTest::newRow("a space, the word before it") << "12,5  кг" << 5 << "12,5  ";
        QTest::newRow("spaces before the first word") << "  12" << 0 << "  ";
        QTest::newRow("a tab and a no-break space") << tabAndNoBreakSpace() << 5 << tabAndNoBreakSpace();
        QTest::newRow("surrogate pairs") << surrogatePairs() << 5 << surrogatePairs();
        QTest::newRow("right to left") << rightToLeft() << 6 << "עולם";
    }
    void doubleClickSelectsTheWord() {
        QFETCH(QString, text);
        QFETCH(int, clicked);
        QFETCH(QString, selected);
        box_->setText(text);
        const QPoint at = pointOnCharacter(box_.get(), clicked);
        doubleClick(box_.get(), at);
        QCOMPARE(box_->selectedText(), selected);
        QCOMPARE(box_->cursorPosition(), box_->selectionEnd());
        // A third click selects the whole line, as Qt's own does.
        QTest::mousePress(box_.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(box_.get(), Qt::LeftButton, {}, at);
        QCOMPARE(box_->selectedText(), text);
    }

    void doubleClickPastTheTextSelectsTheLastWord() {
        box_->setText("12,5 кг");
        doubleClick(box_.get(), QPoint(box_->width() - 4, box_->height() / 2));
        QCOMPARE(box_->selectedText(), QString("кг"));
    }

    // Where each key leaves the caret, what it selects and what it leaves of the text; a selection
    // to start from runs from the anchor to the caret.
    void wordKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("cursorAfter");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("textAfter");
        const int next = QKeySequence::MoveToNextWord;
        const int previous = QKeySequence::MoveToPreviousWord;
        const int selectNext = QKeySequence::SelectNextWord;
        const int selectPrevious = QKeySequence::SelectPreviousWord;
        const int deleteEnd = QKeySequence::DeleteEndOfWord;
        const int deleteStart = QKeySequence::DeleteStartOfWord;
        const QString result = "19,75 кг";
        // The rows as written: releases' clang-format lay out a row of adjacent strings each its own way.
        // clang-format off
        QTest::newRow("next, over the comma") << result << -1 << 0 << next << 6 << "" << result;
        QTest::newRow("next, from inside") << result << -1 << 2 << next << 6 << "" << result;
        QTest::newRow("next, to the end") << result << -1 << 6 << next << 8 << "" << result;
        QTest::newRow("next, at the end") << result << -1 << 8 << next << 8 << "" << result;
        QTest::newRow("next, over spaces") << "1   2" << -1 << 1 << next << 4 << ""
                                           << "1   2";
        QTest::newRow("next, from spaces first") << "  12,5" << -1 << 0 << next << 2 << ""
                                                 << "  12,5";
        QTest::newRow("next, over a tab and a no-break space")
            << tabAndNoBreakSpace() + " 2" << -1 << 0 << next << 10 << "" << tabAndNoBreakSpace() + " 2";
        QTest::newRow("next, over surrogate pairs")
            << surrogatePairs() + " 2" << -1 << 0 << next << 10 << "" << surrogatePairs() + " 2";
        QTest::newRow("next, right to left") << rightToLeft() << -1 << 9 << next << 5 << "" << rightToLeft();
        QTest::newRow("next, ends a selection") << result << 0 << 2 << next << 6 << "" << result;
        QTest::newRow("previous, to the word's start") << result << -1 << 8 << previous << 6 << "" << result;
        QTest::newRow("previous, to the word before") << result << -1 << 6 << previous << 0 << "" << result;
        QTest::newRow("previous, over the comma") << result << -1 << 4 << previous << 0 << "" << result;
        QTest::newRow("previous, at the start") << result << -1 << 0 << previous << 0 << "" << result;
        QTest::newRow("previous, over spaces") << "1   2" << -1 << 3 << previous << 0 << ""
                                               << "1   2";
        QTest::newRow("previous, right to left")
            << rightToLeft() << -1 << 0 << previous << 5 << "" << rightToLeft();
        QTest::newRow("select next") << result << -1 << 0 << selectNext << 6 << "19,75 " << result;
        QTest::newRow("select previous") << result << -1 << 8 << selectPrevious << 6 << "кг" << result;
        QTest::newRow("select next, a selection grows") << "1 2 3" << 0 << 2 << selectNext << 4 << "1 2 "
                                                        << "1 2 3";
        QTest::newRow("select previous, a selection shrinks")
            << "1 2 3" << 0 << 4 << selectPrevious << 2 << "1 "
            << "1 2 3";
        QTest::newRow("select previous, past the anchor") << "1 2 3" << 3 << 4 << selectPrevious << 2 << "2"
                                                          << "1 2 3";
        QTest::newRow("delete to the end, from the start") << result << -1 << 0 << deleteEnd << 0 << ""
                                                           << "кг";
        QTest::newRow("delete to the end, from inside") << result << -1 << 2 << deleteEnd << 2 << ""
                                                        << "19кг";
        QTest::newRow("delete to the end, at the end") << result << -1 << 8 << deleteEnd << 8 << "" << result;
        QTest::newRow("delete to the start, from the end") << result << -1 << 8 << deleteStart << 6 << ""
                                                           << "19,75 ";
        QTest::newRow("delete to the start, the word before") << result << -1 << 6 << deleteStart << 0 << ""
                                                              << "кг";
        QTest::newRow("delete to the start, at the start")
            << result << -1 << 0 << deleteStart << 0 << "" << result;
        QTest::newRow("delete to the start, a selection alone") << result << 1 << 3 << deleteStart << 1 << ""
                                                                << "175 кг";
        QTest::newRow("delete to the end, a selection alone") << result << 3 << 1 << deleteEnd << 1 << ""
                                                              << "175 кг";
        // clang-format on
    }
    void wordKeys() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, cursorAfter);
        QFETCH(QString, selected);
        QFETCH(QString, textAfter);
        box_->setText(text);
        box_->setFocus();
        if (anchor >= 0)
            box_->setSelection(anchor, cursor - anchor);
        else
            box_->setCursorPosition(cursor);
        QCOMPARE(box_->cursorPosition(), cursor);
        pressKey(box_.get(), static_cast<QKeySequence::StandardKey>(key));
        QCOMPARE(box_->text(), textAfter);
        QCOMPARE(box_->cursorPosition(), cursorAfter);
        QCOMPARE(box_->selectedText(), selected);
        // What a key deleted comes back with the box's undo.
        if (textAfter != text) {
            QVERIFY(box_->isUndoAvailable());
            box_->undo();
            QCOMPARE(box_->text(), text);
        }
    }

    void deleteKeysLeaveAReadOnlyBoxAsItIs() {
        box_->setText("19,75 кг");
        box_->setReadOnly(true);
        box_->setCursorPosition(2);
        pressKey(box_.get(), QKeySequence::DeleteEndOfWord);
        pressKey(box_.get(), QKeySequence::DeleteStartOfWord);
        QCOMPARE(box_->text(), QString("19,75 кг"));
        pressKey(box_.get(), QKeySequence::MoveToNextWord);
        QCOMPARE(box_->cursorPosition(), 6);
    }
};

QTEST_MAIN(BlankSeparatedWordsTest)
#include "BlankSeparatedWordsTest.moc"
