#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QWidget;

// Announces the values that changed in a window's lists and boxes while one user action was
// handled, in one polite message of "caption: value" pieces in the order the controls are given:
// the list the user moved through and everything that followed from it, a box the program rewrote.
// What the user typed into a box is not repeated.
class ValueChangeAnnouncer final : public QObject {
    Q_OBJECT
public:
    // `controls` are drop-down lists and edit boxes of `window`, which owns the announcer.
    static ValueChangeAnnouncer& watch(QWidget& window, const std::vector<QWidget*>& controls);

    // The next announcement tells the control's value even if it has not changed: a result that the
    // user asked for.
    void tell(const QWidget& control);

private:
    ValueChangeAnnouncer(QWidget& window, const std::vector<QWidget*>& controls);
    void changed();
    void announceChanges();

    struct Watched {
        QWidget* control;
        QString value;
        bool told = false;
    };
    QWidget& window_;
    std::vector<Watched> watched_;
    bool pending_ = false;
};
