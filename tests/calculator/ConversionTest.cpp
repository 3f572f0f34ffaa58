#include "Conversion.h"
#include "RequiredLocale.h"

#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace {

// Both boxes write into one log, so that the order of the writes shows.
struct LoggingTextBox final : TextBox {
    std::string name;
    std::string value;
    std::vector<std::string>* log;

    LoggingTextBox(std::string boxName, std::string typed, std::vector<std::string>& writes)
        : name(std::move(boxName)), value(std::move(typed)), log(&writes) {}

    std::string text() const override { return value; }
    void setText(std::string_view text) override {
        value = text;
        log->push_back(name + ": " + value);
    }
};

} // namespace

class ConversionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { adoptRequiredLocale(); }

    void converts_data();
    void converts();
    void overflowWritesNothing_data();
    void overflowWritesNothing();
};

void ConversionTest::converts_data() {
    QTest::addColumn<double>("massPerMetre");
    QTest::addColumn<QString>("lengthTyped");
    QTest::addColumn<QString>("massTyped");
    QTest::addColumn<QString>("lengthAfter");
    QTest::addColumn<QString>("massAfter");

    auto row = [](const char* name, double mass, const char* l, const char* m, const char* lAfter,
                  const char* mAfter) {
        QTest::newRow(name) << mass << QString::fromUtf8(l) << QString::fromUtf8(m)
                            << QString::fromUtf8(lAfter) << QString::fromUtf8(mAfter);
    };
    row("point", 1.58, "12.5", "0", "12,50", "19,75");
    row("comma", 1.58, "12,5", "0", "12,50", "19,75");
    row("57 / 4", 5.23, "12.5", "0", "12,50", "65,38");
    row("mass to length", 0.395, "0", "100", "253,16", "100,00");
    row("into scientific form", 878.57, "100000", "0", "100000,00", "8,7857E07");
    row("seven digits", 1.58, "123456.789", "0", "123456,80", "195061,70");
    row("half away from zero", 1.58, "0.125", "0", "0,13", "0,20");
    row("non-zero length wins", 1.58, "10", "5", "10,00", "15,80");
    row("invalid length", 1.58, "abc", "0", "0,00", "0,00");
    row("empty length", 1.58, "", "3.16", "2,00", "3,16");
    row("lone comma", 1.58, ",", "7", "4,43", "7,00");
    row("negative", 1.58, "-2", "0", "-2,00", "-3,16");
    row("between blanks", 1.58, " 1e3 ", "0", "1000,00", "1580,00");
    row("grouping", 1.58, "1 000", "0", "0,00", "0,00");
    row("too large to read", 1.58, "1e309", "0", "0,00", "0,00");
    row("rounds to zero", 1.58, "-0.004", "0", "0,00", "-0,01");
    row("rounds into E07", 1.58, "9999999.995", "0", "1E07", "1,58E07");
    row("after a run the length still wins", 1.58, "12,50", "100", "12,50", "19,75");
    row("both invalid", 1.58, "abc", "1,2,3", "0,00", "0,00");
    row("both zero", 1.58, "0", "-0", "0,00", "0,00");
    row("negative mass", 0.395, "", "-100", "-253,16", "-100,00");
    row("Cyrillic text", 1.58, "двенадцать", "", "0,00", "0,00");
}

void ConversionTest::converts() {
    QFETCH(double, massPerMetre);
    QFETCH(QString, lengthTyped);
    QFETCH(QString, massTyped);
    QFETCH(QString, lengthAfter);
    QFETCH(QString, massAfter);

    std::vector<std::string> writes;
    LoggingTextBox length("length", lengthTyped.toStdString(), writes);
    LoggingTextBox weight("weight", massTyped.toStdString(), writes);
    conversion::calculate(length, weight, massPerMetre);

    const std::vector<std::string> expected{"length: " + lengthAfter.toStdString(),
                                            "weight: " + massAfter.toStdString()};
    QCOMPARE(writes, expected);
}

void ConversionTest::overflowWritesNothing_data() {
    QTest::addColumn<double>("massPerMetre");
    QTest::addColumn<QString>("lengthTyped");
    QTest::addColumn<QString>("massTyped");

    QTest::newRow("length to mass") << 878.57 << "1e306"
                                    << "0";
    QTest::newRow("mass to length") << 0.395 << "0"
                                    << "1e308";
    QTest::newRow("point kept") << 0.395 << ""
                                << "1.5e308";
}

void ConversionTest::overflowWritesNothing() {
    QFETCH(double, massPerMetre);
    QFETCH(QString, lengthTyped);
    QFETCH(QString, massTyped);

    std::vector<std::string> writes;
    LoggingTextBox length("length", lengthTyped.toStdString(), writes);
    LoggingTextBox weight("weight", massTyped.toStdString(), writes);
    QString message;
    try {
        conversion::calculate(length, weight, massPerMetre);
    } catch (const conversion::FloatingPointOverflow& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, QString("Floating point overflow"));
    QVERIFY(writes.empty());
    QCOMPARE(QString::fromStdString(length.value), lengthTyped);
    QCOMPARE(QString::fromStdString(weight.value), massTyped);
}

QTEST_APPLESS_MAIN(ConversionTest)
#include "ConversionTest.moc"
