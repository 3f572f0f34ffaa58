#pragma once

// Qt reaches the desktop's message buses from the GUI thread as it starts (its accessibility
// bridge, on some releases its theme, menus and portals) and waits there for as long as a bus
// takes: one that accepts connections and never answers (its daemon stopped, say) would keep the
// window from opening for as long as it hangs. Called before the application object is made, this
// asks each bus that Qt will reach (AT_SPI_BUS_ADDRESS; DBUS_SESSION_BUS_ADDRESS, or libdbus's
// $XDG_RUNTIME_DIR/bus where it is unset) for the first line of the handshake, all at once and for
// a second in all, and hands Qt a bus that stays silent as one that refuses, which costs Qt
// nothing: the addresses that did not answer leave the variable, and one left with none names a
// socket that refuses. The programs that the process starts inherit the variables so changed.
void refuseSilentBuses();
