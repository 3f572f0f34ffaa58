#include "calculator/NumberText.h"
#include "tests/support/RequiredLocale.h"
#include "tests/support/SameDouble.h"

#include <QElapsedTimer>
#include <QTest>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

std::string text(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArray show(double value) {
    return QByteArray::number(value, 'g', 17);
}

// The exact decimal text, with a comma, of m times 2^binaryExponent.
std::string exactDecimal(std::uint64_t m, int binaryExponent) {
    std::vector<std::uint64_t> digits; // least significant first
    for (; m != 0; m /= 10)
        digits.push_back(m % 10);
    const int times = binaryExponent >= 0 ? binaryExponent : -binaryExponent;
    const std::uint64_t factor = binaryExponent >= 0 ? 2 : 5;
    for (int t = 0; t < times; ++t) {
        std::uint64_t carry = 0;
        for (auto& d : digits) {
            const std::uint64_t x = d * factor + carry;
            d = x % 10;
            carry = x / 10;
        }
        for (; carry != 0; carry /= 10)
            digits.push_back(carry % 10);
    }
    std::string result;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        result += static_cast<char>('0' + *it);
    if (binaryExponent < 0) {
        // m * 5^n / 10^n
        const auto fraction = static_cast<std::size_t>(times);
        if (result.size() <= fraction)
            result.insert(0, fraction - result.size() + 1, '0');
        result.insert(result.size() - fraction, ",");
    }
    return result;
}

} // namespace

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { adoptRequiredLocale(); }

    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void readsExactlyAtRoundingBoundaries();
    void readsMegabyteTextsInLinearTime();
    void ignoresTheLocale();
};

void NumberTextTest::writes_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("negative zero") << -0.0 << "0,00";
    QTest::newRow("19.75") << 19.75 << "19,75";
    QTest::newRow("-19.75") << -19.75 << "-19,75";
    QTest::newRow("0.05") << 0.05 << "0,05";
    QTest::newRow("0.005 rounds up") << 0.005 << "0,01";
    QTest::newRow("0.125 half away from zero") << 0.125 << "0,13";
    QTest::newRow("2.675 stored below the tie") << 2.675 << "2,67";
    QTest::newRow("99.999 carries through") << 99.999 << "100,00";
    QTest::newRow("123456.789") << 123456.789 << "123456,80";
    QTest::newRow("1234567.891") << 1234567.891 << "1234568,00";
    QTest::newRow("9999999.5 carries into E07") << 9999999.5 << "1E07";
    QTest::newRow("1.2345678e7") << 1.2345678e7 << "1,234568E07";
    QTest::newRow("8.7857e7") << 8.7857e7 << "8,7857E07";
    QTest::newRow("9.9999999e7") << 9.9999999e7 << "1E08";
    QTest::newRow("largest double") << kMax << "1,797693E308";

    QTest::newRow("9999999.49 stays fixed") << 9999999.49 << "9999999,00";
    QTest::newRow("-9999999.5") << -9999999.5 << "-1E07";
    QTest::newRow("99999994.9") << 99999994.9 << "9,999999E07";
    QTest::newRow("1e7") << 1e7 << "1E07";
    QTest::newRow("1e100") << 1e100 << "1E100";
    QTest::newRow("1234567") << 1234567.0 << "1234567,00";
    QTest::newRow("negative largest") << -kMax << "-1,797693E308";
    QTest::newRow("smallest subnormal") << kTiny << "0,00";
    QTest::newRow("-0.004 becomes zero") << -0.004 << "0,00";
    QTest::newRow("-0.0049999") << -0.0049999 << "0,00";
    QTest::newRow("-0.005") << -0.005 << "-0,01";
    QTest::newRow("-1e-300") << -1e-300 << "0,00";
    QTest::newRow("0.995 stored below the tie") << 0.995 << "0,99";
    QTest::newRow("0.9951 carries to one") << 0.9951 << "1,00";
    QTest::newRow("0.5") << 0.5 << "0,50";
    QTest::newRow("1") << 1.0 << "1,00";
    // Exactly 1000.00499999999999545..., but its 18-digit expansion is a tie.
    QTest::newRow("1000.005 ties at 18 digits") << 1000.005 << "1000,01";
}

