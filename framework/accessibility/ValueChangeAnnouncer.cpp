#include "ValueChangeAnnouncer.h"

#include "Announcement.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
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

// The window that a drop-down list opens, if the list has made it.
QWidget* popupOf(QWidget* control) {
    auto* view = qobject_cast<QComboBox*>(control) ? control->findChild<QAbstractItemView*>() : nullptr;
    return view ? view->window() : nullptr;
}

} // namespace

ValueChangeAnnouncer& ValueChangeAnnouncer::watch(QWidget& window, const std::vector<QWidget*>& controls) {
    return *new ValueChangeAnnouncer(window, controls);
}

void ValueChangeAnnouncer::tell(const QWidget& control) {
    for (Watched& watched : watched_)
        if (watched.control == &control)
            watched.told = true;
    announceLater();
}

ValueChangeAnnouncer::ValueChangeAnnouncer(QWidget& window, const std::vector<QWidget*>& controls)
    : QObject(&window), window_(window) {
    Announcement::of(window);
    for (QWidget* control : controls)
        watched_.push_back({control, valueOf(control)});
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (auto* list = qobject_cast<QComboBox*>(watched_[i].control)) {
            connect(list, &QComboBox::currentTextChanged, this, [this, i] { changed(watched_[i]); });
            // A list makes its pop-up when it first needs it, and polishes it before it shows.
            list->installEventFilter(this);
            if (QWidget* popup = popupOf(list))
                popup->installEventFilter(this);
        } else if (auto* box = qobject_cast<QLineEdit*>(watched_[i].control)) {
            connect(box, &QLineEdit::textChanged, this, [this, i] { changed(watched_[i]); });
            // What the user types is heard as it is typed.
            connect(box, &QLineEdit::textEdited, this,
                    [this, i](const QString& text) { watched_[i].value = text; });
        }
    }
}

bool ValueChangeAnnouncer::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::ChildPolished) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
            child->installEventFilter(this);
        return false;
    }
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (popupOf(watched_[i].control) != object)
            continue;
        // A pick closes the open list before it sets the list's item: the list counts as open until
        // the pick is handled.
        if (event->type() == QEvent::Show) {
            watched_[i].open = true;
        } else {
            const auto closed = [this, i] { watched_[i].open = false; };
            QMetaObject::invokeMethod(this, closed, Qt::QueuedConnection);
        }
    }
    return false;
}

void ValueChangeAnnouncer::changed(Watched& watched) {
    if (watched.open)
        watched.pickedInOpenList = true;
    announceLater();
}

void ValueChangeAnnouncer::announceLater() {
    // Every change of one action is in when control is back in the event loop. Before the window is
    // shown there is no one to tell.
    if (!window_.isVisible()) {
        for (Watched& watched : watched_) {
            watched.value = valueOf(watched.control);
            watched.told = watched.pickedInOpenList = false;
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
        const bool speaksForItself = watched.control->hasFocus() &&
                                     (qobject_cast<QLineEdit*>(watched.control) || watched.pickedInOpenList);
        if ((value != watched.value || watched.told) && !speaksForItself)
            pieces << captionOf(watched.control) + QStringLiteral(": ") + value;
        watched.value = value;
        watched.told = watched.pickedInOpenList = false;
    }
    // Not a comma between the pieces: the values have decimal commas.
    Announcement::of(window_).announce(pieces.join(QStringLiteral("; ")));
}
