#include "GuiTestSupport.h"

#include <QAccessible>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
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

} // namespace

// The window as assistive technology sees it through Qt's accessibility interfaces.
class AccessibilityTest : public QObject, WindowFixture {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // Every query of a box's or a list's text, at every offset, answers at once and gives a piece of
    // the text that holds the offset asked about.
    void textQueriesAnswerAtOnce_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::newRow("empty box") << "LengthEdit" << QString() << 1;
        QTest::newRow("zero") << "LengthEdit"
                              << "0" << 1;
        QTest::newRow("decimal comma") << "WeightEdit"
                                       << "38,88" << 1;
        QTest::newRow("exponent") << "LengthEdit"
                                  << "1e308" << 1;
        QTest::newRow("words and sentences") << "WeightEdit"
                                             << "  12,5 кг. Ещё три шт.!  Итог?" << 1;
        QTest::newRow("longest box text")
            << "WeightEdit" << QString("1,5e3 кг. ").repeated(3276) + "1234567" << 997;
        QTest::newRow("list") << "TypeCB" << QString() << 1;
    }
    void textQueriesAnswerAtOnce() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, step);
        QWidget* widget = window_->control(qPrintable(control));
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            box->setText(text);
        else
            text = qobject_cast<QComboBox*>(widget)->currentText();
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

    // A box's or a list's value is one run of attributes, whatever offset is asked, so that a screen
    // reader reads it to its last character.
    void attributesCoverTheWholeText_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "LengthEdit"
                              << "0";
        QTest::newRow("decimal comma") << "WeightEdit"
                                       << "38,88";
        QTest::newRow("exponent") << "LengthEdit"
                                  << "1e308";
        QTest::newRow("list") << "DiameterCB" << QString();
    }
    void attributesCoverTheWholeText() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QWidget* widget = window_->control(qPrintable(control));
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            box->setText(text);
        else
            text = qobject_cast<QComboBox*>(widget)->currentText();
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
