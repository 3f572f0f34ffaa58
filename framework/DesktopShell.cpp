#include "DesktopShell.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

void shellOpen(const QWidget& owner, const std::string& text) {
#ifdef Q_OS_WIN
    // The shell's single-byte entry takes its text in the system's ANSI code page, which is what
    // Qt's local 8-bit encoding is on Windows; the program's own texts are UTF-8.
    const QByteArray ansi = QString::fromStdString(text).toLocal8Bit();
    ShellExecuteA(reinterpret_cast<HWND>(owner.winId()), nullptr, ansi.constData(), nullptr, nullptr,
                  SW_SHOWNORMAL);
#else
    // The opener is started directly, with the text as its one argument: no shell in between.
    Q_UNUSED(owner);
    QDesktopServices::openUrl(QUrl(QString::fromStdString(text), QUrl::StrictMode));
#endif
}
