#include "TApplication.h"

#include "DropDownListStyle.h"
#include "PixelFont.h"

#include <QScreen>
#include <QStyle>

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

void TApplication::Initialize() {
    // A host that made its own QApplication (a test, say) keeps it.
    if (!app_ && QCoreApplication::instance() == nullptr)
        app_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setStyle(new DropDownListStyle(QApplication::style()->name()));
    registerLayoutFonts();
}

void TApplication::SetTitle(const QString& title) {
    QGuiApplication::setApplicationDisplayName(title);
}

QString TApplication::Title() const {
    return QGuiApplication::applicationDisplayName();
}

int TApplication::Run() {
    if (mainForm_ == nullptr)
        return 0;
    TForm& form = *mainForm_;
    if (const QScreen* screen = form.screen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.show();
    QApplication::exec();
    return 0;
}
