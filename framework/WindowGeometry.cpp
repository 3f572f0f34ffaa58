#include "WindowGeometry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMoveEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

#ifdef PIPECALC_X11
#if QT_CONFIG(xcb)
#define PIPECALC_X11_GEOMETRY
#endif
#endif
#ifdef PIPECALC_X11_GEOMETRY
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <xcb/xcb.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

#ifdef PIPECALC_X11_GEOMETRY
// libxcb's functions as Qt's xcb platform has brought the library into the process. Linked to the
// program, the library would stand in the symbol search of every library ahead of Qt's own, at a
// cost to every start, on X11 or not.
template <typename Function> Function loaded(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
struct Xcb {
    decltype(&::xcb_intern_atom) intern_atom = loaded<decltype(intern_atom)>("xcb_intern_atom");
    decltype(&::xcb_intern_atom_reply) intern_atom_reply =
        loaded<decltype(intern_atom_reply)>("xcb_intern_atom_reply");
    decltype(&::xcb_get_property) get_property = loaded<decltype(get_property)>("xcb_get_property");
    decltype(&::xcb_get_property_reply) get_property_reply =
        loaded<decltype(get_property_reply)>("xcb_get_property_reply");
    decltype(&::xcb_get_property_value) get_property_value =
        loaded<decltype(get_property_value)>("xcb_get_property_value");
    decltype(&::xcb_get_property_value_length) get_property_value_length =
        loaded<decltype(get_property_value_length)>("xcb_get_property_value_length");
    decltype(&::xcb_change_property) change_property =
        loaded<decltype(change_property)>("xcb_change_property");
    decltype(&::xcb_configure_window) configure_window =
        loaded<decltype(configure_window)>("xcb_configure_window");
    decltype(&::xcb_flush) flush = loaded<decltype(flush)>("xcb_flush");

    bool complete() const {
        return intern_atom && intern_atom_reply && get_property && get_property_reply && get_property_value &&
               get_property_value_length && change_property && configure_window && flush;
    }
};
const Xcb& xcb() {
    static const Xcb functions;
    return functions;
}

xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && xcb().complete() ? x11->connection() : nullptr;
}

bool onX11() {
    return x11Connection() != nullptr;
}

