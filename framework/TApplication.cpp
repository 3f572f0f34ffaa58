#include "TApplication.h"

#include "DropDownListStyle.h"
#include "QtTranslation.h"
#include "TerminationRequest.h"
#include "framework/accessibility/AccessibleInterfaces.h"
#include "framework/layout/LayoutPalette.h"
#include "framework/layout/PixelFont.h"
#include "framework/window/WindowPlacement.h"

#include <QLocale>
#include <QStyle>
#include <QStyleHints>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef Q_OS_UNIX
#include "framework/buses/SilentBuses.h"
#endif

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {
    Application = this;
}

TApplication::~TApplication() {
    mainForm_.reset();
    qtTexts_.reset();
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
    // Qt's own texts in Russian, the one language of the program's windows, whatever the user's
    // locale; installed before any widget exists, which then has nothing to translate anew.
    qtTexts_ = installQtTranslation(QLocale::Russian);
    QApplication::setStyle(new DropDownListStyle(QApplication::style()->name()));
    // The layout's window colour and pictures were drawn for a light window, which the window and
    // its pop-ups and reports keep whatever the desktop's scheme, then and later: a palette whose
    // every role is set takes nothing from the desktop's.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The styles that follow the scheme (Windows 11's) draw their own parts light too.
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
    QApplication::setPalette(layoutPalette());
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
