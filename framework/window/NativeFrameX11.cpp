#include "NativeFrame.h"

#include <QGuiApplication>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

// libxcb's functions as Qt's xcb platform has brought the library into the process. Linked to the
// program, the library would stand in the symbol search of every library ahead of Qt's own, at a
// cost to every start, on X11 or not: 0.36 M of 90.2 M instructions to the first paint, time within
// the noise (tools/run-benchmarks --profile, Qt 6.4.2).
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

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

namespace nativeframe {

// _NET_FRAME_EXTENTS, which the window manager sets once it has framed the window.
std::optional<QMargins> frame(const QWindow& window) {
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

bool resizesItself() {
    return x11Connection() != nullptr;
}

// The window manager checks the size against the window's limits, which go first, in the form that
// Qt gives them (WM_NORMAL_HINTS), but not through Qt: Qt 6.8 resizes a window whose new limits
// leave its size out.
void resize(const QWindow& window, QSize size) {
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

} // namespace nativeframe
#else
// A Qt without its xcb platform: only Qt's figures.
namespace nativeframe {
std::optional<QMargins> frame(const QWindow&) {
    return std::nullopt;
}
bool resizesItself() {
    return false;
}
void resize(const QWindow&, QSize) {}
int onSizeStep(int height, qreal) {
    return height;
}
} // namespace nativeframe
#endif

namespace nativeframe {

bool frameScales() {
    return false;
}

bool holdsToQtLimits() {
    return false;
}

} // namespace nativeframe
