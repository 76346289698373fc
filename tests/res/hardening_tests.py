"""What Tintarama.exe imports, only system DLLs, and its hardening: ASLR with
high-entropy addresses (and the relocations it needs), DEP, and the stack
protector linked in."""
import os
import unittest

import pefile

from executable_resources import load

# DLLs that come with Windows itself; anything else would have to ship
# beside the program.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                       "windows-system-dlls.txt"), encoding="ascii") as dll_list:
    SYSTEM_DLLS = {line.strip() for line in dll_list if line.strip() and not line.startswith("#")}
SYSTEM_DLL_PREFIXES = ("api-ms-win-",)


class ImportTest(unittest.TestCase):
    def test_only_system_dlls(self):
        pe = load().pe
        dlls = [entry.dll.decode("ascii").lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
        dlls += [entry.dll.decode("ascii").lower() for entry in getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])]
        self.assertIn("kernel32.dll", dlls)
        foreign = [dll for dll in dlls if dll not in SYSTEM_DLLS and not dll.startswith(SYSTEM_DLL_PREFIXES)]
        self.assertEqual(foreign, [], f"imports beyond the system's DLLs (all: {sorted(set(dlls))})")


class HardeningTest(unittest.TestCase):
    def setUp(self):
        self.pe = load().pe

    def test_address_space_layout_randomisation_and_data_execution_prevention(self):
        characteristics = self.pe.OPTIONAL_HEADER.DllCharacteristics
        for flag in ("IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE", "IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA",
                     "IMAGE_DLLCHARACTERISTICS_NX_COMPAT"):
            with self.subTest(flag=flag):
                self.assertTrue(characteristics & pefile.DLL_CHARACTERISTICS[flag], f"{characteristics:#06x}")

    def test_terminal_server_aware_as_programs_linked_by_the_platforms_own_tools(self):
        characteristics = self.pe.OPTIONAL_HEADER.DllCharacteristics
        flag = pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE"]
        self.assertTrue(characteristics & flag, f"{characteristics:#06x}")

    def test_relocations_kept_so_that_windows_can_move_the_program(self):
        relocations = self.pe.OPTIONAL_HEADER.DATA_DIRECTORY[
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
        self.assertGreater(relocations.Size, 0)

    def test_stack_protector_linked_in(self):
        # A stripped program keeps no symbol names; the protector's report does.
        data = self.pe.__data__
        self.assertIn(b"*** stack smashing detected ***", bytes(data))