bool resizedOnServer() {
    return onX11();
}

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The frame that the window manager has set around an X11 window, in the screen's pixels; none off
// X11 or while the window manager has not framed the window.
std::optional<QMargins> frameExtents(const QWindow& window) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return std::nullopt;
    // Atoms are the server's: the same for every connection of the process.
    static const xcb_atom_t extentsAtom = [connection] {
        static const char name[] = "_NET_FRAME_EXTENTS";
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb().intern_atom_reply(connection, xcb().intern_atom(connection, 0, sizeof name - 1, name),
                                    nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb().get_property_reply(
            connection, xcb().get_property(connection, 0, id, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb().get_property_value_length(reply.get()) != 4 * 4)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto* extents = static_cast<const std::uint32_t*>(xcb().get_property_value(reply.get()));
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// Asks the window manager for a new size of an X11 window alone, so that it keeps the window's
// top-left where it is. The window manager checks the size against the window's limits, which go
// first, in the form that Qt gives them (WM_NORMAL_HINTS), but not through Qt: Qt sends the
// window's position with every new size, rounded through the layout's pixels, which moves the
// window by a screen pixel at a scale other than 1, and Qt 6.8 resizes a window whose new limits
// leave its size out.
void resizeOnServer(const QWindow& window, QSize size) {
    xcb_connection_t* connection = x11Connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // ICCCM's WM_SIZE_HINTS: flags, then position, size, minimum size at 5, maximum size at 7, ...
    constexpr int kFields = 18;
    constexpr std::uint32_t kMinimumSize = 1 << 4, kMaximumSize = 1 << 5;
    std::uint32_t hints[kFields] = {};
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb().get_property_reply(connection,
                                 xcb().get_property(connection, 0, id, XCB_ATOM_WM_NORMAL_HINTS,
                                                    XCB_ATOM_WM_SIZE_HINTS, 0, kFields),
                                 nullptr),
        &std::free);
    if (reply && reply->format == 32) {
        const auto length =
            std::min<std::size_t>(kFields, std::size_t(xcb().get_property_value_length(reply.get())) / 4);
        std::copy_n(static_cast<const std::uint32_t*>(xcb().get_property_value(reply.get())), length, hints);
    }
    const std::uint32_t width = std::uint32_t(std::max(1, size.width()));
    const std::uint32_t height = std::uint32_t(std::max(1, size.height()));
    hints[0] |= kMinimumSize | kMaximumSize;
    hints[5] = hints[7] = width;
    hints[6] = hints[8] = height;
    xcb().change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                          XCB_ATOM_WM_SIZE_HINTS, 32, kFields, hints);
    const std::uint32_t values[] = {width, height};
    xcb().configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb().flush(connection);
}

// Qt has an X11 window manager size a window in steps of the scale factor rounded (two screen
// pixels at 1.5 and 1.75). A height between steps comes out a screen pixel short, below what Qt
// draws, and the screen keeps showing there what was there before: the height is taken down to a
// step.
int onSizeStep(int height, qreal ratio) {
    const int step = std::max(1, qRound(ratio));
    while (height > 0 && qRound(height * ratio) % step != 0)
        --height;
    return height;
}
#elif defined(Q_OS_WIN)
// The frame around a window's client area as Windows has it, in the screen's pixels. Qt's own
// figure leaves out the borders that Windows 10 and later keep invisible, and so under Wine, whose
// borders all show, it has no sides or bottom at all.
std::optional<QMargins> windowsFrame(const QWindow& window) {
    const auto id = reinterpret_cast<HWND>(window.winId());
    RECT outer, client;
    POINT origin{0, 0};
    if (!GetWindowRect(id, &outer) || !GetClientRect(id, &client) || !ClientToScreen(id, &origin))
        return std::nullopt;
    return QMargins(int(origin.x - outer.left), int(origin.y - outer.top),
                    int(outer.right - origin.x - client.right), int(outer.bottom - origin.y - client.bottom));
}

// Windows resizes the window, not Qt: Qt sends the window's position with every new size, rounded
// through the layout's pixels, which moves the window by a screen pixel at a scale other than 1.
bool resizedOnServer() {
    return true;
}

// A new size of the client area, in the screen's pixels; the frame's top-left stays where it is.
void resizeOnServer(const QWindow& window, QSize size) {
    if (const std::optional<QMargins> frame = windowsFrame(window))
        SetWindowPos(reinterpret_cast<HWND>(window.winId()), nullptr, 0, 0,
                     size.width() + frame->left() + frame->right(),
                     size.height() + frame->top() + frame->bottom(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

int onSizeStep(int height, qreal) {
    return height;
}
#else
bool resizedOnServer() {
    return false;
}
void resizeOnServer(const QWindow&, QSize) {}
int onSizeStep(int height, qreal) {
    return height;
}
#endif

// Caption bar and top and bottom frame in the pixels they are drawn in (see outerHeight); zero
// until the window manager, or on Wayland Qt, has framed the window.
int frameHeight(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->handle() == nullptr)
        return 0;
#ifdef PIPECALC_X11_GEOMETRY
    if (const std::optional<QMargins> extents = frameExtents(*handle))
        return extents->top() + extents->bottom();
#endif
#ifdef Q_OS_WIN
    // Windows draws its frame at the screen's DPI, which is Qt's scale factor there, so that it
    // counts in the layout's pixels.
    if (const std::optional<QMargins> frame = windowsFrame(*handle))
        return qRound((frame->top() + frame->bottom()) / handle->devicePixelRatio());
#endif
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

    void whenFramed(std::function<void()> then) {
        framed_ = std::move(then);
        tellFramed();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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

private:
    explicit FrameFollower(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        watch(window.windowHandle());
    }

    void watch(QWindow* handle) {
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

    void takeInFrame() {
        if (!handle_ || !handle_->handle() || frameTakenIn(window_) == handle_->frameMargins())
            return;
        // A move to where the window is: the widget takes the frame in and sees no move.
        QMoveEvent move(handle_->position(), handle_->position());
        QCoreApplication::sendEvent(handle_, &move);
    }

    void tellFramed() {
        if (!framed_ || !handle_ || !handle_->handle() || handle_->frameMargins().isNull())
            return;
        std::exchange(framed_, {})();
    }

    void keepOuterHeight() {
        if (heldHeight_ == 0)
            return;
        if (const int frame = frameHeight(window_); frame != heldWithFrame_)
            apply(frame);
    }

    void apply(int frame) {
        heldWithFrame_ = frame;
        const int width = fixedSize() ? fixedSize()->width() : window_.width();
        resizeInPlace({width, std::max(0, heldHeight_ - frame)});
    }

    // The size that the window is held to, where it has a fixed size.
    std::optional<QSize> fixedSize() const {
        if (window_.minimumSize() != window_.maximumSize())
            return std::nullopt;
        return window_.minimumSize();
    }

    // The window has a fixed size: its limits move with it. On X11 the window manager is asked for
    // the new size alone, on Windows the system, and Qt's limits follow once it has come (keepSize).
    void resizeInPlace(QSize size) {
        QWindow* handle = handle_.data();
        if (!handle || !handle->handle() || !handle->isVisible() || !resizedOnServer()) {
            pending_.reset();
            window_.setFixedSize(size);
            // Also where the limits stay: the size itself may have gone.
            window_.resize(size);
            return;
        }
        const qreal ratio = handle->devicePixelRatio();
        size.setHeight(onSizeStep(size.height(), ratio));
        pending_ = size;
#ifdef Q_OS_WIN
        // Windows holds a window to the limits that Qt gives it, which Qt reckons with its own
        // figure for the frame (see windowsFrame): none holds it while the new size comes.
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
#endif
        resizeOnServer(*handle, size * ratio);
    }

    // The size asked for has come, or another: the window is held to the one asked for.
    void keepSize() {
        if (const std::optional<QSize> asked = std::exchange(pending_, std::nullopt);
            asked && window_.size() == *asked)
            window_.setFixedSize(*asked);
        if (std::exchange(screenChanged_, false))
            keepSizeOnNewScreen();
    }

    // X11 keeps a window's size in the screen's pixels when the window moves to a screen of
    // another ratio, and Qt passes that on as another size in the layout's pixels, before or after
    // it tells of the new screen and its ratio, by version: a window of fixed size asks for its
    // own again, once Qt has told both.
    bool keepSizeOnNewScreen() {
        const std::optional<QSize> fixed = fixedSize();
        if (!fixed || window_.size() == *fixed)
            return false;
        if (heldHeight_ > 0)
            apply(frameHeight(window_));
        else
            resizeInPlace(*fixed);
        return true;
    }

    void screenChanged() {
        if (!keepSizeOnNewScreen())
            screenChanged_ = true;
    }

    // The client area's height, or the one that the window manager is yet to give.
    friend int clientHeight(const FrameFollower& follower) {
        return follower.pending_ ? follower.pending_->height() : follower.window_.height();
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    int heldHeight_ = 0; // none held
    int heldWithFrame_ = 0;
    bool screenChanged_ = false;
    std::optional<QSize> pending_;
    std::function<void()> framed_;
};

} // namespace

int outerHeight(const QWidget& window) {
    const auto* follower = window.findChild<FrameFollower*>(QString(), Qt::FindDirectChildrenOnly);
    return (follower ? clientHeight(*follower) : window.height()) + frameHeight(window);
}

void setOuterHeight(QWidget& window, int height) {
    FrameFollower::of(window).holdOuterHeight(height);
}

void followFrame(QWidget& window) {
    FrameFollower::of(window);
}

void whenFramed(QWidget& window, std::function<void()> then) {
    FrameFollower::of(window).whenFramed(std::move(then));
}

#include "WindowGeometry.moc"
