#!/usr/bin/python3
"""Checks that the program with the given process id tells the AT-SPI bus
where its window and each of its controls are as the X server shows them:
the window's extents are its client area (X Y W H, from the X server); each
control's are where it is drawn, read from the picture of the client area
(grey levels, a line per row, as the screen tool prints them): the first and
last pixel of each framed control's frame on its middle row and column, the
label's ink within its rectangle, and the field's selected text (the whole
count, selected at start-up) under its characters' rectangles. With a SCALE,
each control's rectangle is also the one of the layout table (TABLE, the C++
tests' Form1Table.h) scaled by it, each edge rounded as Qt's painting rounds
it. The control at the centre of each, in screen and in window coordinates,
is that control, and the character at each character's centre is that one.
With --box, the same of the error box (an alert) and its parts: its client
area, its button's frame, the innermost part at each one's centre.
Prints a line for each check; exits with 1 on the first that fails.

Usage: atspi_places.py PID X Y W H GREYS TABLE [SCALE]
       atspi_places.py --box PID X Y W H GREYS
"""
import collections
import math
import re
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_tree import applications_of  # noqa: E402

ROLES = {"TLabel": "label", "TEdit": "text", "TButton": "push button", "TProgressBar": "progress bar"}
FRAMED = ("text", "push button", "progress bar")
# How far from the background a pixel is drawn on: the frames' faintest
# edges at fractional scales are some 30 grey levels from it.
INK = 12
SCREEN, WINDOW = Atspi.CoordType.SCREEN, Atspi.CoordType.WINDOW


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def ok(message):
    print("ok: " + message)


def box(extents):
    return (extents.x, extents.y, extents.width, extents.height)


def table_rectangles(path):
    found = {}
    pattern = r'\{"(\w+)", "\w+", \{(\d+), (\d+), (\d+), (\d+)\}'
    for match in re.finditer(pattern, open(path, encoding="utf-8").read()):
        if match.group(1) in ROLES:
            found[ROLES[match.group(1)]] = tuple(int(match.group(i)) for i in range(2, 6))
    return found


def scaled(rectangle, origin, scale):
    """Where Qt draws a logical rectangle: each edge rounded half up on its own."""

    def edge(value):
        return math.floor(value * scale + 0.5)

    x, y, width, height = rectangle
    return (origin[0] + edge(x), origin[1] + edge(y), edge(x + width) - edge(x), edge(y + height) - edge(y))


class Picture:
    def __init__(self, path, origin):
        self.rows = [[int(level) for level in line.split()] for line in open(path, encoding="ascii")]
        self.origin = origin
        self.background = self.rows[1][1]

    def at(self, x, y):
        return self.rows[y - self.origin[1]][x - self.origin[0]]

    def inked(self, x, y):
        return abs(self.at(x, y) - self.background) > INK

    def first_ink(self, points):
        return next((point for point in points if self.inked(*point)), None)

    def drawn_edges(self, rectangle):
        """Left, top, right and bottom pixel of the frame drawn around the
        rectangle, found from 4 pixels outside it inwards."""
        x, y, width, height = rectangle
        row, column = y + height // 2, x + width // 2
        left = self.first_ink((i, row) for i in range(x - 4, x + width))
        right = self.first_ink((i, row) for i in range(x + width + 3, x - 1, -1))
        top = self.first_ink((column, j) for j in range(y - 4, y + height))
        bottom = self.first_ink((column, j) for j in range(y + height + 3, y - 1, -1))
        return (left and left[0], top and top[1], right and right[0], bottom and bottom[1])

    def ink_outside(self, rectangle):
        x, y, width, height = rectangle
        return [
            (i, j)
            for j in range(y - 4, y + height + 4)
            for i in range(x - 4, x + width + 4)
            if not (x <= i < x + width and y <= j < y + height) and self.inked(i, j)
        ]

    def box_of_level(self, level, within):
        x, y, width, height = within
        points = [(i, j) for j in range(y, y + height) for i in range(x, x + width) if self.at(i, j) == level]
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if points else None


def window_of(pid, role):
    """The program's window of the role: a child of one of its applications
    (where Qt loads GTK 3, GTK's accessibility may register the process once
    more)."""
    for application in applications_of(pid):
        for child in (application.get_child_at_index(i) for i in range(application.get_child_count())):
            if child is not None and child.get_role_name() == role:
                return child
    return fail("no %s of process %d on the bus" % (role, pid))


def describe(node):
    return '%s "%s"' % (node.get_role_name(), node.get_name()) if node is not None else "nothing"