void NumberTextTest::writes() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(numbertext::write(value)), expected);
}

void NumberTextTest::reads_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    auto valid = [](const char* name, QByteArray input, double value) {
        QTest::newRow(name) << input << true << value;
    };
    auto invalid = [](const char* name, QByteArray input) { QTest::newRow(name) << input << false << 0.0; };

    valid("integer", "12", 12.0);
    valid("fraction", "12,5", 12.5);
    valid("leading zeros", "00012,50", 12.5);
    valid("blanks around", "   12,5  ", 12.5);
    invalid("tab before", "\t1");
    invalid("tab after", "1\t");
    invalid("point", "1.5");
    valid("plus", "+1", 1.0);
    valid("minus", "-1", -1.0);
    invalid("two signs", "+-1");
    invalid("blank after sign", "- 1");
    invalid("sign after", "1-");
    valid("lone comma", ",", 0.0);
    valid("sign and comma", "-,", 0.0);
    valid("comma first", ",5", 0.5);
    valid("comma last", "5,", 5.0);
    valid("negative comma first", "-,25", -0.25);
    invalid("lone plus", "+");
    invalid("lone minus", "-");
    invalid("empty", "");
    invalid("blanks only", "   ");
    invalid("grouping blank", "1 000");
    invalid("second comma", "1,000,5");
    invalid("letters", "abc");
    invalid("hexadecimal", "0x10");
    invalid("inf", "inf");
    invalid("nan", "nan");
    invalid("embedded NUL", QByteArray("1\0", 2));

    valid("exponent", "1,5E3", 1500.0);
    valid("small e", "1e3", 1000.0);
    valid("exponent plus", "1e+3", 1000.0);
    valid("exponent minus", "15e-1", 1.5);
    valid("mark without digits", "2E", 2.0);
    valid("mark and sign without digits", "2E+", 2.0);
    valid("mark and minus without digits", "2e- ", 2.0);
    valid("exponent without mantissa digits", ",e5", 0.0);
    invalid("exponent alone", "E5");
    invalid("blank in exponent", "1E 5");
    invalid("two marks", "1EE5");
    invalid("comma in exponent", "1E5,0");
    invalid("letter after exponent", "1e5x");
    valid("exponent leading zeros", "1e000000000000000003", 1000.0);
    valid("exponent 499 underflows", "1E-499", 0.0);
    invalid("exponent 499 overflows", "1E499");
    valid("zero exponent 500", "0E500", 0.0);
    invalid("exponent 500 overflows", "1E500");
    valid("exponent -500", "1E-500", 0.0);
    invalid("exponent 0500 overflows", "1e0500");
    valid("zero exponent 0500", "0e0500", 0.0);
    valid("exponent 4999", "0E4999", 0.0);
    invalid("digit after reaching 500", "0E5000");
    invalid("digit after reaching 500, negative", "1e-5000");
    invalid("digit after 1000", "1E10000");
    valid("large mantissa, large negative exponent", QByteArray("1") + QByteArray(1000, '0') + "e-999", 10.0);
    valid("small mantissa, large exponent", QByteArray(",") + QByteArray(1000, '0') + "1e999", 0.01);

    valid("negative zero", "-0", 0.0);
    valid("negative zero with exponent", "-0,0e5", 0.0);
    valid("negative underflow", "-1e-400", 0.0);
    invalid("1e309", "1e309");
    invalid("309 nines", QByteArray(309, '9'));
    valid("largest double", "1,7976931348623157e308", kMax);
    valid("below the overflow midpoint", "1,7976931348623158e308", kMax);
    invalid("above the overflow midpoint", "1,7976931348623159e308");
    valid("smallest subnormal", "4,9e-324", kTiny);
    valid("3e-324", "3e-324", kTiny);
    valid("negative subnormal", "-4,9e-324", -kTiny);
    valid("below half the smallest subnormal", "2e-324", 0.0);
    valid("1e-400", "1e-400", 0.0);
    valid("smallest normal", "2,2250738585072014e-308", DBL_MIN);

    invalid("Cyrillic exponent mark", "1\xD0\xB5"
                                      "5");
    invalid("Arabic-Indic digits", "\xD9\xA1\xD9\xA2");
    invalid("no-break space inside", "1\xC2\xA0"
                                     "000");
    invalid("no-break space before", "\xC2\xA0"
                                     "1");
    invalid("full-width digit", "\xEF\xBC\x91");
}

