#include "calculator/Conversion.h"
#include "tests/support/RequiredLocale.h"
#include "tests/support/WorkedExamples.h"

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

// The two boxes with what a row types into them.
struct TypedBoxes {
    std::vector<std::string> writes;
    LoggingTextBox length;
    LoggingTextBox weight;

    TypedBoxes(const QString& lengthTyped, const QString& massTyped)
        : length("length", lengthTyped.toStdString(), writes),
          weight("weight", massTyped.toStdString(), writes) {}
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
    for (const WorkedExample& example : kWorkedExamples)
        row(example.name, example.massPerMetre, example.lengthTyped, example.massTyped, example.lengthAfter,
            example.massAfter);
    // Beyond the worked examples.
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
    TypedBoxes boxes(lengthTyped, massTyped);
    conversion::calculate(boxes.length, boxes.weight, massPerMetre);
    const std::vector<std::string> expected{"length: " + lengthAfter.toStdString(),
                                            "weight: " + massAfter.toStdString()};
    QCOMPARE(boxes.writes, expected);
}

void ConversionTest::overflowWritesNothing_data() {
    QTest::addColumn<double>("massPerMetre");
    QTest::addColumn<QString>("lengthTyped");
    QTest::addColumn<QString>("massTyped");

    // The rows as written: the releases' clang-format versions break them each their own way.
    // clang-format off
    QTest::newRow("length to mass") << 878.57 << "1e306" << "0";
    QTest::newRow("mass to length") << 0.395 << "0" << "1e308";
    QTest::newRow("point kept") << 0.395 << "" << "1.5e308";
    // clang-format on
}

void ConversionTest::overflowWritesNothing() {
    QFETCH(double, massPerMetre);
    QFETCH(QString, lengthTyped);
    QFETCH(QString, massTyped);
    TypedBoxes boxes(lengthTyped, massTyped);
    QString message;
    try {
        conversion::calculate(boxes.length, boxes.weight, massPerMetre);
    } catch (const conversion::FloatingPointOverflow& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, QString("Floating point overflow"));
    QVERIFY(boxes.writes.empty());
    QCOMPARE(QString::fromStdString(boxes.length.value), lengthTyped);
    QCOMPARE(QString::fromStdString(boxes.weight.value), massTyped);
}

QTEST_APPLESS_MAIN(ConversionTest)
#include "ConversionTest.moc"
