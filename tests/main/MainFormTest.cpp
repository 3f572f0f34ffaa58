#include "main/ComboBoxPickList.h"
#include "tests/support/GuiTestSupport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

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

    // The list with the focus shows it in the selection's colour from the start, and after a pick
    // by the mouse, as Windows' lists do; the others show none.
    void focusedListShowsIt() {
        // Most of the field, inside its frame, in the selection's colour.
        auto showsFocus = [](QComboBox* list) {
            const QImage shot = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb selection = list->palette().color(QPalette::Highlight).rgb();
            int count = 0;
            for (int y = 3; y < shot.height() - 3; ++y)
                for (int x = 3; x < shot.width() - 3; ++x)
                    count += shot.pixel(x, y) == selection;
            return count > (shot.width() - 6) * (shot.height() - 6) / 2;
        };
        QTRY_VERIFY2(showsFocus(types()), "the type list, focused at start, shows no focus");
        QVERIFY(!showsFocus(diameters()));
        // The click that opens the list gives it the focus.
        diameters()->setFocus(Qt::MouseFocusReason);
        pickByMouse(diameters(), "57");
        QTRY_VERIFY2(showsFocus(diameters()), "the list picked by the mouse shows no focus");
        QVERIFY(!showsFocus(types()));
    }

    // Windows' keys on a closed list: each press one pick, which runs the cascade from that list
    // once and resets both boxes.
    void closedListKeysPickOncePerPress_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("PageDown in the diameters") << "DiameterCB" << 0 << Qt::Key_PageDown << 7;
        QTest::newRow("PageUp in the diameters") << "DiameterCB" << 10 << Qt::Key_PageUp << 3;
        QTest::newRow("Right in the types") << "TypeCB" << 0 << Qt::Key_Right << 1;
        QTest::newRow("Left in the walls") << "ThicknessCB" << 2 << Qt::Key_Left << 1;
        QTest::newRow("PageDown in 7 walls") << "ThicknessCB" << 0 << Qt::Key_PageDown << 6;
    }
    void closedListKeysPickOncePerPress() {
        QFETCH(QString, list);
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        QFETCH(int, to);
        QComboBox* moved = window_->list(qPrintable(list));
        if (from > 0)
            pickByMouse(moved, moved->itemText(from));
        typeInto(length(), "12,50");
        moved->setFocus(Qt::TabFocusReason);
        QSignalSpy picks(moved, &QComboBox::activated);
        QTest::keyClick(moved, key);
        QCOMPARE(moved->currentIndex(), to);
        QCOMPARE(picks.count(), 1);
        QCOMPARE(length()->text(), QString("0"));
        // The lists and the mass are those of the catalogue's entries now selected.
        const auto at = [](const QComboBox* box) { return static_cast<std::size_t>(box->currentIndex()); };
        const TSList& diametersOfType = *window_->form->catalogue()->Items[at(types())].SubList;
        const TSList& walls = *diametersOfType.Items[at(diameters())].SubList;
        QCOMPARE(diameters()->count(), int(diametersOfType.Items.size()));
        QCOMPARE(thicknesses()->count(), int(walls.Items.size()));
        if (list != "ThicknessCB")
            QCOMPARE(thicknesses()->currentIndex(), 0);
        QCOMPARE(mass(), walls.Items[at(thicknesses())].Value);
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

    // Qt's own texts are Russian too, whatever the locale (the tests run in C's): a box's menu.
    void boxMenuInRussian_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("length") << "LengthEdit";
        QTest::newRow("mass") << "WeightEdit";
    }
    void boxMenuInRussian() {
        QFETCH(QString, box);
        QLineEdit* edit = window_->box(qPrintable(box));
        const QPoint spot = edit->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, spot, edit->mapToGlobal(spot));
        QApplication::sendEvent(edit, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "the box opened no menu");
        QStringList items;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text().section(u'\t', 0, 0);
        menu->close();
        QCOMPARE(items, (QStringList{"&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать",
                                     "В&ставить", "Удалить", "Выделить всё"}));
    }

    void listSetByCodeRaisesNoChangeEvent() {
        QComboBox box;
        ComboBoxPickList list(box);
        int picks = 0;
        QObject::connect(&box, &QComboBox::activated, [&] { ++picks; });
        list.append("Трубы");
        list.append("21.3");
        list.setSelectedIndex(1);
        QCOMPARE(list.selectedIndex(), 1);
        QCOMPARE(box.currentText(), QString("21.3"));
        list.clear();
        QCOMPARE(list.selectedIndex(), -1);
        QCOMPARE(picks, 0);
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
