#include "tests/support/GuiTestSupport.h"
#include "tests/support/RequiredLocale.h"
#include "tests/support/WordGestures.h"
#include "tests/support/WorkedExamples.h"

#include <QClipboard>
#include <QMimeData>
#include <QPushButton>

// The worked examples of the conversion, typed into the real window.
class ConversionWindowTest : public QObject, WindowFixture {
    Q_OBJECT

    QLineEdit* length() const { return window_->box("LengthEdit"); }
    QLineEdit* weight() const { return window_->box("WeightEdit"); }

    void choose(const QString& type, const QString& diameter, const QString& wall) {
        pickByMouse(window_->list("TypeCB"), type);
        pickByMouse(window_->list("DiameterCB"), diameter);
        pickByMouse(window_->list("ThicknessCB"), wall);
    }

    enum class Trigger { ReturnInLength, EnterInWeight, Button, ReturnOnButton, EnterOnButton };

    void run(Trigger trigger) {
        switch (trigger) {
        case Trigger::ReturnInLength:
            QTest::keyClick(length(), Qt::Key_Return);
            break;
        case Trigger::EnterInWeight:
            QTest::keyClick(weight(), Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Trigger::Button:
            QTest::mouseClick(window_->control("CalcBtn"), Qt::LeftButton);
            break;
        case Trigger::ReturnOnButton:
        case Trigger::EnterOnButton: {
            QWidget* button = window_->control("CalcBtn");
            button->setFocus(Qt::TabFocusReason);
            if (trigger == Trigger::ReturnOnButton)
                QTest::keyClick(button, Qt::Key_Return);
            else
                QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        }
        }
    }

    void rows() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("wall");
        QTest::addColumn<double>("massPerMetre");
        QTest::addColumn<QString>("lengthTyped");
        QTest::addColumn<QString>("massTyped");
        QTest::addColumn<QString>("lengthAfter");
        QTest::addColumn<QString>("massAfter");
        for (const WorkedExample& row : kWorkedExamples)
            QTest::newRow(row.name) << QString::fromUtf8(row.type) << row.diameter << row.wall
                                    << row.massPerMetre << row.lengthTyped << row.massTyped << row.lengthAfter
                                    << row.massAfter;
    }

private slots:
    void initTestCase() { adoptRequiredLocale(); }

    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void workedExamples_data() { rows(); }
    void workedExamples() {
        QFETCH(QString, type);
        QFETCH(QString, diameter);
        QFETCH(QString, wall);
        QFETCH(QString, lengthTyped);
        QFETCH(QString, massTyped);
        QFETCH(QString, lengthAfter);
        QFETCH(QString, massAfter);
        QFETCH(double, massPerMetre);
        choose(type, diameter, wall);
        QCOMPARE(window_->form->massPerMetre(), massPerMetre);
        // Enter in either box and the button, by a click or by Enter while it has the focus, give the
        // same result.
        for (const Trigger trigger : {Trigger::ReturnInLength, Trigger::EnterInWeight, Trigger::Button,
                                      Trigger::ReturnOnButton, Trigger::EnterOnButton}) {
            typeInto(length(), lengthTyped);
            typeInto(weight(), massTyped);
            run(trigger);
            QCOMPARE(length()->text(), lengthAfter);
            QCOMPARE(weight()->text(), massAfter);
        }
    }

