#pragma once

#include "HandlerGuard.h"
#include "TForm.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <concepts>
#include <memory>

// A form class whose stored layout can be applied to an existing object. (The releases' clang-format
// versions lay a requires expression out each their own way.)
// clang-format off
template <typename T>
concept FormClass = std::derived_from<T, TForm> && requires(T& form) {
    form.ApplyLayout();
};
// clang-format on

// Whether the application makes the faces that layouts name known to Qt (registerLayoutFonts), or
// leaves Qt to the faces the system has.
enum class LayoutFaces { Registered, Unregistered };

// The one application object: title, form creation and the message loop.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Makes Qt's application ready: Qt's own texts in Russian, the drop-down lists' style, the
    // layout's faces unless left out, the accessibility factory.
    void Initialize(LayoutFaces faces = LayoutFaces::Registered);
    void SetTitle(const QString& title);
    // The desktop entry that the windows belong to (its file name without ".desktop"): the Wayland
    // app id; on X11 the window's class is the program file's name, which the entry names too.
    void SetDesktopEntry(const QString& name);

    // Allocates the form, sets the reference first, applies the layout, raises the creation event;
    // the first form so created becomes the main window, still hidden, and its locale the
    // application's, which assistive technology is told.
    template <FormClass T> void CreateForm(T*& reference) {
        auto* form = new T();
        reference = form;
        form->ApplyLayout();
        if (form->OnCreate)
            runGuarded([form] { form->OnCreate(form); });
        if (mainForm_ == nullptr)
            setMainForm(form);
    }

    // Shows the main window centred on the desktop (its caption bar on the screen where it is larger)
    // and dispatches events until it closes, or the process is asked to end.
    int Run();

    TForm* MainForm() const { return mainForm_.get(); }

private:
    // The application speaks the language of its main window's layout.
    void setMainForm(TForm* form);

    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QTranslator> qtTexts_;
    std::unique_ptr<TForm> mainForm_;
};

extern TApplication* Application;
