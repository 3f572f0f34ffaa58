#include "GuiTestSupport.h"

#include <QClipboard>
#include <QCursor>
#include <QMouseEvent>
#include <QPushButton>

// The selection cascade through the real window, with the built-in catalogue.
class MainFormTest : public QObject, WindowFixture {
    Q_OBJECT

    QComboBox* types() const { return window_->list("TypeCB"); }
    QComboBox* diameters() const { return window_->list("DiameterCB"); }
    QComboBox* thicknesses() const { return window_->list("ThicknessCB"); }
    QLineEdit* length() const { return window_->box("LengthEdit"); }
    QLineEdit* weight() const { return window_->box("WeightEdit"); }
    double mass() const { return window_->form->massPerMetre(); }

private slots:
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void stateRightAfterStart() {
        QCOMPARE(window_->form->windowTitle(), kProgramTitle);
        QCOMPARE(window_->form->size(), QSize(409, 633));
        QCOMPARE(itemsOf(types()), (QStringList{"Трубы толстостенные", "Трубы котельные"}));
        QCOMPARE(types()->currentIndex(), 0);
        QCOMPARE(diameters()->count(), 70);
        QCOMPARE(diameters()->currentText(), QString("20"));
        QCOMPARE(itemsOf(thicknesses()), (QStringList{"4", "3.5", "3.2", "3", "2.8", "2.6", "2.5"}));
        QCOMPARE(thicknesses()->currentIndex(), 0);
        QCOMPARE(mass(), 1.58);
        QCOMPARE(length()->text(), QString("0"));
        QCOMPARE(weight()->text(), QString("0"));
        QCOMPARE(QApplication::focusWidget(), types());
    }

    void inputsAtTheirPlacesInFocusOrder() {
        const std::pair<const char*, QRect> places[] = {
            {"TypeCB", {152, 72, 249, 21}},      {"DiameterCB", {152, 104, 97, 21}},
            {"ThicknessCB", {152, 136, 97, 21}}, {"LengthEdit", {152, 168, 169, 21}},
            {"WeightEdit", {152, 200, 169, 21}}, {"CalcBtn", {168, 232, 89, 25}},
        };
        QWidget* focus = types();
        for (const auto& [name, rect] : places) {
            QWidget* control = window_->control(name);
            QVERIFY2(control, name);
            QCOMPARE(control->geometry(), rect);
            QCOMPARE(focus, control);
            focus = focus->nextInFocusChain();
            while (focus->focusPolicy() == Qt::NoFocus)
                focus = focus->nextInFocusChain();
        }
        QCOMPARE(focus, types());
        // Not the window's default button: Enter elsewhere does not press it.
        QVERIFY(!window_->control<QPushButton>("CalcBtn")->isDefault());
    }

    void keyboardPickOfBoilerType() {
        types()->setFocus();
        QTest::keyClick(types(), Qt::Key_Down);
        QCOMPARE(types()->currentText(), QString("Трубы котельные"));
        QCOMPARE(diameters()->count(), 45);
        QCOMPARE(diameters()->currentText(), QString("10"));
        QCOMPARE(itemsOf(thicknesses()), (QStringList{"2.5", "2"}));
        QCOMPARE(thicknesses()->currentText(), QString("2.5"));
        QCOMPARE(mass(), 0.462);
    }

    void mousePicksDownTheCascade() {
        pickByMouse(diameters(), "57");
        QCOMPARE(thicknesses()->count(), 19);
        QCOMPARE(thicknesses()->itemText(0), QString("13"));
        QCOMPARE(thicknesses()->itemText(18), QString("3"));
        QCOMPARE(thicknesses()->currentText(), QString("13"));
        QCOMPARE(mass(), 14.11);
        pickByMouse(thicknesses(), "4");
        QCOMPARE(mass(), 5.23);
        QCOMPARE(diameters()->currentText(), QString("57"));
    }

