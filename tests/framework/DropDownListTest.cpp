#include "DropDownListStyle.h"
#include "TryMacros.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

// The drop-down lists' style: an open list follows the pointer only once it moves.
class DropDownListTest : public QObject {
    Q_OBJECT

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
};

QTEST_MAIN(DropDownListTest)
#include "DropDownListTest.moc"
