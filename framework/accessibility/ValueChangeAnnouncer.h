#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QWidget;

// Announces what changed where the user is not while one user action was handled: the values of a
// window's lists and boxes, in one polite message of "caption: value" pieces in the order the
// controls are given (the lists that a pick refilled, the box that a calculation wrote). A change in
// the focused control is left to its own events, which a screen reader speaks there: a box's new
// text, an item picked in the list's open list (spoken in the open list, and again as the focus comes
// back). A closed list moved with the keys tells a screen reader nothing of its new value, so that
// value is announced. What the user typed into a box is not repeated.
class ValueChangeAnnouncer final : public QObject {
    Q_OBJECT
public:
    // `controls` are drop-down lists and edit boxes of `window`, which owns the announcer.
    static ValueChangeAnnouncer& watch(QWidget& window, const std::vector<QWidget*>& controls);

    // The next announcement tells the control's value even if it has not changed: a result that the
    // user asked for.
    void tell(const QWidget& control);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Watched {
        QWidget* control;
        QString value;
        bool told = false;
        // A list's open list is showing, or has just closed.
        bool open = false;
        bool pickedInOpenList = false;
    };

    ValueChangeAnnouncer(QWidget& window, const std::vector<QWidget*>& controls);
    void changed(Watched& watched);
    void announceLater();
    void announceChanges();

    QWidget& window_;
    std::vector<Watched> watched_;
    bool pending_ = false;
};
