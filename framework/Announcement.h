#pragma once

#include <QAccessibleObject>
#include <QObject>
#include <QString>

class QWidget;

// A window's polite messages for assistive technology, heard without the focus moving. Qt 6.4 has
// no announcement event, but a screen reader speaks a notification when it shows itself, so each
// message is the window's notification showing itself anew.
class Announcement final : public QObject {
    Q_OBJECT
public:
    // The window's announcement, made on first use; the window owns it.
    static Announcement& of(QWidget& window);

    void announce(const QString& message);
    const QString& message() const { return message_; }

signals:
    void announced(const QString& message);

private:
    explicit Announcement(QWidget& window);
    QString message_;
};

// The announcement as assistive technology sees it: a notification of its window, named by its
// latest message.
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