def check_lookups(frame, node, rectangle):
    x, y, width, height = rectangle
    centre = (x + width // 2, y + height // 2)
    frame_at = box(frame.get_component_iface().get_extents(SCREEN))
    for kind, point in ((SCREEN, centre), (WINDOW, (centre[0] - frame_at[0], centre[1] - frame_at[1]))):
        found = frame.get_component_iface().get_accessible_at_point(point[0], point[1], kind)
        if describe(found) != describe(node):
            fail("at %s %d,%d the bus finds %s, not %s" % (kind.value_nick, *point, describe(found), describe(node)))
    ok("%s is the control at its centre %d,%d, in screen and in window coordinates" % (describe(node), *centre))


def check_characters(frame, field, picture):
    text = field.get_text_iface()
    count = Atspi.Text.get_character_count(text)
    frame_at = box(frame.get_component_iface().get_extents(SCREEN))
    cells = [box(Atspi.Text.get_character_extents(text, i, SCREEN)) for i in range(count)]
    for index, (x, y, width, height) in enumerate(cells):
        centre = (x + width // 2, y + height // 2)
        for kind, point in ((SCREEN, centre), (WINDOW, (centre[0] - frame_at[0], centre[1] - frame_at[1]))):
            found = Atspi.Text.get_offset_at_point(text, point[0], point[1], kind)
            if found != index:
                fail("at %s %d,%d the field has character %d, not %d" % (kind.value_nick, *point, found, index))
    left, top = min(c[0] for c in cells), min(c[1] for c in cells)
    right, bottom = max(c[0] + c[2] for c in cells), max(c[1] + c[3] for c in cells)
    union = (left, top, right - left, bottom - top)
    # The selection's colour is what most of the characters' cells show.
    levels = collections.Counter(picture.at(i, j) for i in range(left, right) for j in range(top, bottom))
    field_at = box(field.get_component_iface().get_extents(SCREEN))
    inner = (field_at[0] + 2, field_at[1] + 2, field_at[2] - 4, field_at[3] - 4)
    selection = picture.box_of_level(levels.most_common(1)[0][0], inner)
    if selection != union:
        fail("the field's characters are at %s on the bus, its selected text is drawn at %s" % (union, selection))
    ok("the field's %d characters are where its selected text is drawn, %s, and each is found at its centre" % (
        count, union))


def check_window(window, client):
    window_at = box(window.get_component_iface().get_extents(SCREEN))
    if window_at != client:
        fail("%s is at %s on the bus, its client area at %s" % (describe(window), window_at, client))
    ok("%s is at its client area %s" % (describe(window), client))


def check_drawn(node, at, picture):
    if node.get_role_name() in FRAMED:
        drawn = picture.drawn_edges(at)
        wanted = (at[0], at[1], at[0] + at[2] - 1, at[1] + at[3] - 1)
        if drawn != wanted:
            fail("%s is at %s on the bus, its frame is drawn from %s to %s" % (describe(node), at, drawn[:2], drawn[2:]))
    else:
        outside = picture.ink_outside(at)
        if outside:
            fail("%s is at %s on the bus, it is drawn at %s outside" % (describe(node), at, outside[:4]))
    ok("%s is at %s, where it is drawn" % (describe(node), at))


def check_main_window(pid, client, picture, table, scale):
    frame = window_of(pid, "frame")
    check_window(frame, client)
    field = None
    for node in (frame.get_child_at_index(i) for i in range(frame.get_child_count())):
        role = node.get_role_name()
        at = box(node.get_component_iface().get_extents(SCREEN))
        if scale is not None:
            expected = scaled(table[role], client[:2], scale)
            if at != expected:
                fail("%s is at %s on the bus, the table scaled by %g puts it at %s" % (describe(node), at, scale,
                                                                                     expected))
        check_drawn(node, at, picture)
        check_lookups(frame, node, at)
        if role == "text":
            field = node
    if field is None:
        fail("no field on the bus")
    check_characters(frame, field, picture)


def leaves(node):
    children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    return [leaf for child in children if child is not None for leaf in leaves(child)] if children else [node]


def check_box(pid, client, picture):
    """The error box: its button drawn where the bus puts it, and each of its
    innermost parts found at its centre."""
    alert = window_of(pid, "alert")
    check_window(alert, client)
    for node in leaves(alert):
        at = box(node.get_component_iface().get_extents(SCREEN))
        if node.get_role_name() in FRAMED:
            check_drawn(node, at, picture)
        check_lookups(alert, node, at)


def main():
    on_box = sys.argv[1] == "--box"
    args = sys.argv[2:] if on_box else sys.argv[1:]
    pid, client = int(args[0]), tuple(int(value) for value in args[1:5])
    picture = Picture(args[5], client[:2])
    if on_box:
        check_box(pid, client, picture)
    else:
        check_main_window(pid, client, picture, table_rectangles(args[6]), float(args[7]) if len(args) > 7 else None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
