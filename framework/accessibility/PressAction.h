#pragma once

#include <QObject>

#include <functional>

class QWidget;

// What pressing a control does when assistive technology presses it: set by whoever makes the
// control answer a click, and owned by the control.
class PressAction final : public QObject {
    Q_OBJECT
public:
    static void set(QWidget& control, std::function<void()> press);
    // The control's action, or none where the control answers no press.
    static const PressAction* of(const QWidget& control);

    void press() const { press_(); }

private:
    PressAction(QWidget& control, std::function<void()> press);
    std::function<void()> press_;
};
