#include "AccessibleStateChange.h"

#include <QAccessible>
#include <QWidget>

#ifdef PIPECALC_ATSPI_SIGNALS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

#include <utility>

namespace {

// Qt's AT-SPI bridge passes no change of these two states on (6.4 to 6.11 pass checked, active,
// enabled and, from 6.8, focused alone; no Qt report is known), so a screen reader keeps the state
// that it read first. The signal goes out as the bridge sends the states that it does pass: over
// the bridge's own connection to the accessibility bus, which it names "a11y", from the path under
// which it registers the control's interface. Goes once the bridge passes on tellExpandedChange's
// event itself.
void sendOverAtSpi(QAccessibleInterface& accessible) {
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(&accessible));
    const QAccessible::State state = accessible.state();
    for (const auto& [name, on] :
         {std::pair{"expanded", bool(state.expanded)}, {"collapsed", bool(state.collapsed)}}) {
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                         QStringLiteral("StateChanged"));
        signal << QString::fromLatin1(name) << int(on) << 0 << QVariant::fromValue(QDBusVariant(0))
               << QVariantMap();
        bus.send(signal);
    }
}

} // namespace
#endif

void tellExpandedChange(QWidget& control) {
    QAccessible::State changed;
    changed.expanded = changed.collapsed = true;
    QAccessibleStateChangeEvent event(&control, changed);
    QAccessible::updateAccessibility(&event);
#ifdef PIPECALC_ATSPI_SIGNALS
    if (QAccessible::isActive())
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control))
            sendOverAtSpi(*accessible);
#endif
}
