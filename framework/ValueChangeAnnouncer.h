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
    static void watch(QWidget& window, const std::vector<QWidget*>& controls);

private:
    ValueChangeAnnouncer(QWidget& window, const std::vector<QWidget*>& controls);
    void changed();
    void announceChanges();

    struct Watched {
        QWidget* control;
        QString value;
    };
    QWidget& window_;
    std::vector<Watched> watched_;
    bool pending_ = false;
};
