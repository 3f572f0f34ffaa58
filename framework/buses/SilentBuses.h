#pragma once

#include <chrono>

// Qt reaches the desktop's message buses from the GUI thread as it starts (its accessibility
// bridge, on some releases its theme, menus and portals) and waits there for as long as a bus
// takes: one that accepts connections and never answers (its daemon stopped, say) would keep the
// window from opening for as long as it hangs. This asks each bus that Qt will reach for the first
// line of the handshake, all at once and for a second in all, and hands Qt a bus that stays silent
// as one that refuses, which costs Qt nothing: the addresses that did not answer leave the
// variable, and one left with none names a socket that refuses. The programs that the process
// starts inherit the variables so changed.
class SilentBuses {
public:
    // Before the application object is made: the buses of the environment, AT_SPI_BUS_ADDRESS and
    // DBUS_SESSION_BUS_ADDRESS, or libdbus's $XDG_RUNTIME_DIR/bus where that is unset.
    SilentBuses();
    // Once it is made, before the first widget: the accessibility bus that an X11 screen names on its
    // root window (the desktop's bus launcher sets it), which Qt's bridge reads where
    // AT_SPI_BUS_ADDRESS is unset; a silent one becomes a variable that refuses.
    void refuseSilentScreenBus() const;

private:
    std::chrono::steady_clock::time_point deadline_;
};
