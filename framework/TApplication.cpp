#include "TApplication.h"

#include "AccessibleInterfaces.h"
#include "DropDownListStyle.h"
#include "PixelFont.h"
#include "TerminationRequest.h"
#include "WindowPlacement.h"

#include <QLocale>
#include <QStyle>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef Q_OS_UNIX
#include "SilentBuses.h"
#endif

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {
    Application = this;
}

TApplication::~TApplication() {
    mainForm_.reset();
    app_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize(LayoutFaces faces) {
#ifdef __GLIBC__
    // A paste far longer than a box holds passes through blocks of many megabytes. Once the first
    // such block is freed, glibc raises its threshold for giving blocks straight back to the system
    // and keeps later ones of that size in its heap; a fixed threshold returns each of them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // A host that made its own QApplication (a test, say) keeps it.
    if (!app_ && QCoreApplication::instance() == nullptr) {
#ifdef Q_OS_UNIX
        // The bus that the screen names is known once the application object has the screen.
        const SilentBuses buses;
        app_ = std::make_unique<QApplication>(argc_, argv_);
        buses.refuseSilentScreenBus();
#else
        app_ = std::make_unique<QApplication>(argc_, argv_);
#endif
    }
    QApplication::setStyle(new DropDownListStyle(QApplication::style()->name()));
    if (faces == LayoutFaces::Registered)
        registerLayoutFonts();
    installAccessibleInterfaces(TForm::staticMetaObject);
}

void TApplication::SetTitle(const QString& title) {
    QGuiApplication::setApplicationDisplayName(title);
}

void TApplication::SetDesktopEntry(const QString& name) {
    QGuiApplication::setDesktopFileName(name);
}

void TApplication::setMainForm(TForm* form) {
    mainForm_.reset(form);
    // Only the language: the program's number texts never pass through a locale.
    QLocale::setDefault(form->locale());
}

int TApplication::Run() {
    if (mainForm_ == nullptr)
        return 0;
    TForm& form = *mainForm_;
    showCentred(form);
    const TerminationRequest endOnRequest(form);
    QApplication::exec();
    return 0;
}
