#include "tests/support/GuiTestSupport.h"

#include "calculator/NumberText.h"
#include "catalogue/TSList.h"
#include "framework/window/WindowGeometry.h"

#include <QClipboard>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace {

// A failure names the seed and the action; MONKEY_SEED=<seed> replays the same run.
constexpr std::uint64_t kDefaultSeed = 101;
// MONKEY_ACTIONS overrides it. The coverage checks at the end of the run apply only when both the
// seed and this count have their default values.
constexpr int kDefaultActions = 5000;
// Very long texts cost a relayout per key, so only a few of them are pasted.
constexpr int kLongTexts = 6;
// What a box holds at most; a longer paste is cut there.
constexpr qsizetype kBoxLimit = 32767;

// The offscreen platform warns on every popup that it cannot raise or grab; thousands of those
// would bury the test's own output.
QtMessageHandler defaultHandler = nullptr;
// Drops only warnings that begin with this one phrase. Everything else goes on to the handler that
// was installed before, so other messages still reach the test's log.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const QByteArray text = qgetenv(name);
    bool ok = false;
    // Base 0 lets the prefix choose the number system: "101" and "0x65" give the same seed. A
    // variable that is unset or does not parse falls back to the default without an error.
    const qulonglong value = text.toULongLong(&ok, 0);
    return ok ? value : fallback;
}

// Keeps failure messages readable when a box holds tens of thousands of characters: above 60, only
// the first 40 and the total length are shown.
QString elided(const QString& text) {
    if (text.size() <= 60)
        return '"' + text + '"';
    return '"' + text.left(40) + QStringLiteral("…\" (%1 characters)").arg(text.size());
}

std::vector<QString> namesOf(const TSList& list) {
    std::vector<QString> names;
    // Built from pointer and length, so the name does not need a closing zero byte.
    for (const TSListItem& item : list.Items)
        names.push_back(QString::fromUtf8(item.Name.data(), static_cast<qsizetype>(item.Name.size())));
    return names;
}

bool sameItems(const QComboBox* list, const TSList& entries) {
    const std::vector<QString> names = namesOf(entries);
    // Comparing the counts first keeps the index in range below. Order matters as well: the same
    // names in another order do not match.
    if (static_cast<std::size_t>(list->count()) != names.size())
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != names[static_cast<std::size_t>(i)])
            return false;
    return true;
}

// What the core makes of a box's text: a point counts as the comma, anything unreadable as zero.
double valueOf(const QString& text) {
    std::string utf8 = text.toStdString();
    std::replace(utf8.begin(), utf8.end(), '.', ',');
    return numbertext::read(utf8).value_or(0.0);
}

// The conversion as the window must run it, restated after the core's rule with the core's own
// number reading: it checks that the window wires its boxes, list and handlers to the rule, not the
// rule itself, which the core's tests check against their own tables.
struct Outcome {
    bool overflow = false;
    double metres = 0.0;
    double kilograms = 0.0;
};

// A length other than zero wins. At 1.58 kg/m, length 0 and mass 19.75 give 12.5 m, while length 2
// and mass 5 give 3.16 kg and the 5 is ignored. Two zeros take the second branch and stay zero.
Outcome expectedOutcome(const QString& lengthText, const QString& weightText, double massPerMetre) {
    Outcome out{false, valueOf(lengthText), valueOf(weightText)};
    if (out.kilograms != 0.0 && out.metres == 0.0) {
        out.metres = out.kilograms / massPerMetre;
        // Overflow shows as infinity in either direction: 1e308 / 0.462 and 1.2e308 * 1.58 both
        // pass the largest double, about 1.8e308.
        out.overflow = std::isinf(out.metres);
    } else {
        out.kilograms = out.metres * massPerMetre;
        out.overflow = std::isinf(out.kilograms);
    }
    return out;
}

