#!/usr/bin/env python3
"""Marks undefined dynamic symbols of an ELF file weak, in place.

Usage: weaken-symbols.py FILE SYMBOL...

The loader binds a weak reference that no loaded library defines to zero
instead of refusing to start the program, so a library whose entry points
the program never calls need not be present. Only the symbol table's binding
bits change: the file keeps its size and layout.
"""
import struct
import sys

SHT_DYNSYM = 11
STB_WEAK = 2


def main():
    path, names = sys.argv[1], set(sys.argv[2:])
    with open(path, "r+b") as elf:
        data = bytearray(elf.read())
        if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
            sys.exit(f"{path}: not a 64-bit little-endian ELF file")
        section_offset, = struct.unpack_from("<Q", data, 0x28)
        entry_size, count = struct.unpack_from("<HH", data, 0x3A)
        sections = [struct.unpack_from("<IIQQQQIIQQ", data, section_offset + i * entry_size) for i in range(count)]
        weakened = set()
        for _, kind, _, _, offset, size, link, _, _, symbol_size in sections:
            if kind != SHT_DYNSYM:
                continue
            strings = sections[link][4]
            for at in range(offset, offset + size, symbol_size):
                name_offset, info, _, section_index = struct.unpack_from("<IBBH", data, at)
                end = data.index(0, strings + name_offset)
                name = data[strings + name_offset:end].decode()
                if section_index == 0 and name in names:
                    data[at + 4] = (STB_WEAK << 4) | (info & 0xF)
                    weakened.add(name)
        missing = names - weakened
        if missing:
            sys.exit(f"{path}: no undefined symbol {', '.join(sorted(missing))}")
        elf.seek(0)
        elf.write(data)


if __name__ == "__main__":
    main()
