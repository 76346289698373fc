"""Checks pictures byte for byte: each file is the 54 bytes of headers every
picture starts with (tests/gen/PictureHeader.h) followed by 300 x 300
pixels of one colour, the file's first.
Usage: pictures.py HEADER_FILE PICTURE...
Prints what differs and exits 1 on the first picture that is not exact."""
import pathlib
import re
import sys

PIXELS = 300 * 300


def main():
    header_file, *pictures = sys.argv[1:]
    text = pathlib.Path(header_file).read_text()
    header = bytes(int(digits, 16) for digits in re.findall(r"0x([0-9A-Fa-f]{2})", text))
    if len(header) != 54:
        sys.exit(f"{header_file}: {len(header)} header bytes, not 54")
    for picture in pictures:
        data = pathlib.Path(picture).read_bytes()
        colour = data[len(header):len(header) + 3]
        expected = header + colour * PIXELS
        if data != expected:
            at = next((i for i, (a, b) in enumerate(zip(data, expected)) if a != b), min(len(data), len(expected)))
            sys.exit(f"{picture}: {len(data)} bytes, differs from the picture of colour {colour.hex()} at byte {at}")
    print(f"{len(pictures)} pictures exact")


main()
