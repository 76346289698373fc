#!/usr/bin/python3
"""Reads the resources back from Tintarama.exe and checks them: the icon group
MAINICON against the icon the generator drew, the manifest, the version block,
the window's description TFORM1, and that only system DLLs are imported. Also
the program's hardening: ASLR with high-entropy addresses (and the relocations
it needs), DEP, and the stack protector linked in.

Usage: windows_resources_test.py EXE ICON.ico UNIT1.ui [--without-form]
"""
import sys
import unittest

# The modules beside this one leave no compiled copies in the source tree.
sys.dont_write_bytecode = True

# unittest.main runs the test cases it finds among this module's names.
from executable_resources import arguments  # noqa: E402
from hardening_tests import HardeningTest, ImportTest  # noqa: E402,F401
from resource_tests import FormTest, IconTest, ManifestTest, ResourceTypesTest, VersionTest  # noqa: E402,F401


def main():
    args = sys.argv[1:]
    without_form = "--without-form" in args
    args = [arg for arg in args if arg != "--without-form"]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    arguments.update(path=args[0], icon=args[1], form=args[2], without_form=without_form)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