// The program's own number form, checked without its writer: empty when the text is of that form.
QString formFault(const QString& text) {
    static const QRegularExpression fixed(QStringLiteral("^-?(0|[1-9]\\d*),\\d\\d$"));
    // One non-zero digit before the comma, and an exponent of at least two digits with no sign.
    // Small values are therefore accepted only in the fixed form.
    static const QRegularExpression scientific(QStringLiteral("^-?([1-9])(,(\\d+))?E(\\d\\d+)$"));
    QString digits;
    if (const auto m = fixed.match(text); m.hasMatch()) {
        if (text == QLatin1String("-0,00"))
            return QStringLiteral("negative zero");
        // Group 1 holds the integer digits without the minus sign, so the sign does not count
        // towards the seven.
        if (m.capturedLength(1) > 7)
            return QStringLiteral("more than seven integer digits");
        // Takes out the comma and keeps both decimals: "19,75" becomes "1975".
        digits = text.sliced(0, text.size() - 3) + text.right(2);
    } else if (const auto s = scientific.match(text); s.hasMatch()) {
        // The scientific form is for numbers that need more than seven integer digits or lie close
        // to that, so "1E06" is refused and "1E07" accepted.
        if (s.captured(4).toInt() < 7)
            return QStringLiteral("scientific form below E07");
        digits = s.captured(1) + s.captured(3);
    } else {
        return QStringLiteral("not a number text of the program");
    }
    digits.remove(u'-');
    // Zeros at either end are not significant: "1200,00" becomes "120000" and then "12", and
    // "0,05" becomes "005" and then "5". For "0,00" nothing is left, which passes.
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.size() > 7)
        return QStringLiteral("more than seven significant digits");
    return {};
}

// The written text stands for the value to within its last kept digit; read back without the core,
// and wider than a double, as a text next to the largest double may read past it.
bool closeTo(const QString& text, double value) {
    QByteArray c = text.toLatin1();
    c.replace(',', '.');
    long double shown = 0;
    // from_chars() ignores the locale and expects a point, hence the replacement above. It would
    // stop quietly at a stray character, but the callers check the text with formFault()
    // beforehand.
    if (std::from_chars(c.constBegin(), c.constEnd(), shown).ec != std::errc())
        return false;
    const long double exact = value;
    // Half a hundredth covers the fixed form's two decimals, and 5e-7 of the value is half a unit
    // in the seventh digit. The two limits meet at 10,000; above that the relative one is the
    // larger. The last factor leaves a little room for values exactly on the limit.
    const long double tolerance = std::max(0.005L, std::fabs(exact) * 5e-7L) * (1 + 1e-9L);
    return std::fabs(shown - exact) <= tolerance;
}

} // namespace

// Fails the run with the replay details of the action at hand.
#define MONKEY_CHECK(condition, detail)                                                                      \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            QTest::qFail(                                                                                    \
                qPrintable(QStringLiteral(#condition " — ") + QString(detail) + "\n  at " + where()),        \
                __FILE__, __LINE__);                                                                         \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)

// Thousands of random user actions on the real window; after each one the cascade and the boxes
// must be in a state the program can be in.
class MonkeyTest : public QObject, WindowFixture {
    Q_OBJECT

    std::mt19937_64 random_;
    std::uint64_t seed_ = kDefaultSeed;
    int action_ = 0;
    // Counts down as long texts are pasted; the default run must end with it at zero.
    int longTextsLeft_ = kLongTexts;
    int conversions_ = 0;
    // Counts overflows of both directions. quotientOverflows_ is the part that came from dividing
    // mass by mass per metre.
    int overflows_ = 0;
    int quotientOverflows_ = 0;
    // Counts only conversions from mass to length that succeeded; those that overflow leave
    // convert() before this is raised.
    int weightDirection_ = 0;
    // Each action fills this in before it touches the window, so a failure halfway through already
    // names the right action.
    QString doing_;
    // The latest finished actions, newest first and at most four. The current one is only in
    // doing_.
    std::deque<QString> history_;

    TMainForm* form() const { return window_->form; }
    // Level 0 is the type, 1 the diameter and 2 the thickness; Selection::indices uses the same
    // order.
    QComboBox* list(int level) const {
        static const char* const names[] = {"TypeCB", "DiameterCB", "ThicknessCB"};
        return window_->list(names[level]);
    }
    QLineEdit* length() const { return window_->box("LengthEdit"); }
    QLineEdit* weight() const { return window_->box("WeightEdit"); }

    // Yields 0 to n - 1, so n has to be positive.
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    // Draws from the same generator as below(). Adding, dropping or reordering a single draw
    // anywhere therefore changes every later action of a given seed.
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
    template <typename T, std::size_t N> const T& oneOf(const T (&items)[N]) { return items[below(int(N))]; }

