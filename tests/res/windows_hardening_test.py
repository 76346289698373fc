#!/usr/bin/python3
"""Checks a Windows program without resources of its own, such as
Tintarama.com: only system DLLs imported, ASLR with high-entropy addresses
(and the relocations it needs), DEP, and the stack protector linked in.

Usage: windows_hardening_test.py EXE
"""
import sys
import unittest

# The modules beside this one leave no compiled copies in the source tree.
sys.dont_write_bytecode = True

# unittest.main runs the test cases it finds among this module's names.
from executable_resources import arguments  # noqa: E402
from hardening_tests import HardeningTest, ImportTest  # noqa: E402,F401


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    arguments.update(path=sys.argv[1])
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
