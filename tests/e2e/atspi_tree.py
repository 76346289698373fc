#!/usr/bin/python3
"""Prints what a screen reader learns about the program with the given
process id, read from the AT-SPI registry: each object of its accessible
tree on a line, indented by depth, as

    role "name" [value=N] [text="..."] [labelled-by="..."]

Prints nothing while the program has not registered yet. With --set-text,
first replaces the text of its editable text field through the bus, as
dictation or a braille display's keys do.

Usage: atspi_tree.py PID [--set-text TEXT]
"""
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The interface getters that this libatspi calls deprecated have no successor in it.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def describe(node):
    parts = [node.get_role_name(), '"%s"' % node.get_name()]
    value = node.get_value_iface()
    if value is not None:
        parts.append("value=%g" % value.get_current_value())
    text = node.get_text_iface()
    if text is not None:
        parts.append('text="%s"' % Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text)))
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names = [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
            parts.append('labelled-by="%s"' % ",".join(names))
    return " ".join(parts)


def walk(node, depth, out):
    out.append("  " * depth + describe(node))
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            walk(child, depth + 1, out)


def set_text(node, text):
    """Replaces the text of the first editable text at or below node."""
    editable = node.get_editable_text_iface()
    if editable is not None:
        return Atspi.EditableText.set_text_contents(editable, text)
    return any(
        child is not None and set_text(child, text)
        for child in (node.get_child_at_index(index) for index in range(node.get_child_count()))
    )


def applications_of(pid):
    """Each application on the bus that the process registered."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        try:
            if application is not None and application.get_process_id() == pid:
                yield application
        except gi.repository.GLib.Error:
            continue


def main():
    pid = int(sys.argv[1])
    new_text = sys.argv[3] if len(sys.argv) == 4 and sys.argv[2] == "--set-text" else None
    for application in applications_of(pid):
        if new_text is not None and not set_text(application, new_text):
            print("no editable text to set", file=sys.stderr)
            return 1
        lines = []
        walk(application, 0, lines)
        print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