    QString where() const {
        // Both places marked %1 are filled by the seed. The action's description goes in last, so
        // a percent sign inside it is not taken for another placeholder.
        QString text = QStringLiteral("seed %1 (replay: MONKEY_SEED=%1), action #%2: %3")
                           .arg(seed_)
                           .arg(action_)
                           .arg(doing_);
        for (const QString& earlier : history_)
            text += QStringLiteral("\n    after ") + earlier;
        return text;
    }

    // What an action may change, taken before and after it so that the two can be compared.
    struct Selection {
        int indices[3];
        QString length, weight;
        double massPerMetre;
    };

    Selection snapshot() const {
        return {{list(0)->currentIndex(), list(1)->currentIndex(), list(2)->currentIndex()},
                length()->text(),
                weight()->text(),
                form()->massPerMetre()};
    }

    // The lists show the catalogue under the selection above them, and the mass is the wall's.
    void checkCascade() {
        // An open list here would mean that the last action did not finish its pick, and the next
        // clicks would land in the popup.
        MONKEY_CHECK(QApplication::activePopupWidget() == nullptr, QStringLiteral("a list is left open"));
        const TSList* catalogue = form()->catalogue();
        MONKEY_CHECK(catalogue != nullptr, QString());
        const int t = list(0)->currentIndex(), d = list(1)->currentIndex(), w = list(2)->currentIndex();
        const QString indices = QStringLiteral("indices %1/%2/%3").arg(t).arg(d).arg(w);
        // Index -1, which Qt uses for no selection, is ruled out before the indices are cast to
        // unsigned and used on the catalogue.
        MONKEY_CHECK(t >= 0 && d >= 0 && w >= 0, indices);
        MONKEY_CHECK(sameItems(list(0), *catalogue), indices);
        MONKEY_CHECK(static_cast<std::size_t>(t) < catalogue->Items.size(), indices);
        // Follows the selection down the catalogue: the type's sublist holds the diameters, and
        // the diameter's sublist the walls. Each index is checked against its list before it is
        // used, as the vectors do not check it themselves.
        const TSList& diameters = *catalogue->Items[static_cast<std::size_t>(t)].SubList;
        MONKEY_CHECK(sameItems(list(1), diameters), indices);
        MONKEY_CHECK(static_cast<std::size_t>(d) < diameters.Items.size(), indices);
        const TSList& walls = *diameters.Items[static_cast<std::size_t>(d)].SubList;
        MONKEY_CHECK(sameItems(list(2), walls), indices);
        MONKEY_CHECK(static_cast<std::size_t>(w) < walls.Items.size(), indices);
        // Compared exactly, without tolerance: the window has to hold the catalogue's own value
        // and not one computed or rounded on the way.
        MONKEY_CHECK(form()->massPerMetre() == walls.Items[static_cast<std::size_t>(w)].Value,
                     indices + QStringLiteral(", mass %1").arg(form()->massPerMetre()));
    }

    // After a user's pick at one level: that index, the first item below, and both boxes reset.
    void checkPicked(const Selection& before, int level, int index) {
        const Selection after = snapshot();
        for (int k = 0; k < 3; ++k) {
            // Levels above the pick stay, the picked level has the new index, and those below
            // return to 0. From 0/5/2, picking index 7 at level 1 must give 0/7/0.
            const int expected = k < level ? before.indices[k] : k == level ? index : 0;
            MONKEY_CHECK(
                after.indices[k] == expected,
                QStringLiteral("list %1 at %2, expected %3").arg(k).arg(after.indices[k]).arg(expected));
        }
        MONKEY_CHECK(after.length == "0" && after.weight == "0",
                     elided(after.length) + " / " + elided(after.weight));
    }

    void checkUnchanged(const Selection& before) {
        const Selection after = snapshot();
        for (int k = 0; k < 3; ++k)
            MONKEY_CHECK(after.indices[k] == before.indices[k], QStringLiteral("list %1").arg(k));
        MONKEY_CHECK(after.length == before.length, elided(after.length) + " was " + elided(before.length));
        MONKEY_CHECK(after.weight == before.weight, elided(after.weight) + " was " + elided(before.weight));
        MONKEY_CHECK(after.massPerMetre == before.massPerMetre, QString());
    }

