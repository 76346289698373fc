"""The resources of Tintarama.exe: the icon group MAINICON against the icon
the generator drew, the manifest, the version block, the window's
description TFORM1, and no other types."""
import struct
import unittest
import xml.etree.ElementTree as ElementTree

from executable_resources import RT_GROUP_ICON, RT_ICON, RT_MANIFEST, RT_RCDATA, RT_VERSION, arguments, load

ICON_SIZES = [128, 96, 72, 64, 48, 32, 24, 16]

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"


def icon_file_images(path):
    """The images of an .ico file as [(width, height, bits per pixel, bytes)]."""
    with open(path, "rb") as file:
        data = file.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind) == (0, 1), "not an icon file"
    images = []
    for index in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        images.append((width or 256, height or 256, bits, data[offset:offset + size]))
    return images


class IconTest(unittest.TestCase):
    def setUp(self):
        self.exe = load()
        group = self.exe.only(RT_GROUP_ICON, "MAINICON")
        reserved, kind, count = struct.unpack_from("<HHH", group, 0)
        self.assertEqual((reserved, kind), (0, 1), "MAINICON is no icon group")
        self.assertEqual(len(group), 6 + 14 * count)
        self.entries = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index) for index in range(count)]

    def test_group_lists_eight_sizes_of_32_bits(self):
        self.assertEqual([(width, height, bits) for width, height, _, _, _, bits, _, _ in self.entries],
                         [(size, size, 32) for size in ICON_SIZES])
        for _, _, colours, reserved, planes, _, _, _ in self.entries:
            self.assertEqual((colours, reserved, planes), (0, 0, 1))

    def test_every_image_is_an_uncompressed_32_bit_bitmap_with_a_mask(self):
        for width, _, _, _, _, _, size, image_id in self.entries:
            with self.subTest(size=width):
                image = self.exe.only(RT_ICON, image_id)
                self.assertEqual(len(image), size)
                self.assertNotEqual(image[:8], b"\x89PNG\r\n\x1a\n", "PNG-compressed")
                (header_size, bitmap_width, bitmap_height, planes, bits, compression,
                 _) = struct.unpack_from("<IiiHHII", image, 0)
                self.assertEqual((header_size, bitmap_width, bitmap_height, planes, bits, compression),
                                 (40, width, 2 * width, 1, 32, 0))
                mask_row = (width + 31) // 32 * 4
                self.assertEqual(len(image), 40 + width * width * 4 + mask_row * width)
                alphas = set(image[40 + 3:40 + width * width * 4:4])
                self.assertTrue({0, 255} <= alphas, "the picture uses no alpha channel")

    def test_images_are_those_the_generator_drew(self):
        drawn = icon_file_images(arguments["icon"])
        stored = [(width, height, bits, self.exe.only(RT_ICON, image_id))
                  for width, height, _, _, _, bits, _, image_id in self.entries]
        self.assertEqual(len(drawn), len(stored))
        for expected, actual in zip(drawn, stored):
            with self.subTest(size=expected[0]):
                self.assertEqual(expected, actual)

    def test_no_other_icons(self):
        self.assertEqual(self.exe.names_of(RT_GROUP_ICON), ["MAINICON"])
        self.assertEqual(sorted(self.exe.names_of(RT_ICON)), sorted(entry[7] for entry in self.entries))


class ManifestTest(unittest.TestCase):
    def setUp(self):
        exe = load()
        self.assertEqual(exe.names_of(RT_MANIFEST), [1], "one manifest, the program's own (id 1)")
        self.text = exe.only(RT_MANIFEST, 1).decode("utf-8")
        self.root = ElementTree.fromstring(self.text.encode("utf-8"))

    def test_asks_for_common_controls_version_6(self):
        identities = [element.attrib for element in
                      self.root.iter(f"{ASM_V1}assemblyIdentity")
                      if element.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual(identities, [{
            "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
            "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*",
        }])
        dependent = self.root.find(f"{ASM_V1}dependency/{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")
        self.assertIsNotNone(dependent)

    def test_runs_as_invoker_without_ui_access(self):
        levels = [element.attrib for element in self.root.iter(f"{ASM_V3}requestedExecutionLevel")]
        self.assertEqual(levels, [{"level": "asInvoker", "uiAccess": "false"}])
        path = f"{ASM_V3}trustInfo/{ASM_V3}security/{ASM_V3}requestedPrivileges/{ASM_V3}requestedExecutionLevel"
        self.assertIsNotNone(self.root.find(path))

    def test_declares_no_dpi_awareness(self):
        for word in ("dpiAware", "dpiAwareness", "windowsSettings"):
            with self.subTest(word=word):
                self.assertNotIn(word.lower(), self.text.lower())


class VersionTest(unittest.TestCase):
    def setUp(self):
        self.exe = load()
        self.assertEqual(self.exe.names_of(RT_VERSION), [1])
        self.exe.only(RT_VERSION, 1)  # one block, English (United States)
        self.pe = self.exe.pe

    def test_numbers(self):
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        numbers = {
            "file": (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                     fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF),
            "product": (fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF,
                        fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF),
        }
        self.assertEqual(numbers, {"file": (1, 0, 0, 0), "product": (1, 0, 0, 0)})
        self.assertEqual(fixed.FileType, 1, "VFT_APP")
        self.assertEqual(fixed.FileFlags & fixed.FileFlagsMask, 0, "no debug, pre-release or private flags")

    def file_info(self, key):
        blocks = [block for group in self.pe.FileInfo for block in group if block.Key == key]
        self.assertEqual(len(blocks), 1, key)
        return blocks[0]

    def test_strings_are_the_two_versions_only(self):
        tables = self.file_info(b"StringFileInfo").StringTable
        self.assertEqual({table.LangID: table.entries for table in tables},
                         {b"040904E4": {b"FileVersion": b"1.0.0.0", b"ProductVersion": b"1.0.0.0"}})

    def test_translation_is_english_united_states_code_page_1252(self):
        variables = self.file_info(b"VarFileInfo").Var
        self.assertEqual([variable.entry for variable in variables], [{b"Translation": "0x0409 0x04e4"}])


class FormTest(unittest.TestCase):
    def test_window_description(self):
        exe = load()
        if arguments["without_form"]:
            self.assertNotIn("TFORM1", exe.names_of(RT_RCDATA))
            self.assertEqual(exe.names_of(RT_RCDATA), [])
            return
        self.assertEqual(exe.names_of(RT_RCDATA), ["TFORM1"])
        with open(arguments["form"], "rb") as file:
            self.assertEqual(exe.only(RT_RCDATA, "TFORM1"), file.read())


class ResourceTypesTest(unittest.TestCase):
    def test_nothing_else(self):
        expected = {RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST}
        if not arguments["without_form"]:
            expected.add(RT_RCDATA)
        self.assertEqual({kind for kind, _ in load().resources}, expected)
