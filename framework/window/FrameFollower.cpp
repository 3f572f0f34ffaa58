#include "FrameFollower.h"

#include "NativeFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// What the widget last took in of its frame, which its frameGeometry() is made of.
QMargins frameTakenIn(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

int frameHeight(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->handle() == nullptr)
        return 0;
    if (const std::optional<QMargins> frame = nativeframe::frame(*handle)) {
        const int height = frame->top() + frame->bottom();
        return nativeframe::frameScales() ? qRound(height / handle->devicePixelRatio()) : height;
    }
    const QMargins frame = handle->frameMargins();
    return frame.top() + frame.bottom();
}

FrameFollower& FrameFollower::of(QWidget& window) {
    if (auto* follower = window.findChild<FrameFollower*>(QString(), Qt::FindDirectChildrenOnly))
        return *follower;
    return *new FrameFollower(window);
}

const FrameFollower* FrameFollower::find(const QWidget& window) {
    return window.findChild<FrameFollower*>(QString(), Qt::FindDirectChildrenOnly);
}

FrameFollower::FrameFollower(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    watch(window.windowHandle());
}

void FrameFollower::holdOuterHeight(int height) {
    heldHeight_ = height;
    apply(frameHeight(window_));
}

void FrameFollower::whenFramed(std::function<void()> then) {
    framed_ = std::move(then);
    tellFramed();
}

int FrameFollower::clientHeight() const {
    return pending_ ? pending_->height() : window_.height();
}

bool FrameFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::WinIdChange)
            watch(window_.windowHandle());
        else if (event->type() == QEvent::Resize)
            keepSize();
        return false;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // The widget takes its frame in at these itself.
        keepOuterHeight();
        break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
        screenChanged();
        break;
#endif
    case QEvent::Expose:
    case QEvent::ScreenChangeInternal:
    case QEvent::UpdateRequest:
    case QEvent::WindowStateChange:
        takeInFrame();
        keepOuterHeight();
        break;
    default:
        break;
    }
    tellFramed();
    return false;
}

void FrameFollower::watch(QWindow* handle) {
    if (handle == handle_)
        return;
    if (handle_) {
        handle_->removeEventFilter(this);
        disconnect(handle_, nullptr, this, nullptr);
    }
    handle_ = handle;
    if (handle_) {
        handle_->installEventFilter(this);
        connect(handle_, &QWindow::screenChanged, this, &FrameFollower::screenChanged);
        takeInFrame();
    }
}

void FrameFollower::takeInFrame() {
    if (!handle_ || !handle_->handle() || frameTakenIn(window_) == handle_->frameMargins())
        return;
    // A move to where the window is: the widget takes the frame in and sees no move. Qt 6.4 to 6.11
    // take a frame in at a move or resize alone (QWidgetWindow::updateMargins); no Qt report is
    // known. Goes once Qt takes a new frame in by itself.
    QMoveEvent move(handle_->position(), handle_->position());
    QCoreApplication::sendEvent(handle_, &move);
}

void FrameFollower::tellFramed() {
    if (!framed_ || !handle_ || !handle_->handle() || handle_->frameMargins().isNull())
        return;
    std::exchange(framed_, {})();
}

void FrameFollower::keepOuterHeight() {
    if (heldHeight_ == 0)
        return;
    if (const int frame = frameHeight(window_); frame != heldWithFrame_)
        apply(frame);
}

void FrameFollower::apply(int frame) {
    heldWithFrame_ = frame;
    const int width = fixedSize() ? fixedSize()->width() : window_.width();
    resizeInPlace({width, std::max(0, heldHeight_ - frame)});
}

// The size that the window is held to, where it has a fixed size.
std::optional<QSize> FrameFollower::fixedSize() const {
    if (window_.minimumSize() != window_.maximumSize())
        return std::nullopt;
    return window_.minimumSize();
}

// The window has a fixed size: its limits move with it. Where the window system takes new sizes
// itself it is asked for the new size alone, and Qt's limits follow once it has come (keepSize).
void FrameFollower::resizeInPlace(QSize size) {
    QWindow* handle = handle_.data();
    if (!handle || !handle->handle() || !handle->isVisible() || !nativeframe::resizesItself()) {
        pending_.reset();
        window_.setFixedSize(size);
        // Also where the limits stay: the size itself may have gone.
        window_.resize(size);
        return;
    }
    const qreal ratio = handle->devicePixelRatio();
    size.setHeight(nativeframe::onSizeStep(size.height(), ratio));
    pending_ = size;
    if (nativeframe::holdsToQtLimits()) {
        // Qt's limits reckon with Qt's figure for the frame: none holds the window while the new
        // size comes.
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    nativeframe::resize(*handle, size * ratio);
}

// The size asked for has come, or another: the window is held to the one asked for.
void FrameFollower::keepSize() {
    if (const std::optional<QSize> asked = std::exchange(pending_, std::nullopt);
        asked && window_.size() == *asked)
        window_.setFixedSize(*asked);
    if (std::exchange(screenChanged_, false))
        keepSizeOnNewScreen();
}

// X11 keeps a window's size in the screen's pixels when the window moves to a screen of another
// ratio, and Qt passes that on as another size in the layout's pixels, before or after it tells of
// the new screen and its ratio, by version: a window of fixed size asks for its own again, once Qt
// has told both.
bool FrameFollower::keepSizeOnNewScreen() {
    const std::optional<QSize> fixed = fixedSize();
    if (!fixed || window_.size() == *fixed)
        return false;
    if (heldHeight_ > 0)
        apply(frameHeight(window_));
    else
        resizeInPlace(*fixed);
    return true;
}

void FrameFollower::screenChanged() {
    if (!keepSizeOnNewScreen())
        screenChanged_ = true;
}