    void checkNoReport() {
        // The macro evaluates its detail text only when the condition fails. front() is therefore
        // reached only when there is a report to show, here and in convert().
        MONKEY_CHECK(dialogs_->reports.empty(), "unexpected report " + dialogs_->reports.front().text);
    }

    // One conversion, by whatever the trigger does; its outcome is worked out from the texts first.
    void convert(const std::function<void()>& trigger) {
        const Selection before = snapshot();
        // Has to be worked out before the trigger runs, since the conversion overwrites the very
        // texts it read.
        const Outcome expected = expectedOutcome(before.length, before.weight, before.massPerMetre);
        trigger();
        ++conversions_;
        const Selection after = snapshot();
        for (int k = 0; k < 3; ++k)
            MONKEY_CHECK(after.indices[k] == before.indices[k], QStringLiteral("list %1").arg(k));
        MONKEY_CHECK(after.massPerMetre == before.massPerMetre, QString());
        const QString inputs = QStringLiteral("length %1, mass %2, %3 kg/m")
                                   .arg(elided(before.length), elided(before.weight))
                                   .arg(before.massPerMetre);
        if (expected.overflow) {
            ++overflows_;
            // The product of a zero length cannot overflow, so an overflow with zero length must
            // come from the quotient. The comparison adds 1 or 0.
            quotientOverflows_ += valueOf(before.length) == 0.0;
            MONKEY_CHECK(dialogs_->reports.size() == 1, inputs);
            // Copied before the list is cleared. Clearing it matters too: a report left behind
            // would fail checkNoReport() after this action.
            const DialogWatch::Report report = dialogs_->reports.front();
            dialogs_->reports.clear();
            MONKEY_CHECK(report.text == "Floating point overflow.", report.text + ", " + inputs);
            MONKEY_CHECK(report.caption == kProgramTitle, report.caption);
            // After an overflow both boxes keep the user's texts exactly as they were, not
            // rewritten in the program's form.
            MONKEY_CHECK(after.length == before.length && after.weight == before.weight, inputs);
            return;
        }
        MONKEY_CHECK(dialogs_->reports.empty(), dialogs_->reports.front().text + ", " + inputs);
        if (valueOf(before.length) == 0.0 && valueOf(before.weight) != 0.0)
            ++weightDirection_;
        const QString got =
            " gives " + elided(after.length) + " / " + elided(after.weight) + " from " + inputs;
        // The result is judged in three ways: by its form, by equality with the core's writer, and
        // by its value. The first and last do not use the writer, so they would notice if the
        // writer itself were wrong.
        MONKEY_CHECK(formFault(after.length).isEmpty(), formFault(after.length) + got);
        MONKEY_CHECK(formFault(after.weight).isEmpty(), formFault(after.weight) + got);
        MONKEY_CHECK(after.length == QString::fromStdString(numbertext::write(expected.metres)), got);
        MONKEY_CHECK(after.weight == QString::fromStdString(numbertext::write(expected.kilograms)), got);
        MONKEY_CHECK(closeTo(after.length, expected.metres), got);
        MONKEY_CHECK(closeTo(after.weight, expected.kilograms), got);
    }

    // Number texts of every shape the reader takes, with either separator, some of them huge.
    QString numberText() {
        QString text;
        if (chance(0.1))
            text += QString(below(3) + 1, u' ');
        if (chance(0.3))
            text += chance(0.5) ? u'-' : u'+';
        // Without leading zeros the first digit is drawn from 1 to 9, the others from 0 to 9.
        auto digits = [this](int count, bool leadingZeros) {
            QString out;
            for (int i = 0; i < count; ++i)
                out += QChar(u'0' + ((i == 0 && !leadingZeros) ? 1 + below(9) : below(10)));
            return out;
        };
        // Shapes 0 and 4 are whole numbers, 1 is like "12,34", 2 like ",34" and 3 like "12,".
        const int shape = below(5);
        const QChar separator = chance(0.5) ? u',' : u'.';
        if (shape != 2)
            text += digits(1 + below(chance(0.8) ? 4 : 20), chance(0.2));
        if (shape >= 1 && shape <= 3)
            text += separator;
        // Shape 1 gets 0 to 7 decimals and may end in a bare separator. Shape 2 gets 1 to 8,
        // because with none the text would have no digit before its exponent.
        if (shape == 1 || shape == 2)
            text += digits(below(8) + (shape == 2), true);
        if (chance(0.3)) {
            text += chance(0.5) ? u'E' : u'e';
            if (chance(0.4))
                text += chance(0.5) ? u'-' : u'+';
            // Gathered around 308, the decimal exponent of the largest double, with small ones and
            // some far out of range. A minus sign drawn above turns the same values into very
            // small numbers.
            const int exponents[] = {0, 1, 3, 7, 12, 100, 290, 300, 305, 306, 307, 308, 309, 320, 400, 9999};
            QString exponent = QString::number(chance(0.7) ? oneOf(exponents) : below(400));
            if (chance(0.1))
                exponent.prepend(QString(below(3) + 1, u'0'));
            text += exponent;
        }
        if (chance(0.1))
            text += QString(below(2) + 1, u' ');
        return text;
    }

