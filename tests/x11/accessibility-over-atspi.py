"""What a screen reader finds of the calculator on the desktop's accessibility bus: the window and its
controls, text queries that answer at once at every offset, the announcements, and the actions of
the links and the toggle. Prints each failure and ends with status 1 on any."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, Gio, GLib

TITLE = 'Трубный калькулятор "Омрелит"'
# A query that has not answered in this time fails instead of waiting for ever.
Atspi.set_timeout(5000, 20000)

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


# What reaches a screen reader as announcements, by either path: Qt's own announcement event (Qt 6.8
# on), whose detail1 is its politeness, or, before it, the window's notification showing itself.
# Each is kept as (path, message, polite, from the window).
ATSPI_LIVE_POLITE = 1
heard = []
# A notification's name as a screen reader knows it that keeps the names it has read (as Orca 46 on
# does) until it is told of a change.
kept_names = {}
renamed = set()


def heard_name(event):
    renamed.add(event.source)


def heard_notification(event):
    source = event.source
    if event.detail1 and source.getRole() == pyatspi.ROLE_NOTIFICATION:
        if source not in kept_names or source in renamed:
            kept_names[source] = source.name
            renamed.discard(source)
        heard.append(("notification", kept_names[source], True, source.parent.getRole() == pyatspi.ROLE_FRAME))


def heard_announcement(event):
    heard.append(("announcement", event.any_data, event.detail1 == ATSPI_LIVE_POLITE,
                  event.source.getRole() == pyatspi.ROLE_FRAME))


# Changes of the expanded and collapsed states, as (source, state, set) in order.
state_changes = []


def heard_state_change(event):
    state_changes.append((event.source, event.type.split(":")[-1], bool(event.detail1)))


pyatspi.Registry.registerEventListener(heard_name, "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(heard_state_change, "object:state-changed:expanded",
                                       "object:state-changed:collapsed")
pyatspi.Registry.registerEventListener(heard_notification, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(heard_announcement, "object:announcement")


def wait_for(condition, seconds=10):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if condition():
            return True
        time.sleep(0.02)
    return False


def calculator():
    found = []

    def look():
        found[:] = [app for app in pyatspi.Registry.getDesktop(0)
                    if app is not None and app.name == "pipecalc" and app.childCount]
        return bool(found)

    if not wait_for(look, 30):
        sys.exit("FAIL: the calculator did not appear on the accessibility bus")
    return found[0][0]


def application_locale(accessible):
    """Asks the application of `accessible` for its locale, as its own bus connection answers."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return bus.call_sync(accessible.app.bus_name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application",
                         "GetLocale", GLib.Variant("(u)", (0,)), GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                         2000).unpack()[0]


def announced(message):
    """Whether the message was announced, polite and from the window, by the path of the program's Qt."""
    return wait_for(lambda: (path, message, True, True) in heard, 10)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def focus(control):
    control.queryComponent().grabFocus()
    check(wait_for(lambda: control.getState().contains(pyatspi.STATE_FOCUSED), 5), control.name + " takes the focus")


window = calculator()
check(window.getRole() == pyatspi.ROLE_FRAME and window.name == TITLE, "the window is a frame named by its caption")
toolkit = window.get_application()
qt_version = tuple(int(part) for part in toolkit.get_toolkit_version().split(".")[:2])
path = "announcement" if qt_version >= (6, 8) else "notification"
print("%s %s: announced by %s" % (toolkit.get_toolkit_name(), toolkit.get_toolkit_version(), path), flush=True)
check(application_locale(window) == "ru_RU", "the application speaks Russian")
controls = {child.name: child for child in window}
roles = [child.getRole() for child in window]
check(pyatspi.ROLE_FRAME not in roles and pyatspi.ROLE_FILLER not in roles,
      "no bullet or rule among the window's children")

# Every text query of every box and list answers at once, and a value's attributes cover all of it.
boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
              pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
              pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
longest = 0.0


def ask_every_query(name, text, length):
    """Every query at every offset; a query that does not answer ends the round (the program hangs)."""
    global longest
    for offset in range(length + 2):
        for boundary in boundaries:
            for query in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                started = time.monotonic()
                try:
                    query(offset, boundary)
                except Exception as error:
                    check(False, "%s %s(%d, %s): %s" % (name, query.__name__, offset, boundary, error))
                    return False
                longest = max(longest, time.monotonic() - started)
        if offset <= length:
            attributes, start, end = text.getAttributeRun(offset, False)
            check((start, end) == (0, length), "%s: attributes at %d run %d-%d" % (name, offset, start, end))
            check("language:ru" in attributes, "%s: language in %s" % (name, attributes))
    return True


for name, value in [("Длина трубы (м)", "38,88"), ("Масса трубы (кг)", "1e308 кг. Итог"), ("Тип труб", None)]:
    control = controls[name]
    text = control.queryText()
    if value is not None:
        control.queryEditableText().setTextContents(value)
    value = text.getText(0, -1)
    check(value, name + " has a value")
    if not ask_every_query(name, text, len(value)):
        sys.exit(1)
