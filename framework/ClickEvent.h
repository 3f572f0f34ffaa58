#pragma once

#include <QObject>

#include <functional>

// Raises a click event on any widget: the left button pressed and released over it.
class ClickEvent final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QObject* sender)>;

    static void bind(QWidget& target, Handler handler);
    // Raises the event as a click does, once control is back in the event loop, so that whoever
    // asks for the click (assistive technology) has its answer at once.
    static void click(QWidget& target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClickEvent(QWidget& target, Handler handler);
    Handler handler_;
    bool pressed_ = false;
};