    void overflowIsReportedAndNothingWritten_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("wall");
        QTest::addColumn<QString>("lengthTyped");
        QTest::addColumn<QString>("massTyped");
        // The rows as written: the releases' clang-format versions break them each their own way.
        // clang-format off
        QTest::newRow("product") << "Трубы толстостенные" << "550" << "75" << "1e306" << "0";
        QTest::newRow("quotient") << "Трубы котельные" << "10" << "2" << "0" << "1e308";
        QTest::newRow("point kept") << "Трубы котельные" << "10" << "2" << "." << "1.e308";
        // clang-format on
    }
    void overflowIsReportedAndNothingWritten() {
        QFETCH(QString, type);
        QFETCH(QString, diameter);
        QFETCH(QString, wall);
        QFETCH(QString, lengthTyped);
        QFETCH(QString, massTyped);
        choose(type, diameter, wall);
        const double mass = window_->form->massPerMetre();
        typeInto(length(), lengthTyped);
        typeInto(weight(), massTyped);
        QTest::keyClick(weight(), Qt::Key_Return);
        QCOMPARE(dialogs_->reports.size(), std::size_t(1));
        const auto report = dialogs_->reports.front();
        dialogs_->reports.clear();
        QCOMPARE(report.text, QString("Floating point overflow."));
        QCOMPARE(report.caption, kProgramTitle);
        QCOMPARE(report.icon, QMessageBox::Critical);
        QCOMPARE(report.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(length()->text(), lengthTyped);
        QCOMPARE(weight()->text(), massTyped);
        QCOMPARE(window_->form->massPerMetre(), mass);
        QCOMPARE(window_->list("DiameterCB")->currentText(), diameter);

        // The window goes on working.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        typeInto(length(), "2");
        QTest::mouseClick(window_->control("CalcBtn"), Qt::LeftButton);
        QCOMPARE(length()->text(), QString("2,00"));
    }

    // Copied from a terminal or a spreadsheet cell, a number brings its line break along.
    void insertedTextKeepsItsFirstLine_data() {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<QString>("lengthAfter");
        QTest::addColumn<QString>("massAfter");
        // The rows as written: the releases' clang-format versions break them each their own way.
        // clang-format off
        QTest::newRow("a terminal's line") << false << "" << 0 << "12.5\n" << "12.5" << "12,50" << "19,75";
        QTest::newRow("a spreadsheet cell") << false << "" << 0 << "12.5\r\n" << "12.5" << "12,50" << "19,75";
        QTest::newRow("two lines") << false << "" << 0 << "1\r2" << "1" << "1,00" << "1,58";
        QTest::newRow("into the middle") << false << "15" << 1 << "2\n9" << "125" << "125,00" << "197,50";
        QTest::newRow("a line break first") << false << "3" << 1 << "\n7" << "3" << "3,00" << "4,74";
        QTest::newRow("dropped") << true << "" << 0 << "12.5\n" << "12.5" << "12,50" << "19,75";
        // clang-format on
    }
    void insertedTextKeepsItsFirstLine() {
        QFETCH(bool, dropped);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, inserted);
        QFETCH(QString, boxAfter);
        QFETCH(QString, lengthAfter);
        QFETCH(QString, massAfter);
        typeInto(weight(), "0");
        typeInto(length(), before);
        length()->setCursorPosition(cursor);
        if (dropped) {
            QMimeData data;
            data.setText(inserted);
            const QPoint at(2, length()->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(length(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(length(), &drop);
        } else {
            QGuiApplication::clipboard()->setText(inserted);
            QTest::keyClick(length(), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(length()->text(), boxAfter);
        QTest::keyClick(length(), Qt::Key_Return);
        QCOMPARE(length()->text(), lengthAfter);
        QCOMPARE(weight()->text(), massAfter);
    }

    void typedCharactersGoOnUnchanged() {
        typeInto(length(), "1.5");
        length()->setCursorPosition(3);
        QTest::keyClick(length(), Qt::Key_Return);
        QCOMPARE(length()->text(), QString("1,50"));
        QTest::keyClicks(length(), "x.");
        QCOMPARE(length()->text(), QString("1,50x."));
        QCOMPARE(weight()->text(), QString("2,37"));
    }

    // A result is one word: a double click takes it whole, to be copied and pasted as the number it
    // is; the word keys pass over its comma, and their deletions undo; Enter goes on calculating.
    void resultIsOneWord() {
        typeInto(length(), "12.5");
        run(Trigger::ReturnInLength);
        QCOMPARE(weight()->text(), QString("19,75"));
        doubleClick(weight(), pointOnCharacter(weight(), 1));
        QCOMPARE(weight()->selectedText(), QString("19,75"));
        pressKey(weight(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("19,75"));

        weight()->setCursorPosition(0);
        pressKey(weight(), QKeySequence::MoveToNextWord);
        QCOMPARE(weight()->cursorPosition(), 5);
        pressKey(weight(), QKeySequence::DeleteStartOfWord);
        QCOMPARE(weight()->text(), QString());
        pressKey(weight(), QKeySequence::Undo);
        QCOMPARE(weight()->text(), QString("19,75"));

        typeInto(length(), "");
        typeInto(weight(), "");
        pressKey(weight(), QKeySequence::Paste);
        QTest::keyClick(weight(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(length()->text(), QString("12,50"));
        QCOMPARE(weight()->text(), QString("19,75"));
    }
};

QTEST_MAIN(ConversionWindowTest)
#include "ConversionWindowTest.moc"