print("longest text query over the bus: %.1f ms" % (longest * 1000), flush=True)
check(window.name == TITLE, "the program answers after the text queries")

# What changes where the user is not is announced without the focus moving: a closed list moved with
# the keys, which tells nothing of its new value itself, and what follows from it; the other quantity
# of a calculation, the boxes that a pick in an open list reset. What the focused control speaks
# itself is not repeated: the box rewritten where Enter was pressed, the item picked in the open list.
focus(controls["Внешний диаметр (мм)"])
keys("Down")
# The boxes that the text queries filled go back to "0" with the pick.
check(announced("Внешний диаметр (мм): 21.3; Длина трубы (м): 0; Масса трубы (кг): 0"),
      "Down in a closed list and the reset are announced: %s" % heard)
diameters = controls["Внешний диаметр (мм)"]
keys("alt+Down")
check(wait_for(lambda: diameters.getState().contains(pyatspi.STATE_EXPANDED), 5), "the list opens")
items = diameters[0]
check([items[row].getState().contains(pyatspi.STATE_SELECTED) for row in range(3)] == [False, True, False],
      "the open list marks its current item selected")
keys("Escape")
check(wait_for(lambda: not diameters.getState().contains(pyatspi.STATE_EXPANDED), 5), "the list closes")
focus(controls["Длина трубы (м)"])
keys("ctrl+a")
subprocess.run(["xdotool", "type", "--delay", "20", "2"], check=True)
keys("Return")
check(announced("Масса трубы (кг): 3,42"), "the result is announced, the box rewritten where it was typed is not: %s"
      % heard)
check(controls["Внешний диаметр (мм)"].queryText().getText(0, -1) == "21.3", "a list's value is its text")
focus(diameters)
keys("alt+Down")
check(wait_for(lambda: diameters.getState().contains(pyatspi.STATE_EXPANDED), 5), "the list opens again")
keys("Down", "Return")
check(announced("Длина трубы (м): 0; Масса трубы (кг): 0"), "the boxes that a pick reset are announced: %s" % heard)
check(not [notice for notice in heard if "Внешний диаметр (мм): 22" in notice[1]],
      "the item picked in the open list is not announced: %s" % heard)

# The links are links that open as a click does; the toggle is a button that follows the window.
mail = [child for child in window if child.getRole() == pyatspi.ROLE_LINK]
check([link.description for link in mail] == ["Написать письмо поставщику", "Открыть сайт поставщика"],
      "the links' descriptions tell their purpose")
link = mail[0]
action = link.queryAction()
check(action.getName(0) == "Press", "a link's action is a press")
action.doAction(0)
opener_log = os.environ["OPENER_LOG"]
check(wait_for(lambda: os.path.exists(opener_log) and open(opener_log).read() == "mailto:" + link.name + "\n"),
      "the mail link's action hands mailto:%s to the opener" % link.name)
toggle = controls["Сведения о поставщике"]
# A screen reader keeps the states that it has read until it is told of a change.
toggle.get_application().set_cache_mask(Atspi.Cache.DEFAULT)
check(toggle.getRole() == pyatspi.ROLE_PUSH_BUTTON and toggle.getState().contains(pyatspi.STATE_EXPANDED),
      "the toggle is an expanded button")
for expanded, message in [(False, "Сведения о поставщике скрыты"), (True, "Сведения о поставщике показаны")]:
    fold = "unfolding" if expanded else "folding"
    del state_changes[:]
    toggle.queryAction().doAction(0)
    check(announced(message), "%s is announced: %s" % (fold, heard))
    told = [("collapsed", not expanded), ("expanded", expanded)]
    check(wait_for(lambda: sorted((state, on) for source, state, on in state_changes if source == toggle) == told, 5),
          "%s changes the toggle's states: %s" % (fold, state_changes))
    states = toggle.getState()
    check(states.contains(pyatspi.STATE_EXPANDED) == expanded and states.contains(pyatspi.STATE_COLLAPSED) != expanded,
          "the toggle reads back %s after %s" % ("expanded" if expanded else "collapsed", fold))
    check(link.getState().contains(pyatspi.STATE_SHOWING) == expanded,
          "the links are %s" % ("shown" if expanded else "hidden"))
# Each message once, by the one path: a screen reader would speak it twice.
check(all(notice[0] == path for notice in heard), "every message comes by %s: %s" % (path, heard))
check(len(heard) == len(set(heard)), "no message is announced twice: %s" % heard)
check((pyatspi.ROLE_NOTIFICATION in [child.getRole() for child in window]) == (path == "notification"),
      "the window has a notification among its children only while Qt has no announcement event")

sys.exit(1 if failures else 0)
