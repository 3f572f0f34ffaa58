#pragma once

#include <QAccessibleObject>
#include <QObject>
#include <QString>

class QWidget;

// A window's polite messages for assistive technology, heard without the focus moving. Where Qt has
// an announcement event (6.8 on), each message is one, from the window. Qt 6.4 has none, but a
// screen reader speaks a notification when it shows itself, so there each message is the window's
// notification showing itself anew: that path goes once no release is built with a Qt older than
// 6.8 (Debian 12 and Ubuntu 24.04 ship 6.4.2).
class Announcement final : public QObject {
    Q_OBJECT
public:
    // The window's announcement, made on first use; the window owns it.
    static Announcement& of(QWidget& window);
    // Whether assistive technology meets the announcement as a notification among its window's
    // children, rather than by Qt's announcement event.
    static bool isNotification();

    void announce(const QString& message);
    const QString& message() const { return message_; }

signals:
    void announced(const QString& message);

private:
    explicit Announcement(QWidget& window);
    void tellAssistiveTechnology();
    QString message_;
};

// The notification as assistive technology sees it, named by the latest message.
class AccessibleAnnouncement final : public QAccessibleObject {
public:
    explicit AccessibleAnnouncement(Announcement* announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
};
