#pragma once
// Qt Test's QTRY_* macros, where the Qt in use narrows their timeout in our code.

#include <QTest>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && QT_VERSION < QT_VERSION_CHECK(6, 10, 0) && defined(__GNUC__)
// Qt 6.8 and 6.9 convert the timeout's count to int inside QTRY_IMPL, which expands here, so
// -Wconversion would report Qt's own lines as ours. Only that waiting loop is let through: each
// macro checks its expression once more after it, where its conversions are still reported.
// 6.8.2 needs it, 6.4.2 (int throughout) and 6.10.2 (std::chrono) not; no Qt report is known. Goes
// once no build has Qt 6.8 (Debian 13's and the Windows one do).
#define PIPECALC_QTRY_WAIT(expr, timeout)                                                                    \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"")                        \
        QTRY_IMPL(expr, timeout) _Pragma("GCC diagnostic pop")

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                              \
    do {                                                                                                     \
        PIPECALC_QTRY_WAIT(expr, timeout)                                                                    \
        QVERIFY(expr);                                                                                       \
    } while (false)

#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, timeout)                                          \
    do {                                                                                                     \
        PIPECALC_QTRY_WAIT(expr, timeout)                                                                    \
        QVERIFY2(expr, messageExpression);                                                                   \
    } while (false)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                                   \
    do {                                                                                                     \
        PIPECALC_QTRY_WAIT(((expr) == (expected)), timeout)                                                  \
        QCOMPARE(expr, expected);                                                                            \
    } while (false)
#endif
