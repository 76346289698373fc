#!/usr/bin/python3
"""Prints the command line of a desktop entry's Exec key as a launcher reads
it, each argument followed by a NUL: the value unescaped as a string by
GLib's key-file reader, %% made %, then split by its quoting rules.
Fails on any other field code, which the entry is not meant to hold.

Usage: desktop_exec.py ENTRY
"""
import re
import sys

import gi

gi.require_version("GLib", "2.0")
from gi.repository import GLib  # noqa: E402


def main() -> int:
    entry = GLib.KeyFile()
    entry.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)
    command = entry.get_string("Desktop Entry", "Exec")
    codes = re.findall(r"%[^%]", command.replace("%%", ""))
    if codes:
        print(f"unexpected field codes {codes} in {command!r}", file=sys.stderr)
        return 1
    ok, argv = GLib.shell_parse_argv(command.replace("%%", "%"))
    if not ok:
        return 1
    for argument in argv:
        sys.stdout.buffer.write(argument.encode("utf-8") + b"\0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
