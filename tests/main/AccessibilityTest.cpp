#include "tests/support/GuiTestSupport.h"

#include "framework/accessibility/Announcement.h"
#include "main/SupplierContacts.h"
#include "tests/support/WordGestures.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Ends the whole test program when one query has not answered within the limit: a query that
// loops for ever cannot be stopped from the thread that runs it.
class QueryWatchdog {
public:
    explicit QueryWatchdog(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~QueryWatchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void begin(const QString& query) {
        std::lock_guard lock(mutex_);
        query_ = query.toStdString();
        started_ = Clock::now();
        running_ = true;
    }
    void end() {
        std::lock_guard lock(mutex_);
        running_ = false;
        longest_ = std::max(longest_, Clock::now() - started_);
    }
    double longestMilliseconds() const {
        std::lock_guard lock(mutex_);
        return std::chrono::duration<double, std::milli>(longest_).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    void watch() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; })) {
            if (running_ && Clock::now() - started_ > limit_) {
                std::fprintf(stderr, "FAIL! no answer within %lld ms: %s\n",
                             static_cast<long long>(limit_.count()), query_.c_str());
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    const std::chrono::milliseconds limit_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string query_;
    Clock::time_point started_;
    Clock::duration longest_{};
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Puts the text into a box; a list shows its current item. Returns what the control shows.
QString show(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(text);
        return text;
    }
    return qobject_cast<QComboBox*>(control)->currentText();
}

const char* unitName(QAccessible::TextBoundaryType unit) {
    switch (unit) {
    case QAccessible::CharBoundary:
        return "character";
    case QAccessible::WordBoundary:
        return "word";
    case QAccessible::SentenceBoundary:
        return "sentence";
    case QAccessible::ParagraphBoundary:
        return "paragraph";
    case QAccessible::LineBoundary:
        return "line";
    case QAccessible::NoBoundary:
        break;
    }
    return "whole text";
}

// The shell's opener, as the desktop is asked for it.
class Opener final : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

} // namespace

// The window as assistive technology sees it through Qt's accessibility interfaces.
class AccessibilityTest : public QObject, WindowFixture {
    Q_OBJECT

    QAccessibleInterface* accessible(const char* name) const { return accessibleOf(window_->control(name)); }

    // A control used through assistive technology's action, and as a sighted user does.
    static void byActionAndByClick() {
        QTest::addColumn<bool>("byAction");
        QTest::newRow("action") << true;
        QTest::newRow("click") << false;
    }

    // The messages announced to a screen reader since the window opened, in order.
    std::unique_ptr<QSignalSpy> announced_;
    QStringList announcements() const {
        QStringList messages;
        for (const QList<QVariant>& arguments : *announced_)
            messages << arguments.at(0).toString();
        return messages;
    }

private slots:
    void init() {
        openWindow();
        announced_ =
            std::make_unique<QSignalSpy>(&Announcement::of(*window_->form), &Announcement::announced);
    }
    void cleanup() {
        announced_.reset();
        closeWindow();
    }