    // Near misses, control characters and characters from outside ASCII. (The releases' clang-format
    // versions give the emoji widths of their own.)
    QString otherText() {
        // clang-format off
        static const QString odd[] = {"",          "0",        "-0",
                                      "0,00",      ",",        ".",
                                      "1.2.3",     "1,2.3",    "1 000",
                                      "--1",       "+-1",      "1e",
                                      "e5",        "1e5.5",    "0x1A",
                                      "inf",       "nan",      "1E+",
                                      "\t1",       "1\n",      "1\r2",
                                      "\x01\x02",  "\x7f",     "\x1b",
                                      "12\b3",     "1\x16",    QString(QChar(0)) + "5",
                                      "1е5",       "١٢٣",      "１２",
                                      "\u00A012",  "12\u00A0", "😀",
                                      "1😀",        "Длина",    "٣,٥",
                                      "1,5\u200B", "½",        "²",
                                      "1٫5",       "-\u22121", "\u22121"};
        // clang-format on
        QString text = odd[below(int(std::size(odd)))];
        // An odd text can also stand after a number, before one, or between two, so stray
        // characters turn up in the middle of otherwise readable input.
        if (chance(0.3))
            text = numberText() + text;
        if (chance(0.2))
            text += numberText();
        return text;
    }

    QString longText() {
        // Between 20,000 and 59,999 characters, so some of these texts fit into a box and others
        // are cut at 32,767. In the form with leading zeros, the cut can remove the digits that
        // carry the value.
        const int size = 20000 + below(40000);
        switch (below(4)) {
        case 0:
            return "1" + QString(size, u'0'); // far too large: reads as nothing
        case 1:
            return "0," + QString(size, u'0') + "1"; // far too small: reads as zero
        case 2:
            return QString(size, u'0') + "12,5";
        default: {
            QString text;
            while (text.size() < size)
                text += otherText() + numberText();
            return text;
        }
        }
    }

    // Values next to the largest double, so that products and quotients overflow now and then.
    QString nearTheLimit() {
        static const char* const separators[] = {"", ",", ".", ",5", ".25", "5"};
        // Exponents run from 304 to 308, giving texts such as "7,5e306". Some lie beyond the
        // largest double already: 9e308 does, while 1e308 is still below it.
        return QStringLiteral("%1%2e%3").arg(1 + below(9)).arg(oneOf(separators)).arg(304 + below(5));
    }

    QString someText() {
        // Out of 20 draws, 3 go near the limit, 9 to number texts and 6 to odd ones. The last 2
        // give "0" or nothing, since a box that reads as zero is what lets the mass direction be
        // taken.
        const int kind = below(20);
        if (kind < 3)
            return nearTheLimit();
        if (kind < 12)
            return numberText();
        if (kind < 18)
            return otherText();
        return chance(0.5) ? QStringLiteral("0") : QString();
    }

    // Before typing: replace the text as after Tab, append after End, or insert where a click puts the
    // cursor.
    void enterBox(QLineEdit* box) {
        switch (below(3)) {
        case 0:
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            break;
        case 1:
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(box, Qt::Key_End);
            break;
        default:
            // The x position runs from 2 to width - 3, so the click stays inside the box and clear
            // of its edges.
            QTest::mouseClick(box, Qt::LeftButton, {},
                              QPoint(2 + below(box->width() - 4), box->height() / 2));
            break;
        }
    }

    // A key can mean Enter through its code or through a carriage return as its text; both have to
    // go through convert().
    static bool convertsOnKey(Qt::Key key, const QString& text) {
        return key == Qt::Key_Return || key == Qt::Key_Enter || text.startsWith(u'\r');
    }

