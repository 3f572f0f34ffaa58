#include "ValueChangeAnnouncer.h"

#include "Announcement.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace {

QString valueOf(const QWidget* control) {
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    return static_cast<const QLineEdit*>(control)->text();
}

QString captionOf(QWidget* control) {
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

ValueChangeAnnouncer& ValueChangeAnnouncer::watch(QWidget& window, const std::vector<QWidget*>& controls) {
    return *new ValueChangeAnnouncer(window, controls);
}

void ValueChangeAnnouncer::tell(const QWidget& control) {
    for (Watched& watched : watched_)
        if (watched.control == &control)
            watched.told = true;
    changed();
}

ValueChangeAnnouncer::ValueChangeAnnouncer(QWidget& window, const std::vector<QWidget*>& controls)
    : QObject(&window), window_(window) {
    Announcement::of(window);
    for (QWidget* control : controls) {
        watched_.push_back({control, valueOf(control)});
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            connect(list, &QComboBox::currentTextChanged, this, &ValueChangeAnnouncer::changed);
        } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
            connect(box, &QLineEdit::textChanged, this, &ValueChangeAnnouncer::changed);
            // What the user types is heard as it is typed.
            connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
                for (Watched& watched : watched_)
                    if (watched.control == box)
                        watched.value = text;
            });
        }
    }
}

void ValueChangeAnnouncer::changed() {
    // Every change of one action is in when control is back in the event loop. Before the window is
    // shown there is no one to tell.
    if (!window_.isVisible()) {
        for (Watched& watched : watched_) {
            watched.value = valueOf(watched.control);
            watched.told = false;
        }
        return;
    }
    if (!pending_) {
        pending_ = true;
        QMetaObject::invokeMethod(this, &ValueChangeAnnouncer::announceChanges, Qt::QueuedConnection);
    }
}

void ValueChangeAnnouncer::announceChanges() {
    pending_ = false;
    QStringList pieces;
    for (Watched& watched : watched_) {
        const QString value = valueOf(watched.control);
        if (value != watched.value || watched.told)
            pieces << captionOf(watched.control) + QStringLiteral(": ") + value;
        watched.value = value;
        watched.told = false;
    }
    // Not a comma between the pieces: the values have decimal commas.
    Announcement::of(window_).announce(pieces.join(QStringLiteral("; ")));
}
