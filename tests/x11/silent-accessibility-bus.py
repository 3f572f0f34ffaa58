"""A stand-in for the desktop's accessibility bus launcher on the session bus: it owns org.a11y.Bus,
says that a screen reader is on, and gives the address named on its command line as the
accessibility bus's. Prints "owned" once it owns the name and "asked" each time a program asks for
the address."""

import sys

from gi.repository import Gio, GLib

ADDRESS = sys.argv[1]
INTERFACES = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
</node>""").interfaces


def called(connection, sender, path, interface, method, parameters, invocation):
    print("asked", flush=True)
    invocation.return_value(GLib.Variant("(s)", (ADDRESS,)))


def property_of(connection, sender, path, interface, name):
    return GLib.Variant("b", True)


def acquired(connection, name):
    print("owned", flush=True)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
for interface in INTERFACES:
    bus.register_object("/org/a11y/bus", interface, called, property_of, None)
Gio.bus_own_name_on_connection(bus, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