void NumberTextTest::reads() {
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QFETCH(double, value);

    const auto result = numbertext::read(text(input));
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QVERIFY2(same(*result, value), show(*result) + " instead of " + show(value));
}

// Midpoints between neighbouring doubles round to even; the digits beyond them decide otherwise.
void NumberTextTest::readsExactlyAtRoundingBoundaries() {
    const std::uint64_t twoTo53 = std::uint64_t{1} << 53;

    // Largest double plus half a unit: ties to 2^1024, which is infinity.
    std::string overflow = exactDecimal(2 * twoTo53 - 1, 970);
    QVERIFY(!numbertext::read(overflow));
    --overflow.back();
    QVERIFY(same(numbertext::read(overflow).value_or(0.0), kMax));

    // Half the smallest subnormal ties to zero.
    const std::string half = exactDecimal(1, -1075);
    QVERIFY(same(numbertext::read(half).value_or(-1.0), 0.0));
    QVERIFY(same(numbertext::read(half + "1").value_or(0.0), kTiny));

    // Between the largest subnormal and the smallest normal; 767 significant digits.
    const std::string top = exactDecimal(twoTo53 - 1, -1075);
    QVERIFY(same(numbertext::read(top).value_or(0.0), DBL_MIN));
    QVERIFY(same(numbertext::read(top.substr(0, top.size() - 1)).value_or(0.0), DBL_MIN - kTiny));
}

void NumberTextTest::readsMegabyteTextsInLinearTime() {
    const std::size_t million = 1'000'000;
    const std::string tieAboveOne = exactDecimal((std::uint64_t{1} << 53) + 1, -53);
    QCOMPARE(tieAboveOne, std::string("1,00000000000000011102230246251565404236316680908203125"));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(same(numbertext::read("1," + std::string(million, '1')).value_or(0.0), 1.1111111111111111111111));
    QVERIFY(same(numbertext::read("0," + std::string(million, '3')).value_or(0.0), 0.3333333333333333333333));
    QVERIFY(!numbertext::read(std::string(million, '7')));
    QVERIFY(same(numbertext::read(std::string(million, '0') + "1,5").value_or(0.0), 1.5));
    QVERIFY(same(numbertext::read("-0," + std::string(million, '0') + "1").value_or(-1.0), 0.0));
    QVERIFY(same(numbertext::read(std::string(million, ' ') + "2" + std::string(million, ' ')).value_or(0.0),
                 2.0));
    // A tie hidden a megabyte deep: the last digit decides.
    const double nextAfterOne = std::nextafter(1.0, 2.0);
    QVERIFY(same(numbertext::read(tieAboveOne + std::string(million, '0')).value_or(0.0), 1.0));
    QVERIFY(
        same(numbertext::read(tieAboveOne + std::string(million, '0') + "1").value_or(0.0), nextAfterOne));
    QVERIFY(
        same(numbertext::read(tieAboveOne + std::string(million, '0') + "1e0").value_or(0.0), nextAfterOne));
    QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed()) + " ms");
}

void NumberTextTest::ignoresTheLocale() {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "ru_RU.utf8"))
        QSKIP("no Russian locale on this machine");

    const bool readComma = same(numbertext::read("1234,5e1").value_or(0.0), 12345.0);
    const bool rejectsPoint = !numbertext::read("1.5");
    const std::string written = numbertext::write(1234567.891);
    const std::string scientific = numbertext::write(8.7857e7);
    std::setlocale(LC_ALL, saved.c_str());

    QVERIFY(readComma);
    QVERIFY(rejectsPoint);
    QCOMPARE(written, std::string("1234568,00"));
    QCOMPARE(scientific, std::string("8,7857E07"));
}

QTEST_APPLESS_MAIN(NumberTextTest)
#include "NumberTextTest.moc"
