#!/usr/bin/env python3
"""Runs a command with its standard input and error on a pseudo-terminal of
its own (its controlling terminal), standard output to a file, and keeps
what the terminal showed.

    on_terminal.py TRANSCRIPT STDOUT [--hold-until FILE SIZE KEYS] -- COMMAND...

With --hold-until, the terminal holds back the command's output from the
start (as Ctrl+S does), so that its first write to the terminal waits; once
FILE is SIZE bytes long the command is waiting there, and KEYS are typed
(a caret and a letter for a control key, "^C" for Ctrl+C) or, for a name
like SIGTERM, that signal sent to it; then the output is let go (Ctrl+Q).
Exits with the command's exit status, 128 + N when signal N ended it.
"""
import fcntl
import os
import select
import signal
import subprocess
import sys
import termios
import time


def main():
    transcript_path, stdout_path, rest = sys.argv[1], sys.argv[2], sys.argv[3:]
    hold = None
    if rest[0] == "--hold-until":
        hold = (rest[1], int(rest[2]), rest[3])
        rest = rest[4:]
    assert rest[0] == "--"
    command = rest[1:]

    master, slave = os.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[0] |= termios.IXON  # Ctrl+S and Ctrl+Q stop and start output
    attributes[3] |= termios.ISIG  # Ctrl+C interrupts
    termios.tcsetattr(slave, termios.TCSANOW, attributes)

    def own_terminal():
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        signal.signal(signal.SIGINT, signal.SIG_DFL)

    if hold:
        os.write(master, b"\x13")  # Ctrl+S, before the command writes anything
    with open(stdout_path, "wb") as stdout:
        child = subprocess.Popen(command, stdin=slave, stdout=stdout, stderr=slave, preexec_fn=own_terminal)
    os.close(slave)

    shown = bytearray()

    def read_terminal(timeout):
        ready, _, _ = select.select([master], [], [], timeout)
        if not ready:
            return True
        try:
            data = os.read(master, 65536)
        except OSError:  # the command and everything it started have closed the terminal
            return False
        shown.extend(data)
        return bool(data)

    if hold:
        path, size, keys = hold
        while not (os.path.exists(path) and os.path.getsize(path) >= size):
            if child.poll() is not None:
                sys.exit("on_terminal.py: the command ended before %s was %d bytes" % (path, size))
            read_terminal(0.05)
        if keys.startswith("SIG"):
            os.kill(child.pid, getattr(signal, keys))
        else:
            os.write(master, keys.replace("^C", "\x03").encode())
        os.write(master, b"\x11")  # Ctrl+Q lets the output go
    while child.poll() is None:
        read_terminal(0.05)
    while read_terminal(0.2) and select.select([master], [], [], 0)[0]:
        pass
    with open(transcript_path, "wb") as transcript:
        transcript.write(shown)
    status = child.returncode
    sys.exit(128 - status if status < 0 else status)


if __name__ == "__main__":
    main()