    // Role, name, description, value, focus and actions of every control that a screen reader meets.
    void controls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption"); // the label that the control is labelled by
        QTest::addColumn<bool>("focusable");
        QTest::addColumn<QStringList>("actions");
        const QStringList list{QAccessibleActionInterface::showMenuAction(),
                               QAccessibleActionInterface::pressAction()};
        const QStringList press{QAccessibleActionInterface::pressAction()};
        const struct Row {
            const char* control;
            QAccessible::Role role;
            QString name;
            QString description;
            QString value;
            QString caption;
            bool focusable;
            QStringList actions;
        } rows[] = {
            {"MainForm", QAccessible::Window, kProgramTitle, {}, {}, {}, false, {}},
            {"TitleImage", QAccessible::Graphic, "Трубный калькулятор", {}, {}, {}, false, {}},
            {"LogoImage", QAccessible::Graphic, "Логотип \"Омрелит\"", {}, {}, {}, false, {}},
            {"Label1", QAccessible::StaticText, "Тип труб", {}, {}, {}, false, {}},
            {"TypeCB", QAccessible::ComboBox, "Тип труб", {}, "Трубы толстостенные", "Label1", true, list},
            {"DiameterCB", QAccessible::ComboBox, "Внешний диаметр (мм)", {}, "20", "Label2", true, list},
            {"ThicknessCB", QAccessible::ComboBox, "Толщина стенки (мм)", {}, "4", "Label3", true, list},
            {"LengthEdit", QAccessible::EditableText, "Длина трубы (м)", {}, "0", "Label4", true, {}},
            {"WeightEdit", QAccessible::EditableText, "Масса трубы (кг)", {}, "0", "Label5", true, {}},
            {"CalcBtn", QAccessible::Button, "Рассчитать", {}, {}, {}, true, press},
            {"RollImage", QAccessible::Button, "Сведения о поставщике", {}, {}, {}, false, press},
            {"Label24",
             QAccessible::Link,
             supplier::SupplierMail,
             "Написать письмо поставщику",
             {},
             {},
             false,
             press},
            {"Label25",
             QAccessible::Link,
             supplier::SupplierSite,
             "Открыть сайт поставщика",
             {},
             {},
             false,
             press},
        };
        for (const Row& row : rows)
            QTest::newRow(row.control) << row.control << int(row.role) << row.name << row.description
                                       << row.value << row.caption << row.focusable << row.actions;
    }
    void controls() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, value);
        QFETCH(QString, caption);
        QFETCH(bool, focusable);
        QFETCH(QStringList, actions);
        QObject* object = control == "MainForm" ? window_->form : window_->control(qPrintable(control));
        QAccessibleInterface* accessible = accessibleOf(object);
        QVERIFY(accessible);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QCOMPARE(accessible->text(QAccessible::Value), value);
        QCOMPARE(bool(accessible->state().focusable), focusable);
        QVERIFY(!accessible->state().invisible);
        QStringList labels;
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            labels << label->object()->objectName();
        QCOMPARE(labels, caption.isEmpty() ? QStringList() : QStringList{caption});
        const QStringList offered =
            accessible->actionInterface() ? accessible->actionInterface()->actionNames() : QStringList();
        for (const QString& action : actions)
            QVERIFY2(offered.contains(action), qPrintable(action));
        if (accessible->parent())
            QCOMPARE(accessible->parent()->indexOfChild(accessible) >= 0, true);
    }

    // The open list marks its current item selected, whether opened by the list's action or by a click.
    void openListMarksItsCurrentItem_data() { byActionAndByClick(); }
    void openListMarksItsCurrentItem() {
        QFETCH(bool, byAction);
        QComboBox* list = window_->list("DiameterCB");
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QAccessibleInterface* accessible = accessibleOf(list);
        if (byAction)
            accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        else
            QTest::mouseClick(list, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(list->view()->window()));
        QVERIFY(accessible->state().expanded);
        QAccessibleInterface* items = accessible->child(0);
        QCOMPARE(items->role(), QAccessible::List);
        for (int row = 0; row < 3; ++row) {
            QAccessibleInterface* item = items->child(row);
            QCOMPARE(bool(item->state().selected), item->text(QAccessible::Name) == "21.3");
        }
        list->hidePopup();
    }

    // A screen reader skips the bullets and the rule: the window does not count them among its
    // children, which end with its announcement where that is a notification.
    void decorationIsLeftOut() {
        QAccessibleInterface* window = accessibleOf(window_->form);
        QStringList children;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QCOMPARE(child->parent()->object(), window_->form);
            QCOMPARE(window->indexOfChild(child), i);
            children << child->object()->objectName();
        }
        for (const char* decoration : {"Shape1", "Shape2", "LineImage"})
            QVERIFY2(!children.contains(decoration), decoration);
        // From Qt 6.8 on, Qt's own announcement event takes the notification's place.
        const bool notification = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);
        QCOMPARE(children.size(), 37 - 3 + (notification ? 1 : 0));
        QCOMPARE(window->child(window->childCount() - 1)->role() == QAccessible::Notification, notification);
    }

    // The toggle is a button whose state follows the window, by its action as by a click; while the
    // window is collapsed, what its edge cuts off is hidden from assistive technology too.
    void toggleFollowsTheWindow_data() { byActionAndByClick(); }
    void toggleFollowsTheWindow() {
        QFETCH(bool, byAction);
        QWidget* toggle = window_->control("RollImage");
        QAccessibleInterface* button = accessibleOf(toggle);
        QVERIFY(button->state().expandable && button->state().expanded && !button->state().collapsed);
        for (const bool expanded : {false, true}) {
            announced_->clear();
            if (byAction)
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            else
                QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
            QTRY_COMPARE(bool(button->state().expanded), expanded);
            QCOMPARE(bool(button->state().collapsed), !expanded);
            QCOMPARE(announcements(), QStringList{expanded ? "Сведения о поставщике показаны"
                                                           : "Сведения о поставщике скрыты"});
            const QRect client = window_->form->rect();
            for (QWidget* control : window_->form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(bool(accessibleOf(control)->state().invisible) !=
                             client.contains(control->geometry()),
                         qPrintable(control->objectName()));
            QCOMPARE(bool(accessible("Label24")->state().invisible), !expanded);
        }
    }

    // What the program changes where the user is not is announced once the user's action is handled,
    // without the focus moving: the other quantity of a calculation, both where the button was
    // pressed, the lists and boxes that a pick reset, a closed list moved with the keys. What the
    // focused control speaks itself is not repeated: the box rewritten where Enter was pressed, the
    // item picked in the list's open list, what the user typed.
    void changesAreAnnounced_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        const QString mass = "Масса трубы (кг): 19,75";
        const QString both = "Длина трубы (м): 12,50; " + mass;
        QTest::newRow("length to mass")
            << QStringList{"12.5 in length", "Return in length"} << QStringList{mass};
        QTest::newRow("mass to length")
            << QStringList{"3.16 in mass", "keypad Enter in mass"} << QStringList{"Длина трубы (м): 2,00"};
        QTest::newRow("typing alone") << QStringList{"12.5 in length"} << QStringList{};
        QTest::newRow("result as it was")
            << QStringList{"12.5 in length", "Return in length", "Return in length"}
            << QStringList{mass, mass};
        QTest::newRow("button") << QStringList{"12.5 in length", "Return in length", "button"}
                                << QStringList{mass, both};
        QTest::newRow("closed list moved")
            << QStringList{"Down in diameter"} << QStringList{"Внешний диаметр (мм): 21.3"};
        QTest::newRow("closed unpicked, then moved")
            << QStringList{"diameter opened and closed", "Down in diameter"}
            << QStringList{"Внешний диаметр (мм): 21.3"};
        QTest::newRow("reset by a pick")
            << QStringList{"12.5 in length", "Return in length", "pick 57 by mouse"}
            << QStringList{mass, "Толщина стенки (мм): 13; Длина трубы (м): 0; Масса трубы (кг): 0"};
        QTest::newRow("pick by keys")
            << QStringList{"pick 25 by keys"} << QStringList{"Толщина стенки (мм): 8"};
    }
    void changesAreAnnounced() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QLineEdit* length = window_->box("LengthEdit");
        QLineEdit* mass = window_->box("WeightEdit");
        QComboBox* diameters = window_->list("DiameterCB");
        for (const QString& step : steps) {
            if (step == "12.5 in length") {
                typeInto(length, "12.5");
            } else if (step == "3.16 in mass") {
                typeInto(length, "");
                typeInto(mass, "3.16");
            } else if (step == "Return in length") {
                QTest::keyClick(length, Qt::Key_Return);
            } else if (step == "keypad Enter in mass") {
                QTest::keyClick(mass, Qt::Key_Enter, Qt::KeypadModifier);
            } else if (step == "button") {
                QTest::mouseClick(window_->control("CalcBtn"), Qt::LeftButton);
            } else if (step == "Down in diameter") {
                diameters->setFocus(Qt::TabFocusReason);
                QTest::keyClick(diameters, Qt::Key_Down);
            } else if (step == "diameter opened and closed") {
                diameters->setFocus(Qt::TabFocusReason);
                QTest::keyClick(diameters, Qt::Key_Down, Qt::AltModifier);
                QVERIFY(QTest::qWaitForWindowExposed(diameters->view()->window()));
                QTest::keyClick(diameters->view(), Qt::Key_Escape);
                QTRY_VERIFY(!diameters->view()->window()->isVisible());
            } else if (step == "pick 57 by mouse") {
                diameters->setFocus(Qt::MouseFocusReason);
                pickByMouse(diameters, "57");
            } else if (step == "pick 25 by keys") {
                diameters->setFocus(Qt::TabFocusReason);
                QTest::keyClick(diameters, Qt::Key_Down, Qt::AltModifier);
                QVERIFY(QTest::qWaitForWindowExposed(diameters->view()->window()));
                for (int row = 0; row < 3; ++row)
                    QTest::keyClick(diameters->view(), Qt::Key_Down);
                QTest::keyClick(diameters->view(), Qt::Key_Return);
                QTRY_VERIFY(!diameters->view()->window()->isVisible());
            } else {
                QFAIL(qPrintable("no such step: " + step));
            }
            QCoreApplication::processEvents();
        }
        QCOMPARE(announcements(), expected);
    }

    // The window tells its language, Russian, in the application's locale and in its texts' attributes.
    void languageIsRussian() {
        QCOMPARE(QLocale().language(), QLocale::Russian);
        for (const char* control : {"LengthEdit", "TypeCB"}) {
            int start = 0;
            int end = 0;
            QVERIFY(
                accessible(control)->textInterface()->attributes(0, &start, &end).contains("language:ru;"));
        }
        typeInto(window_->box("LengthEdit"), "12.5");
        QTest::keyClick(window_->box("LengthEdit"), Qt::Key_Return);
        QCOMPARE(window_->box("WeightEdit")->text(), QString("19,75"));
    }

    // A link's action opens the link as a click does.
    void linksOpenAsAClickDoes_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::newRow("mail") << "Label24" << QString("mailto:") + supplier::SupplierMail;
        QTest::newRow("web") << "Label25" << QString(supplier::SupplierSite);
    }
    void linksOpenAsAClickDoes() {
#ifdef Q_OS_WIN
        QSKIP("Windows hands links to its shell, which the test cannot watch");
#endif
        QFETCH(QString, link);
        QFETCH(QString, opened);
        Opener opener;
        QDesktopServices::setUrlHandler("mailto", &opener, "open");
        QDesktopServices::setUrlHandler("https", &opener, "open");
        QWidget* label = window_->control(qPrintable(link));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        accessibleOf(label)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(opener.opened.size(), 2);
        QDesktopServices::unsetUrlHandler("mailto");
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(opener.opened, (QStringList{opened, opened}));
    }

    // Every query of a box's or a list's text, at every offset, answers at once and gives a piece of
    // the text that holds the offset asked about.
    void textQueriesAnswerAtOnce_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::newRow("empty box") << "LengthEdit" << QString() << 1;
        // The rows as written: the releases' clang-format versions break them each their own way.
        // clang-format off
        QTest::newRow("zero") << "LengthEdit" << "0" << 1;
        QTest::newRow("decimal comma") << "WeightEdit" << "38,88" << 1;
        QTest::newRow("exponent") << "LengthEdit" << "1e308" << 1;
        QTest::newRow("words and sentences") << "WeightEdit" << "  12,5 кг. Ещё три шт.!  Итог?" << 1;
        // clang-format on
        QTest::newRow("longest box text")
            << "WeightEdit" << QString("1,5e3 кг. ").repeated(3276) + "1234567" << 997;
        QTest::newRow("list") << "TypeCB" << QString() << 1;
    }
    void textQueriesAnswerAtOnce() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, step);
        QWidget* widget = window_->control(qPrintable(control));
        text = show(widget, text);
        QAccessibleTextInterface* textInterface = accessibleOf(widget)->textInterface();
        QVERIFY(textInterface);
        QCOMPARE(textInterface->characterCount(), text.size());

        QueryWatchdog watchdog(std::chrono::milliseconds(2000));
        const int length = static_cast<int>(text.size());
        QList<int> offsets{-2, -1, length, length + 1};
        for (int offset = 0; offset < length; offset += step)
            offsets << offset;
        for (const auto unit :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            for (const int offset : offsets) {
                const QString what =
                    QStringLiteral("%1 at offset %2 of %3").arg(unitName(unit)).arg(offset).arg(control);
                int start = 0;
                int end = 0;
                watchdog.begin("before, " + what);
                const QString before = textInterface->textBeforeOffset(offset, unit, &start, &end);
                watchdog.end();
                QVERIFY2(start < 0 || before == text.mid(start, end - start), qPrintable(what));
                watchdog.begin("after, " + what);
                const QString after = textInterface->textAfterOffset(offset, unit, &start, &end);
                watchdog.end();
                QVERIFY2(start < 0 || after == text.mid(start, end - start), qPrintable(what));
                watchdog.begin("at, " + what);
                const QString at = textInterface->textAtOffset(offset, unit, &start, &end);
                watchdog.end();
                QVERIFY2(start < 0 || at == text.mid(start, end - start), qPrintable(what));
                if (offset >= 0 && offset < length)
                    QVERIFY2(start <= offset && offset < end, qPrintable(what));
                // At the end of the text stands the unit that ends there, but no character.
                if (offset == length && length > 0)
                    QVERIFY2(unit == QAccessible::CharBoundary ? at.isEmpty() : end == length,
                             qPrintable(what));
                if (offset > length)
                    QVERIFY2(at.isEmpty() && before.isEmpty() && after.isEmpty(), qPrintable(what));
            }
        }
        qInfo("longest query: %.2f ms", watchdog.longestMilliseconds());
    }

    // A word of a box, as assistive technology reads it, ends at spaces only: it is what the box's
    // double click selects, and the next starts where the box's word key stops.
    void wordsAreTheBoxs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("a result") << "19,75" << QStringList{"19,75"};
        QTest::newRow("an exponent") << "1.5e-3" << QStringList{"1.5e-3"};
        QTest::newRow("a unit and a range") << "кг/м 1,5-2" << QStringList{"кг/м ", "1,5-2"};
        QTest::newRow("spaces") << "  12,5 кг.  Итог?" << QStringList{"  ", "12,5 ", "кг.  ", "Итог?"};
        QTest::newRow("a tab and a no-break space")
            << "1\t000\u00A0000 м" << QStringList{"1\t000\u00A0000 ", "м"};
    }
    void wordsAreTheBoxs() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QLineEdit* box = window_->box("LengthEdit");
        box->setText(text);
        QAccessibleTextInterface* textInterface = accessibleOf(box)->textInterface();
        QStringList read;
        QList<int> ends;
        for (int offset = 0; offset < text.size(); offset = ends.last()) {
            int start = -1;
            int end = -1;
            const QString word = textInterface->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
            QCOMPARE(start, offset);
            QVERIFY2(end > offset, qPrintable(word));
            int lastStart = -1;
            int lastEnd = -1;
            QCOMPARE(textInterface->textAtOffset(end - 1, QAccessible::WordBoundary, &lastStart, &lastEnd),
                     word);
            read << word;
            ends << end;
        }
        QCOMPARE(read, words);

        QList<int> stops;
        box->setFocus();
        box->setCursorPosition(0);
        while (box->cursorPosition() < text.size() && stops.size() < words.size()) {
            pressKey(box, QKeySequence::MoveToNextWord);
            stops << box->cursorPosition();
        }
        QCOMPARE(stops, ends);
        for (qsizetype i = 0; i < words.size(); ++i) {
            doubleClick(box, pointOnCharacter(box, ends[i] - 1));
            QCOMPARE(box->selectedText(), words[i]);
        }
    }

    // A box's or a list's value is one run of attributes, whatever offset is asked, so that a screen
    // reader reads it to its last character.
    void attributesCoverTheWholeText_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // The rows as written: the releases' clang-format versions break them each their own way.
        // clang-format off
        QTest::newRow("zero") << "LengthEdit" << "0";
        QTest::newRow("decimal comma") << "WeightEdit" << "38,88";
        QTest::newRow("exponent") << "LengthEdit" << "1e308";
        // clang-format on
        QTest::newRow("list") << "DiameterCB" << QString();
    }
    void attributesCoverTheWholeText() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QWidget* widget = window_->control(qPrintable(control));
        text = show(widget, text);
        QAccessibleTextInterface* textInterface = accessibleOf(widget)->textInterface();
        for (int offset = 0; offset <= text.size(); ++offset) {
            int start = -1;
            int end = -1;
            const QString attributes = textInterface->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
            QVERIFY2(attributes.contains("font-family:"), qPrintable(attributes));
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
