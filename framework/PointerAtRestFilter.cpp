#include "PointerAtRestFilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QMouseEvent>

void PointerAtRestFilter::install(QComboBox& list) {
    if (list.findChild<PointerAtRestFilter*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new PointerAtRestFilter(list);
}

PointerAtRestFilter::PointerAtRestFilter(QComboBox& list)
    : QObject(&list), popup_(list.view()->window()), viewport_(list.view()->viewport()) {
    // Filters installed later see an event first: this one comes before the list's own, which
    // makes the row under the pointer current.
    popup_->installEventFilter(this);
    viewport_->installEventFilter(this);
}

bool PointerAtRestFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_ && event->type() == QEvent::Show) {
        restingAt_ = QCursor::pos();
        resting_ = true;
    } else if (watched == viewport_ && event->type() == QEvent::MouseMove && resting_) {
        const auto* move = static_cast<const QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton && move->globalPosition().toPoint() == restingAt_)
            return true;
        resting_ = false;
    }
    return false;
}
