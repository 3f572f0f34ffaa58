#pragma once

#include "main/ProgramStart.h"
#include "main/ProgramTitle.h"
#include "main/TMainForm.h"

#include "DialogWatch.h"

#include "TryMacros.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

// The program's start-up steps up to the message loop, then the window shown as the loop would.
struct CalculatorWindow {
    int argc = 1;
    char programName[9] = "pipecalc";
    char* argv[2] = {programName, nullptr};
    std::unique_ptr<TApplication> application;
    TMainForm* form = nullptr;

    // Without the layout's own faces, the labels are drawn in a stand-in. A window not shown is left
    // for the application's Run to show.
    explicit CalculatorWindow(bool layoutFonts = true, bool shown = true) {
        application = std::make_unique<TApplication>(argc, argv);
        startProgram(layoutFonts ? LayoutFaces::Registered : LayoutFaces::Unregistered);
        form = MainForm;
        if (!shown)
            return;
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            qWarning("window not exposed");
    }

    template <typename T = QWidget> T* control(const char* name) const {
        return form->findChild<T*>(QLatin1String(name));
    }
    QComboBox* list(const char* name) const { return control<QComboBox>(name); }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
};

// A fresh window for each test function, with every message box watched: a test fails on any
// report that it did not take out of `dialogs_` itself.
class WindowFixture {
protected:
    void openWindow() {
        dialogs_ = std::make_unique<DialogWatch>();
        window_ = std::make_unique<CalculatorWindow>();
    }
    void closeWindow() {
        window_.reset();
        failOnUnexpectedReports(*dialogs_);
        dialogs_.reset();
    }

    std::unique_ptr<DialogWatch> dialogs_;
    std::unique_ptr<CalculatorWindow> window_;
};

inline QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// As a user does: enter the box with Tab (which selects its text) and type over it.
inline void typeInto(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);
}

// A user's pick with the mouse: open the list and click the item.
inline void pickByMouse(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(text));
    list->showPopup();
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item, QAbstractItemView::PositionAtCenter);
    const QRect place = view->visualRect(item);
    QVERIFY2(view->viewport()->rect().contains(place.center()), qPrintable(text + " is out of sight"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QTRY_VERIFY(!view->window()->isVisible());
}
