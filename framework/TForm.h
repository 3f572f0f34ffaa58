#pragma once

#include <QWidget>

#include <functional>

// A window whose stored layout is applied after the object exists and whose creation event runs
// after the layout, before the window is first shown.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr) : QWidget(parent) {}

    // Bound by the layout; raised once by the application when the form has been created.
    std::function<void(QObject* sender)> OnCreate;
};
