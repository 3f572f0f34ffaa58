#pragma once

#include "framework/accessibility/ExpandedState.h"

#include <QList>
#include <QObject>

class QWidget;

// What a window's bottom edge cuts off when the window is made shorter than its layout. Children
// that do not fit are hidden while they are cut off, so that assistive technology does not read what
// cannot be seen; the control that folds the window reports itself expanded or collapsed
// (ExpandedState).
class WindowFold final : public QObject {
    Q_OBJECT
public:
    using Messages = ExpandedState::Messages;
    // `toggle` folds and unfolds `window`, which owns the fold.
    static void bind(QWidget& window, QWidget& toggle, Messages messages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowFold(QWidget& window, ExpandedState& state);
    void update();

    QWidget& window_;
    ExpandedState& state_;
    QList<QWidget*> hidden_;
};
