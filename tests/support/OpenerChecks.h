#pragma once

#include "GuiTestSupport.h"
#include "main/SupplierContacts.h"

#include <QFile>
#include <QStringList>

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
    QTest::newRow("mail") << "Label24" << QString("mailto:") + supplier::SupplierMail;
    QTest::newRow("web") << "Label25" << QString(supplier::SupplierSite);
}

// A click on the row's link hands the opener the row's text, and nothing else.
inline void checkLinkReachesTheOpener(const CalculatorWindow& window) {
    QFETCH(QString, link);
    QFETCH(QString, text);
    clickAtCentre(window.control(qPrintable(link)));
    QTRY_COMPARE(openerCalls(), QStringList{text});
}
