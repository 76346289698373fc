"""Tintarama.exe as windows_resources_test.py reads it: its resources by type
and name, and the arguments the tests were given."""
import pefile

RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
RT_RCDATA = pefile.RESOURCE_TYPE["RT_RCDATA"]
RT_VERSION = pefile.RESOURCE_TYPE["RT_VERSION"]
RT_MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]
ENGLISH_US = 0x0409

arguments = {}


def resource_name(entry):
    return str(entry.name) if entry.name is not None else entry.id


class Executable:
    """The parsed executable with its resources as {(type, name): [(language, bytes)]}."""

    def __init__(self, path):
        self.pe = pefile.PE(path)
        self.resources = {}
        directory = getattr(self.pe, "DIRECTORY_ENTRY_RESOURCE", None)  # none in a program without resources
        for type_entry in directory.entries if directory else []:
            for name_entry in type_entry.directory.entries:
                key = (type_entry.id, resource_name(name_entry))
                for language_entry in name_entry.directory.entries:
                    rva = language_entry.data.struct.OffsetToData
                    size = language_entry.data.struct.Size
                    self.resources.setdefault(key, []).append(
                        (language_entry.id, self.pe.get_data(rva, size)))

    def names_of(self, resource_type):
        return sorted((name for kind, name in self.resources if kind == resource_type), key=str)

    def only(self, resource_type, name):
        """The one English (United States) instance of a resource."""
        instances = self.resources.get((resource_type, name), [])
        if len(instances) != 1:
            raise AssertionError(f"{len(instances)} instances of resource {resource_type}/{name}")
        language, data = instances[0]
        if language != ENGLISH_US:
            raise AssertionError(f"resource {resource_type}/{name} has language {language:#06x}")
        return data


def load():
    if "exe" not in arguments:
        arguments["exe"] = Executable(arguments["path"])
    return arguments["exe"]
