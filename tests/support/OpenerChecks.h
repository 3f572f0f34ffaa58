#pragma once

#include "GuiTestSupport.h"
#include "SupplierValues.h"

#include <QFile>
#include <QStringList>
#include <QUrl>

// The links against the desktop's opener, where a test runner has put a stub opener that writes what
// it is handed, a line each, into OPENER_LOG.

inline void clickAtCentre(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline QStringList openerCalls() {
    QFile log(qEnvironmentVariable("OPENER_LOG"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Rows of the two links and the texts that they hand to the opener.
inline void linkRows() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    const SupplierValues values = supplierValues();
    QTest::newRow("mail") << "Label24" << QStringLiteral("mailto:") + values.mail;
    QTest::newRow("web") << "Label25" << values.site;
}

// What the opener was handed, read as addresses. On Linux Qt hands a link on in its ASCII form, a
// web address's domain of other letters in punycode and the other letters percent-encoded as UTF-8
// (RFC 3987, RFC 6068), which browsers and mail programs read back: the same address as the text,
// if not the same letters. Windows' shell is handed the text itself.
inline QList<QUrl> openedAddresses() {
    QList<QUrl> addresses;
    for (const QString& call : openerCalls())
        addresses << QUrl(call, QUrl::StrictMode);
    return addresses;
}

// A click on the row's link hands the opener the row's text, as an address, and nothing else.
inline void checkLinkReachesTheOpener(const CalculatorWindow& window) {
    QFETCH(QString, link);
    QFETCH(QString, text);
    const QUrl address(text, QUrl::StrictMode);
    QVERIFY2(address.isValid(), qPrintable(text));
    clickAtCentre(window.control(qPrintable(link)));
    QTRY_COMPARE(openedAddresses(), QList<QUrl>{address});
}
