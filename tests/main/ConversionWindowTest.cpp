#include "GuiTestSupport.h"
#include "RequiredLocale.h"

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
        QTest::addColumn<QString>("lengthTyped");
        QTest::addColumn<QString>("massTyped");
        QTest::addColumn<QString>("lengthAfter");
        QTest::addColumn<QString>("massAfter");
        const QString thick = "Трубы толстостенные", boiler = "Трубы котельные";
        const struct {
            const char* name;
            QString type;
            const char *diameter, *wall, *length, *mass, *lengthAfter, *massAfter;
        } table[] = {
            {"point", thick, "20", "4", "12.5", "0", "12,50", "19,75"},
            {"comma", thick, "20", "4", "12,5", "0", "12,50", "19,75"},
            {"57/4", thick, "57", "4", "12.5", "0", "12,50", "65,38"},
            {"mass to length", boiler, "10", "2", "0", "100", "253,16", "100,00"},
            {"scientific", thick, "550", "75", "100000", "0", "100000,00", "8,7857E07"},
            {"seven digits", thick, "20", "4", "123456.789", "0", "123456,80", "195061,70"},
            {"half away from zero", thick, "20", "4", "0.125", "0", "0,13", "0,20"},
            {"length wins", thick, "20", "4", "10", "5", "10,00", "15,80"},
            {"invalid", thick, "20", "4", "abc", "0", "0,00", "0,00"},
            {"empty length", thick, "20", "4", "", "3.16", "2,00", "3,16"},
            {"lone comma", thick, "20", "4", ",", "7", "4,43", "7,00"},
            {"negative", thick, "20", "4", "-2", "0", "-2,00", "-3,16"},
            {"exponent between blanks", thick, "20", "4", " 1e3 ", "0", "1000,00", "1580,00"},
            {"grouping", thick, "20", "4", "1 000", "0", "0,00", "0,00"},
            {"too large", thick, "20", "4", "1e309", "0", "0,00", "0,00"},
            {"negative to zero", thick, "20", "4", "-0.004", "0", "0,00", "-0,01"},
            {"rounds up to 1E07", thick, "20", "4", "9999999.995", "0", "1E07", "1,58E07"},
        };
        for (const auto& row : table)
            QTest::newRow(row.name) << row.type << row.diameter << row.wall << row.length << row.mass
                                    << row.lengthAfter << row.massAfter;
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
        choose(type, diameter, wall);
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
        QCOMPARE(report.caption, kTitle);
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
