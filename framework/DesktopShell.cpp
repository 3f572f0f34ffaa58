#include "DesktopShell.h"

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
    ShellExecuteA(reinterpret_cast<HWND>(owner.winId()), nullptr, text.c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
#else
    // The opener is started directly, with the text as its one argument: no shell in between.
    Q_UNUSED(owner);
    QDesktopServices::openUrl(QUrl(QString::fromStdString(text), QUrl::StrictMode));
#endif
}
