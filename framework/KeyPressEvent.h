#pragma once

#include <QObject>

#include <functional>

// Raises a key-press event with the typed character before the widget processes the key. Enter,
// from the main keyboard or the keypad, is the carriage return (13). A handler that sets the key to
// 0 swallows it, as on the platform the form comes from; otherwise the key goes on to the widget's
// ordinary processing unchanged (another character written in its place is not typed instead).
class KeyPressEvent final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QObject* sender, char16_t& key)>;

    static void bind(QObject& target, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressEvent(QObject& target, Handler handler);
    Handler handler_;
};
