#pragma once

#include <QObject>

class QComboBox;

// The keys of a closed pick-only list as Windows' drop-down list has them: Left and Right move as
// Up and Down, PageUp and PageDown by a page of its open list, the rows it shows less one. Each
// press that moves the list is one pick, as Qt's own keys are.
class DropDownListKeys final : public QObject {
    Q_OBJECT
public:
    static void install(QComboBox& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DropDownListKeys(QComboBox& list);

    QComboBox& list_;
};
