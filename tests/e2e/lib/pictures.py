#!/usr/bin/env python3
"""Checks a run's folder byte for byte.

    pictures.py FOLDER LAST [SEED]

FOLDER must hold exactly 0.bmp to LAST.bmp (none for a negative LAST), each
the 54 header bytes of tests/gen/PictureHeader.h and then 90,000 pixels of one
colour. With SEED, the random source seeded with it must have drawn the
folder's number and, picture by picture, each colour (red, green, blue);
without, each colour is one the run can draw (no component above 254).
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER_FILE = os.path.join(HERE, "..", "..", "gen", "PictureHeader.h")
PIXELS = 300 * 300


def header():
    with open(HEADER_FILE) as source:
        return bytes(int(number, 16) for number in re.findall(r"0x([0-9A-Fa-f]{2})", source.read()))


class RandomSource:
    def __init__(self, seed):
        self.seed = seed

    def draw(self, limit):
        self.seed = (self.seed * 134775813 + 1) % 2**32
        return (self.seed * limit) >> 32


def fail(message):
    sys.exit("pictures.py: %s" % message)


def main():
    folder, last = sys.argv[1], int(sys.argv[2])
    source = RandomSource(int(sys.argv[3], 0)) if len(sys.argv) > 3 else None
    expected_header = header()
    if len(expected_header) != 54:
        fail("no 54 header bytes in %s" % HEADER_FILE)
    name = os.path.basename(os.path.normpath(folder))
    if source:
        number = source.draw(999999999)
        if name != "%doutput" % number:
            fail("the seed draws the folder %doutput, not %s" % (number, name))
    names = sorted(os.listdir(folder))
    wanted = sorted("%d.bmp" % picture for picture in range(last + 1))
    if names != wanted:
        fail("%s holds %d entries, not exactly 0.bmp..%d.bmp" % (name, len(names), last))
    for picture in range(last + 1):
        with open(os.path.join(folder, "%d.bmp" % picture), "rb") as file:
            data = file.read()
        if data[:54] != expected_header:
            fail("%d.bmp: wrong header" % picture)
        if source:
            red, green, blue = source.draw(255), source.draw(255), source.draw(255)
        else:
            blue, green, red = data[54:57] if len(data) >= 57 else (255, 255, 255)
            if max(red, green, blue) > 254:
                fail("%d.bmp: a colour component above 254" % picture)
        if data[54:] != bytes((blue, green, red)) * PIXELS:
            fail("%d.bmp: not %d pixels of (%d, %d, %d)" % (picture, PIXELS, red, green, blue))
    print("%s: 0.bmp..%d.bmp, byte for byte" % (name, last))


if __name__ == "__main__":
    main()
