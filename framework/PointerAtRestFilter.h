#pragma once

#include <QObject>
#include <QPoint>

class QComboBox;

// An open drop-down list follows the pointer only once the pointer moves. A list that opens under a
// pointer at rest (with F4, say) keeps its current row, although Windows and Wine announce the
// pointer to the new window with a mouse move at the place where it rests: Enter then picks the
// row the user was at, not one the pointer happens to lie on.
class PointerAtRestFilter final : public QObject {
    Q_OBJECT
public:
    static void install(QComboBox& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PointerAtRestFilter(QComboBox& list);

    QObject* popup_;
    QObject* viewport_;
    QPoint restingAt_;
    bool resting_ = false;
};
