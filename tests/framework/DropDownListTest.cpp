#include "framework/DropDownListStyle.h"
#include "framework/PointerAtRestFilter.h"
#include "tests/support/TryMacros.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>

// The drop-down lists' style: an open list follows the pointer only once it moves; a focused list
// shows it at once; a closed list takes Windows' keys.
class DropDownListTest : public QObject {
    Q_OBJECT

    // How many of the field's pixels, inside its frame, are in the selection's colour.
    static int selectionPixels(QComboBox& list) {
        const QImage shot = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb selection = list.palette().color(QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 3; y < shot.height() - 3; ++y)
            for (int x = 3; x < shot.width() - 3; ++x)
                count += shot.pixel(x, y) == selection;
        return count;
    }

    // A move of the pointer to `at` over the open list, as the platform sends it.
    static void movePointer(QAbstractItemView* view, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, view->viewport()->mapFromGlobal(at), at, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }

    static int pickWithEnter(QComboBox& list, QAbstractItemView* view) {
        QTest::keyClick(view, Qt::Key_Return);
        return QTest::qWaitFor([view] { return !view->isVisible(); }) ? list.currentIndex() : -1;
    }

private slots:
    void initTestCase() { QApplication::setStyle(new DropDownListStyle(QApplication::style()->name())); }

    // A list opened from the keyboard under a pointer at rest: Windows and Wine then announce the
    // pointer to the pop-up by a move to where it rests, which must not pick the row under it.
    void openListKeepsItsRowUntilThePointerMoves() {
        QComboBox list;
        list.addItems({"13", "12", "11", "10", "9"});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.showPopup();
        QAbstractItemView* view = list.view();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(list.findChild<PointerAtRestFilter*>());
        const auto rowCentre = [view](int row) {
            return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, 0)).center());
        };
        const QPoint overRow3 = rowCentre(3);
        const QPoint overRow2 = rowCentre(2);
        list.hidePopup();
        QTRY_VERIFY(!view->isVisible());

        list.setCurrentIndex(0);
        QCursor::setPos(overRow3);
        list.showPopup();
        QTRY_VERIFY(view->isVisible());
        movePointer(view, overRow3);
        QCOMPARE(pickWithEnter(list, view), 0);

        // A move elsewhere is the user's: the row under the pointer is picked.
        list.showPopup();
        QTRY_VERIFY(view->isVisible());
        movePointer(view, overRow2);
        QCOMPARE(pickWithEnter(list, view), 2);
    }

    // The list that has the focus shows it, its text in the selection's colours, however the focus
    // came; the other shows none.
    void focusedListShowsItAtOnce_data() {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::newRow("at start") << Qt::ActiveWindowFocusReason;
        QTest::newRow("by the mouse") << Qt::MouseFocusReason;
        QTest::newRow("by Tab") << Qt::TabFocusReason;
    }
    void focusedListShowsItAtOnce() {
        QFETCH(Qt::FocusReason, reason);
        QWidget window;
        auto* focused = new QComboBox(&window);
        auto* other = new QComboBox(&window);
        other->move(0, 40);
        for (QComboBox* list : {focused, other})
            list->addItems({"Трубы толстостенные", "Трубы котельные"});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        focused->setFocus(reason);
        QTRY_VERIFY(focused->hasFocus());
        QTRY_VERIFY2(selectionPixels(*focused) > focused->width() * 4, "the focused list shows no selection");
        QCOMPARE(selectionPixels(*other), 0);
        // The text in the selected text's colour.
        const QImage shot = focused->grab().toImage();
        const QRgb text = focused->palette().color(QPalette::HighlightedText).rgb();
        bool textShows = false;
        for (int y = 0; y < shot.height() && !textShows; ++y)
            for (int x = 0; x < shot.width() / 2 && !textShows; ++x)
                textShows = shot.pixel(x, y) == text;
        QVERIFY2(textShows, "no text in the selected text's colour");
    }

    // A closed list moves by Left and Right as by Up and Down, and by PageUp and PageDown a page of
    // its open list: the rows it shows, less one. Each press that moves it is one pick.
    void closedListKeys_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Left") << 20 << 5 << Qt::Key_Left << 4;
        QTest::newRow("Right") << 20 << 5 << Qt::Key_Right << 6;
        QTest::newRow("Left at the first") << 20 << 0 << Qt::Key_Left << 0;
        QTest::newRow("Right at the last") << 20 << 19 << Qt::Key_Right << 19;
        QTest::newRow("PageDown") << 20 << 0 << Qt::Key_PageDown << 7;
        QTest::newRow("PageUp") << 20 << 10 << Qt::Key_PageUp << 3;
        QTest::newRow("PageDown to the last") << 20 << 15 << Qt::Key_PageDown << 19;
        QTest::newRow("PageUp to the first") << 20 << 4 << Qt::Key_PageUp << 0;
        QTest::newRow("PageUp at the first") << 20 << 0 << Qt::Key_PageUp << 0;
        QTest::newRow("PageDown, 7 items") << 7 << 0 << Qt::Key_PageDown << 6;
        QTest::newRow("PageDown, 4 items") << 4 << 0 << Qt::Key_PageDown << 3;
        QTest::newRow("PageUp, 4 items") << 4 << 3 << Qt::Key_PageUp << 0;
        QTest::newRow("PageDown, 2 items") << 2 << 0 << Qt::Key_PageDown << 1;
        QTest::newRow("PageDown, 1 item") << 1 << 0 << Qt::Key_PageDown << 0;
        QTest::newRow("Down") << 20 << 5 << Qt::Key_Down << 6;
        QTest::newRow("End") << 20 << 5 << Qt::Key_End << 19;
    }
    void closedListKeys() {
        QFETCH(int, items);
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        QFETCH(int, to);
        QComboBox list;
        for (int item = 0; item < items; ++item)
            list.addItem(QString::number(item));
        list.setMaxVisibleItems(8);
        list.setCurrentIndex(from);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QSignalSpy picks(&list, &QComboBox::activated);
        QTest::keyClick(&list, key);
        QCOMPARE(list.currentIndex(), to);
        QCOMPARE(picks.count(), to == from ? 0 : 1);
        if (to != from)
            QCOMPARE(picks.first().first().toInt(), to);
        QVERIFY(!list.view()->isVisible());
    }
};

QTEST_MAIN(DropDownListTest)
#include "DropDownListTest.moc"
