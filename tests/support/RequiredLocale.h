#pragma once

#include <QByteArray>
#include <QTest>

#include <clocale>

// A test run that is meant to happen in a given locale (REQUIRED_LOCALE) takes it from the
// environment, as a program does, and fails when the machine cannot give it, rather than passing
// quietly in the C locale.
inline void adoptRequiredLocale() {
    const char* active = std::setlocale(LC_ALL, "");
    const QByteArray required = qgetenv("REQUIRED_LOCALE");
    if (!required.isEmpty())
        QCOMPARE(QByteArray(active ? active : "none"), required);
}
