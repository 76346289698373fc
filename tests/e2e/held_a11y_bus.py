#!/usr/bin/python3
"""Serves the session's accessibility bus in place of the desktop's bus
launcher (org.a11y.Bus: the bus's address and its status), but holds back
every request for the address while the file HOLD exists and answers them
once it is gone; writes the file HELD when a request is held. A program
that asks while HOLD exists comes onto the bus only after its window is up,
as on a desktop whose session bus is slow at start-up.

Usage: held_a11y_bus.py HOLD HELD (runs until killed)
"""
import os
import subprocess
import sys

from gi.repository import Gio, GLib

INTERFACES = Gio.DBusNodeInfo.new_for_xml(
    """<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
</node>"""
)


def main():
    hold, held = sys.argv[1], sys.argv[2]
    # The accessibility bus itself, as the launcher starts it; its registry
    # is started on demand from the bus's own service folder.
    daemon = subprocess.Popen(
        [
            "dbus-daemon",
            "--config-file=/usr/share/defaults/at-spi2/accessibility.conf",
            "--nofork",
            "--print-address=1",
        ],
        stdout=subprocess.PIPE,
        text=True,
    )
    address = daemon.stdout.readline().strip()
    status = {"IsEnabled": False, "ScreenReaderEnabled": False}
    waiting = []
    session = Gio.bus_get_sync(Gio.BusType.SESSION)

    def answer_waiting():
        if os.path.exists(hold):
            return True
        for invocation in waiting:
            invocation.return_value(GLib.Variant("(s)", (address,)))
        waiting.clear()
        return False

    def method_call(_connection, _sender, _path, _interface, _method, _parameters, invocation):
        if not os.path.exists(hold):
            invocation.return_value(GLib.Variant("(s)", (address,)))
            return
        waiting.append(invocation)
        with open(held, "w", encoding="ascii") as marker:
            marker.write("held\n")
        if len(waiting) == 1:
            GLib.timeout_add(50, answer_waiting)

    def get_property(_connection, _sender, _path, _interface, name):
        return GLib.Variant("b", status[name])

    def set_property(connection, _sender, path, interface, name, value):
        status[name] = value.get_boolean()
        connection.emit_signal(
            None,
            path,
            "org.freedesktop.DBus.Properties",
            "PropertiesChanged",
            GLib.Variant("(sa{sv}as)", (interface, {name: value}, [])),
        )
        return True

    session.register_object("/org/a11y/bus", INTERFACES.lookup_interface("org.a11y.Bus"), method_call, None, None)
    session.register_object(
        "/org/a11y/bus", INTERFACES.lookup_interface("org.a11y.Status"), None, get_property, set_property
    )
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)  # SIGTERM: the bus goes with it
    Gio.bus_own_name_on_connection(
        session, "org.a11y.Bus", Gio.BusNameOwnerFlags.NONE, lambda *_: print("ready", flush=True), lambda *_: loop.quit()
    )
    try:
        loop.run()
    finally:
        daemon.terminate()
        daemon.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
