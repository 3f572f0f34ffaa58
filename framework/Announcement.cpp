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
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
    emit announced(message);
}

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
