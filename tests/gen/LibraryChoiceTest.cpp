// The portable archive's choice at start between the system's copy of a
// library and its own: each case runs in a child process of its own, whose
// loader starts with nothing of the case loaded, against the real loader and
// the machine's own libraries.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "OperatingSystem.h"
#include "TestSupport.h"

namespace {

// The probe library (LibraryProbe.c), which no system has: named in the
// folder as a library the system has (zlib) or lacks.
const std::filesystem::path kProbe = TINTARAMA_LIBRARY_PROBE;

// Whether a library from the folder is loaded.
bool LoadedFrom(const std::string& folder) {
  struct Search {
    std::string prefix;
    bool found = false;
  } search{folder + "/"};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* context) {
        auto& state = *static_cast<Search*>(context);
        if (std::string(info->dlpi_name).rfind(state.prefix, 0) == 0) state.found = true;
        return 0;
      },
      &search);
  return search.found;
}

struct ChoiceCase {
  const char* name;
  const char* list;          // FOLDER/libraries; nullptr: no list
  const char* fileName;      // the probe's name in the folder
  bool fromTheFolder;        // the folder's copy is loaded
  const char* loadedByName;  // a library then loaded that a later request by this name finds, or nullptr
};

class GenLibraryChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(GenLibraryChoice, LoadsTheSystemsCopyWhereItServesTheFoldersOtherwise) {
  const ChoiceCase& choice = GetParam();
  TempDir folder;
  const std::string folderPath = folder.path().string();
  std::filesystem::copy_file(kProbe, folder.path() / choice.fileName);
  if (choice.list) std::ofstream(folder.path() / "libraries") << choice.list;
  EXPECT_EXIT(
      {
        platform::LoadLibrariesPreferringTheSystems(folderPath);
        if (LoadedFrom(folderPath) != choice.fromTheFolder) std::_Exit(2);
        if (choice.loadedByName && ::dlopen(choice.loadedByName, RTLD_NOW | RTLD_NOLOAD) == nullptr) std::_Exit(3);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "")
      << "exit 2: the copy loaded is not the one expected; exit 3: no library of that name is loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenLibraryChoice,
    testing::Values(ChoiceCase{"TheSystemHasIt", "libz.so.1 zlibVersion inflate\n", "libz.so.1", false, "libz.so.1"},
                    ChoiceCase{"TheSystemsCopyLacksASymbol", "libz.so.1 zlibVersion tintarama_library_probe\n",
                               "libz.so.1", true, nullptr},
                    ChoiceCase{"TheSystemLacksIt", "libtintarama-absent.so.3 tintarama_library_probe\n",
                               "libtintarama-absent.so.3", true, "libtintarama_probe.so.1"},
                    ChoiceCase{"NoList", nullptr, "libtintarama-absent.so.3", false, nullptr},
                    ChoiceCase{"BlankLinesAndNoSymbols", "\n\nlibtintarama-absent.so.3\n", "libtintarama-absent.so.3",
                               true, "libtintarama_probe.so.1"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
