#include "Announcement.h"

#include <QWidget>

Announcement::Announcement(QWidget& window) : QObject(&window) {}

Announcement& Announcement::of(QWidget& window) {
    if (auto* announcement = window.findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly))
        return *announcement;
    return *new Announcement(window);
}

void Announcement::announce(const QString& message) {
    if (message.isEmpty())
        return;
    message_ = message;
    tellAssistiveTechnology();
    emit announced(message);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

bool Announcement::isNotification() {
    return false;
}

// An AT-SPI announcement, a UI Automation notification; polite, as the messages are results and
// states that the user asked for, never alarms.
void Announcement::tellAssistiveTechnology() {
    QAccessibleAnnouncementEvent event(parent(), message_);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

#else

bool Announcement::isNotification() {
    return true;
}

// The new name is told first: newer screen readers (Orca 46 on) keep the name that they read at the
// first showing and would speak the first message each time.
void Announcement::tellAssistiveTechnology() {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#endif

QAccessibleInterface* AccessibleAnnouncement::parent() const {
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QString AccessibleAnnouncement::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? static_cast<const Announcement*>(object())->message() : QString();
}

QAccessible::State AccessibleAnnouncement::state() const {
    QAccessible::State state;
    state.invisible = static_cast<const Announcement*>(object())->message().isEmpty();
    return state;
}
