#include "GuiTestSupport.h"
#include "RequiredLocale.h"
#include "WorkedExamples.h"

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
        QTest::newRow("product") << "Трубы толстостенные"
                                 << "550"
                                 << "75"
                                 << "1e306"
                                 << "0";
        QTest::newRow("quotient") << "Трубы котельные"
                                  << "10"
                                  << "2"
                                  << "0"
                                  << "1e308";
        QTest::newRow("point kept") << "Трубы котельные"
                                    << "10"
                                    << "2"
                                    << "."
                                    << "1.e308";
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

    void typedCharactersGoOnUnchanged() {
        typeInto(length(), "1.5");
        length()->setCursorPosition(3);
        QTest::keyClick(length(), Qt::Key_Return);
        QCOMPARE(length()->text(), QString("1,50"));
        QTest::keyClicks(length(), "x.");
        QCOMPARE(length()->text(), QString("1,50x."));
        QCOMPARE(weight()->text(), QString("2,37"));
    }
};

QTEST_MAIN(ConversionWindowTest)
#include "ConversionWindowTest.moc"