    void anyPickResetsBothBoxes_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("item");
        // The rows as written: the releases' clang-format versions break them each their own way.
        // clang-format off
        QTest::newRow("same wall again") << "ThicknessCB" << "4";
        QTest::newRow("another wall") << "ThicknessCB" << "2.5";
        QTest::newRow("diameter") << "DiameterCB" << "21.3";
        QTest::newRow("same type again") << "TypeCB" << "Трубы толстостенные";
        // clang-format on
    }
    void anyPickResetsBothBoxes() {
        QFETCH(QString, list);
        QFETCH(QString, item);
        typeInto(length(), "12,50");
        typeInto(weight(), "19,75");
        pickByMouse(window_->list(qPrintable(list)), item);
        QCOMPARE(length()->text(), QString("0"));
        QCOMPARE(weight()->text(), QString("0"));
    }

    void openListShowsEightRows() {
        QComboBox* list = diameters();
        list->showPopup();
        QAbstractItemView* view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const int row = view->visualRect(view->model()->index(0, 0)).height();
        QCOMPARE(view->viewport()->height() / row, 8);
        QVERIFY(view->window()->geometry().top() >= list->mapToGlobal(QPoint(0, list->height())).y() - 1);
        list->hidePopup();
    }

    // Windows announces the pointer to a window that opens under it with a mouse move where the
    // pointer rests: a list opened so keeps its row, and follows the pointer once it moves.
    void openListFollowsThePointerOnlyOnceItMoves() {
        QComboBox* list = diameters();
        list->showPopup();
        QAbstractItemView* view = list->view();
        QWidget* rows = view->viewport();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QPoint third = view->visualRect(view->model()->index(3, 0)).center();
        const QPoint fifth = view->visualRect(view->model()->index(5, 0)).center();
        const QPoint thirdOnScreen = rows->mapToGlobal(third);
        list->hidePopup();
        QCursor::setPos(thirdOnScreen);
        list->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QCOMPARE(rows->mapToGlobal(third), thirdOnScreen);
        const auto moveTo = [rows](QPoint place) {
            QMouseEvent move(QEvent::MouseMove, place, rows->mapToGlobal(place), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(rows, &move);
        };
        moveTo(third);
        QCOMPARE(view->currentIndex().row(), 0);
        moveTo(fifth);
        QCOMPARE(view->currentIndex().row(), 5);
        list->hidePopup();
        QCOMPARE(list->currentIndex(), 0);
    }

    void higherPickSelectsFirstItemsAgain() {
        pickByMouse(diameters(), "550");
        pickByMouse(thicknesses(), "9");
        pickByMouse(types(), "Трубы котельные");
        pickByMouse(types(), "Трубы толстостенные");
        QCOMPARE(diameters()->currentText(), QString("20"));
        QCOMPARE(thicknesses()->currentText(), QString("4"));
        QCOMPARE(mass(), 1.58);
    }

    // A paste of any length is cut at the box's limit; what is kept still reads as the number.
    void longPasteIsCutAtTheLimit_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        // The rows as written: the releases' clang-format versions break them each their own way.
        // clang-format off
        QTest::newRow("length") << "LengthEdit" << "12.5" + QString(40000, u'0');
        QTest::newRow("mass") << "WeightEdit" << "19.75" + QString(40000, u'0');
        // clang-format on
    }
    void longPasteIsCutAtTheLimit() {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QLineEdit* edit = window_->box(qPrintable(box));
        QGuiApplication::clipboard()->setText(pasted);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text().size(), 32767);
        QCOMPARE(edit->text(), pasted.left(32767));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(length()->text(), QString("12,50"));
        QCOMPARE(weight()->text(), QString("19,75"));
    }

    void codeSettingASelectionRunsNoHandler() {
        typeInto(length(), "5");
        types()->setCurrentIndex(1);
        diameters()->setCurrentIndex(3);
        thicknesses()->setCurrentIndex(2);
        QCOMPARE(diameters()->count(), 70);
        QCOMPARE(thicknesses()->count(), 7);
        QCOMPARE(mass(), 1.58);
        QCOMPARE(length()->text(), QString("5"));
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
