#include "NormalWindowState.h"

#include <QEvent>
#include <QWidget>

namespace {

class NormalWindowState final : public QObject {
public:
    explicit NormalWindowState(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (event->type() == QEvent::WindowStateChange && (window_.windowState() & kEnlarged))
            window_.setWindowState(window_.windowState() & ~kEnlarged);
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void keepNormalWindowState(QWidget& window) {
    new NormalWindowState(window);
}
