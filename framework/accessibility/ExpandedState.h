#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Whether the part of a window that a control shows and hides is shown, as assistive technology
// learns it: the control reports itself expanded or collapsed, and each change is announced unless
// the control has the focus. Owned by the control.
class ExpandedState final : public QObject {
    Q_OBJECT
public:
    struct Messages {
        QString collapsed;
        QString expanded;
    };
    // Starts expanded.
    static ExpandedState& attach(QWidget& control, Messages messages);
    // The state that `control` reports, or none.
    static const ExpandedState* of(const QWidget& control);

    bool expanded() const { return expanded_; }
    void set(bool expanded);

private:
    ExpandedState(QWidget& control, Messages messages);
    QWidget& control_;
    Messages messages_;
    bool expanded_ = true;
};
