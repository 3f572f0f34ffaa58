#pragma once

#include "TryMacros.h"
#include <QAbstractButton>
#include <QMessageBox>

#include <vector>

// Every message box that opens is recorded and closed at once, so that a test never hangs on a
// modal dialog; a test that expects none fails on any.
class DialogWatch final : public QObject {
public:
    struct Report {
        QString text;
        QString caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    DialogWatch() { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }

    std::vector<Report> reports;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                reports.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons()});
                QMetaObject::invokeMethod(
                    box,
                    [box] {
                        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// Fails the running test on every message box that it did not take out of the watch itself.
inline void failOnUnexpectedReports(const DialogWatch& dialogs) {
    for (const auto& report : dialogs.reports)
        QFAIL(qPrintable("unexpected message box: " + report.text));
}