    // Key by key, as a keyboard sends them; a key that means Enter converts there and then.
    void type(QLineEdit* box, const QString& text) {
        // Split by code points and not by UTF-16 units, so that an emoji arrives as one key press
        // instead of two halves.
        for (const char32_t code : text.toUcs4()) {
            Qt::Key key = Qt::Key_unknown;
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
            const QString keyText = code == 0 ? QString() : QString::fromUcs4(&code, 1);
            static constexpr std::pair<char32_t, Qt::Key> kControlKeys[] = {
                {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0d, Qt::Key_Return},
                {0x1b, Qt::Key_Escape},    {0x7f, Qt::Key_Delete},
            };
            const auto control = std::find_if(std::begin(kControlKeys), std::end(kControlKeys),
                                              [code](const auto& entry) { return entry.first == code; });
            if (control != std::end(kControlKeys)) {
                key = control->second;
            } else if (code >= 0x20 && code < 0x7f) {
                key = QTest::asciiToKey(static_cast<char>(code));
            } else if (code >= 0x01 && code <= 0x1a) {
                // What X11 sends for Ctrl and a letter: the letter's key with the control character.
                key = static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(code) - 1);
                // Character 0x16 is 22, which gives Key_A + 21, so it arrives as Ctrl+V. Such a
                // text can therefore paste whatever an earlier action left on the clipboard.
                modifiers = Qt::ControlModifier;
            } else if (code >= 0x80) {
                key = static_cast<Qt::Key>(QChar::toUpper(code));
            }
            const auto press = [&] { QTest::sendKeyEvent(QTest::Click, box, key, keyText, modifiers); };
            if (convertsOnKey(key, keyText)) {
                convert(press);
                // A failed check inside convert() returns only from convert(). Without this test
                // the rest of the text would still be typed into a window already found faulty.
                if (QTest::currentTestFailed())
                    return;
            } else {
                press();
            }
        }
    }

    void pickByMouseAt(int level) {
        QComboBox* box = list(level);
        const Selection before = snapshot();
        const QString text = box->itemText(below(box->count()));
        doing_ = QStringLiteral("mouse pick of %1 in list %2").arg(elided(text)).arg(level);
        // The text comes from the list itself, so a match always exists. The match must be exact,
        // or "3" could be found in "3.5".
        const int index = box->findText(text, Qt::MatchExactly);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QAbstractItemView* view = box->view();
        MONKEY_CHECK(QTest::qWaitForWindowExposed(view->window()), QStringLiteral("the list did not open"));
        const QModelIndex item = view->model()->index(index, 0);
        // The list's scroll arrows come and go with its position and change its height, so scrolling
        // the item into sight may take a second go once the list has settled.
        QPoint spot;
        for (int attempt = 0; attempt < 3; ++attempt) {
            view->scrollTo(item, QAbstractItemView::PositionAtCenter);
            QCoreApplication::processEvents();
            spot = view->visualRect(item).center();
            // Stops once the whole row is in sight. The check after the loop asks only for the
            // row's middle, which is the point that gets clicked.
            if (view->viewport()->rect().contains(view->visualRect(item)))
                break;
        }
        MONKEY_CHECK(view->viewport()->rect().contains(spot),
                     QStringLiteral("item %1 at %2 of %3, viewport %4 high, scrolled %5 of %6")
                         .arg(index)
                         .arg(view->visualRect(item).y())
                         .arg(box->count())
                         .arg(view->viewport()->height())
                         .arg(view->verticalScrollBar()->value())
                         .arg(view->verticalScrollBar()->maximum()));
        // The hand moves along the item to its middle: Qt takes a release close to the press that
        // opened the list as the end of that press, not as a pick.
        QTest::mouseMove(view->viewport(), spot + QPoint(12, 0));
        QTest::mouseMove(view->viewport(), spot);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, spot);
        MONKEY_CHECK(QTest::qWaitFor([view] { return !view->window()->isVisible(); }, 1000),
                     QStringLiteral("the list stays open"));
        // Also holds when the drawn entry was already selected: picking it again must still reset
        // the boxes and the lists below.
        checkPicked(before, level, index);
    }

    // Opened with F4, moved in the open list with Down, picked with Enter.
    void pickInOpenListByKeyboard(int level) {
        QComboBox* box = list(level);
        const Selection before = snapshot();
        // Zero steps is a valid draw: Enter then picks the current entry again, which counts as a
        // pick. Steps beyond the last row stay on it, hence the std::min() at the end.
        const int steps = below(5);
        doing_ = QStringLiteral("F4, %1 × Down, Enter in list %2").arg(steps).arg(level);
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_F4);
        QAbstractItemView* view = box->view();
        MONKEY_CHECK(QTest::qWaitForWindowExposed(view->window()), QString());
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        MONKEY_CHECK(QTest::qWaitFor([view] { return !view->window()->isVisible(); }), QString());
        checkPicked(before, level, std::min(before.indices[level] + steps, box->count() - 1));
    }

    void stepClosedList(int level) {
        static const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_Up, "Up"},   {Qt::Key_Down, "Down"},     {Qt::Key_Home, "Home"},
            {Qt::Key_End, "End"}, {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
        };
        const auto& [key, name] = oneOf(keys);
        QComboBox* box = list(level);
        const Selection before = snapshot();
        const int from = before.indices[level], last = box->count() - 1;
        doing_ = QStringLiteral("%1 on closed list %2 at %3").arg(name).arg(level).arg(from);
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, key);
        const int to = box->currentIndex();
        switch (key) {
        case Qt::Key_Up:
            MONKEY_CHECK(to == std::max(from - 1, 0), QString::number(to));
            break;
        case Qt::Key_Down:
            MONKEY_CHECK(to == std::min(from + 1, last), QString::number(to));
            break;
        case Qt::Key_Home:
            MONKEY_CHECK(to == 0, QString::number(to));
            break;
        case Qt::Key_End:
            MONKEY_CHECK(to == last, QString::number(to));
            break;
        // How far a page goes is Qt's affair, so for the page keys only the direction is checked.
        case Qt::Key_PageUp:
            MONKEY_CHECK(to <= from, QString::number(to));
            break;
        default:
            MONKEY_CHECK(to >= from, QString::number(to));
            break;
        }
        // A key that cannot move the selection, such as Up on the first entry, is not a pick and
        // must leave the boxes alone. This differs from choosing the same entry in an open list,
        // which resets them.
        if (to == from)
            checkUnchanged(before);
        else
            checkPicked(before, level, to);
    }

    void typeText(QLineEdit* box) {
        const QString text = someText();
        doing_ = QStringLiteral("typing %1 into %2").arg(elided(text), box->objectName());
        enterBox(box);
        type(box, text);
    }

    void pasteText(QLineEdit* box) {
        // Once the long texts are used up, the && skips the draw as well, so the generator's
        // sequence depends on this counter too.
        const bool long_ = longTextsLeft_ > 0 && chance(0.02);
        const QString text = long_ ? longText() : someText();
        longTextsLeft_ -= long_;
        doing_ = QStringLiteral("pasting %1 into %2").arg(elided(text), box->objectName());
        QGuiApplication::clipboard()->setText(text);
        enterBox(box);
        // The paste lands where the cursor or the selection is; the check keeps the run honest.
        const bool selected = box->hasSelectedText();
        const int from = selected ? box->selectionStart() : box->cursorPosition();
        const int replaced = selected ? box->selectionLength() : 0;
        // The selection's characters make way, so they do not count. A selected "0" leaves room
        // for all 32,767; with "12" in the box and nothing selected, 32,765 are left.
        const qsizetype room = kBoxLimit - (box->text().size() - replaced);
        // The box takes what is pasted up to its first line break.
        const QString line = text.left(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
        // With nothing selected, replaced is 0 and this is a plain insertion. A text without a
        // line break gives indexOf() -1, and left(-1) returns the whole text.
        const QString expected = box->text().replace(from, replaced, line.left(room));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        MONKEY_CHECK(box->text() == expected, elided(box->text()));
    }

    void pressEnter(QLineEdit* box) {
        // Return and the keypad's Enter are different key codes in Qt, and both have to convert.
        const bool keypad = chance(0.5);
        doing_ = QStringLiteral("%1 in %2").arg(keypad ? "keypad Enter" : "Return", box->objectName());
        box->setFocus(Qt::OtherFocusReason);
        convert([&] {
            if (keypad)
                QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
    }

    void clickButton() {
        doing_ = QStringLiteral("click on the button");
        QWidget* button = window_->control("CalcBtn");
        convert([&] { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); });
    }

    // The outer height as the window counts it; the frame neither moves nor changes its width.
    void clickToggle() {
        doing_ = QStringLiteral("click on the toggle");
        const Selection before = snapshot();
        const QRect outer = form()->frameGeometry();
        // The toggle switches between two outer heights, and the present one tells which comes
        // next: 660 is above 600 and goes to 305, and 305 goes back to 660.
        const int expected = outerHeight(*form()) <= 600 ? 660 : 305;
        QWidget* toggle = window_->control("RollImage");
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        // Windows resizes the window itself, a moment after the click.
        (void)QTest::qWaitFor([&] { return outerHeight(*form()) == expected; }, 5000);
        // The result of the wait is dropped on purpose: if the height never arrives, the check
        // below fails with the geometry that was measured.
        const QRect now = form()->frameGeometry();
        MONKEY_CHECK(now.topLeft() == outer.topLeft() && now.width() == outer.width() &&
                         outerHeight(*form()) == expected,
                     QStringLiteral("%1 × %2 at %3, %4, outer height %5")
                         .arg(now.width())
                         .arg(now.height())
                         .arg(now.x())
                         .arg(now.y())
                         .arg(outerHeight(*form())));
        checkUnchanged(before);
    }

    void act() {
        // Drawn for every action, even for those that use no box, before the roll that chooses the
        // action.
        QLineEdit* box = chance(0.5) ? length() : weight();
        // Out of 100: 16 mouse picks, 6 picks in a list opened by F4, 14 keys on a closed list, 24
        // typed texts, 10 pastes, 15 Enter keys, 10 button clicks and 5 toggles.
        const int roll = below(100);
        if (roll < 16)
            pickByMouseAt(below(3));
        else if (roll < 22)
            pickInOpenListByKeyboard(below(3));
        else if (roll < 36)
            stepClosedList(below(3));
        else if (roll < 60)
            typeText(box);
        else if (roll < 70)
            pasteText(box);
        else if (roll < 85)
            pressEnter(box);
        else if (roll < 95)
            clickButton();
        else
            clickToggle();
    }

private slots:
    // Runs once, before the first window is opened. The handler it replaces is kept, as
    // quietOffscreen() passes messages on to it.
    void initTestCase() { defaultHandler = qInstallMessageHandler(quietOffscreen); }

    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void randomUserActionsKeepTheWindowConsistent() {
        seed_ = fromEnvironment("MONKEY_SEED", kDefaultSeed);
        const auto actions = static_cast<int>(fromEnvironment("MONKEY_ACTIONS", kDefaultActions));
        random_.seed(seed_);
        doing_ = QStringLiteral("start");
        checkCascade();
        // The counter is a member so that where() can name the action. Every check returns from
        // its own function only, so the loop has to ask QtTest whether one has failed.
        for (action_ = 0; action_ < actions && !QTest::currentTestFailed(); ++action_) {
            act();
            if (QTest::currentTestFailed())
                break;
            checkNoReport();
            checkCascade();
            // Added only after all checks have passed, so a failure message does not list the
            // current action among the earlier ones.
            history_.push_front(doing_);
            if (history_.size() > 4)
                history_.pop_back();
        }
        if (QTest::currentTestFailed())
            return;
        qInfo("seed %llu: %d actions, %d conversions (%d mass to length), %d overflows (%d quotients), "
              "%d long texts",
              static_cast<unsigned long long>(seed_), actions, conversions_, weightDirection_, overflows_,
              quotientOverflows_, kLongTexts - longTextsLeft_);
        // The fixed run must reach every path; a changed generator that stops reaching one proves
        // little about it.
        if (seed_ == kDefaultSeed && actions == kDefaultActions) {
            // With 5000 actions this asks for more than 1000 conversions.
            QVERIFY(conversions_ > actions / 5);
            QVERIFY(weightDirection_ > 10);
            // Strictly more overflows than quotient overflows means that at least one product
            // overflowed; the next line asks the same of the quotients.
            QVERIFY(overflows_ > quotientOverflows_);
            QVERIFY(quotientOverflows_ > 0);
            QCOMPARE(longTextsLeft_, 0);
        }
    }
};

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
