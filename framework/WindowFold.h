#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

// What a window's bottom edge cuts off when the window is made shorter than its layout. Children
// that do not fit are hidden while they are cut off, so that assistive technology does not read what
// cannot be seen; the control that folds the window reports itself expanded or collapsed, and each
// fold and unfold is announced unless that control has the focus.
class WindowFold final : public QObject {
    Q_OBJECT
public:
    struct Messages {
        QString collapsed;
        QString expanded;
    };
    // `toggle` folds and unfolds `window`, which owns the fold.
    static void bind(QWidget& window, QWidget& toggle, Messages messages);
    // The fold that `control` works, or none.
    static const WindowFold* foldedBy(const QWidget& control);

    bool expanded() const { return hidden_.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowFold(QWidget& window, QWidget& toggle, Messages messages);
    void update();

    QWidget& window_;
    QWidget& toggle_;
    Messages messages_;
    QList<QWidget*> hidden_;
};
