#include "WindowGeometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMargins>
#include <QMoveEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Caption bar and top and bottom frame, as the platform reports them now; zero until the window
// manager, or on Wayland Qt, has framed the window.
int frameHeight(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr)
        return 0;
    const QMargins frame = handle->frameMargins();
    return frame.top() + frame.bottom();
}

// What the widget last took in of its frame, which its frameGeometry() is made of.
QMargins frameTakenIn(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Qt sends no event when only a window's frame changes, and the widget takes its frame in only at a
// move or resize of the window. A new frame comes with one of those, or with the window exposed,
// drawn again (Qt's Wayland decoration asks for a new frame of the window whenever it comes or
// goes), put on another screen or in another state: the follower looks at each.
class FrameFollower final : public QObject {
    Q_OBJECT
public:
    static FrameFollower& of(QWidget& window) {
        if (auto* follower = window.findChild<FrameFollower*>(QString(), Qt::FindDirectChildrenOnly))
            return *follower;
        return *new FrameFollower(window);
    }

    void holdOuterHeight(int height) {
        heldHeight_ = height;
        apply(frameHeight(window_));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::WinIdChange)
                watch(window_.windowHandle());
            return false;
        }
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            // The widget takes its frame in at these itself.
            keepOuterHeight();
            break;
        case QEvent::Expose:
        case QEvent::UpdateRequest:
        case QEvent::ScreenChangeInternal:
        case QEvent::WindowStateChange:
            takeInFrame();
            keepOuterHeight();
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit FrameFollower(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        watch(window.windowHandle());
    }

    void watch(QWindow* handle) {
        if (handle == handle_)
            return;
        if (handle_)
            handle_->removeEventFilter(this);
        handle_ = handle;
        if (handle_) {
            handle_->installEventFilter(this);
            takeInFrame();
        }
    }

    void takeInFrame() {
        if (!handle_ || !handle_->handle() || frameTakenIn(window_) == handle_->frameMargins())
            return;
        // A move to where the window is: the widget takes the frame in and sees no move.
        QMoveEvent move(handle_->position(), handle_->position());
        QCoreApplication::sendEvent(handle_, &move);
    }

    void keepOuterHeight() {
        if (heldHeight_ > 0 && frameHeight(window_) != heldWithFrame_)
            apply(frameHeight(window_));
    }

    void apply(int frame) {
        heldWithFrame_ = frame;
        // The window has a fixed size: its limits move with it.
        window_.setFixedSize(window_.width(), std::max(0, heldHeight_ - frame));
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    int heldHeight_ = 0; // none held
    int heldWithFrame_ = 0;
};

} // namespace

int outerHeight(const QWidget& window) {
    return window.height() + frameHeight(window);
}

void setOuterHeight(QWidget& window, int height) {
    FrameFollower::of(window).holdOuterHeight(height);
}

void followFrame(QWidget& window) {
    FrameFollower::of(window);
}

#include "WindowGeometry.moc"
