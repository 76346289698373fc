/*
 * Lists a folder's entries to find a run's output folders and to compare the pictures in one with
 * the expected set.
 */
#include "GenerationRunSupport.h"

#include <algorithm>
#include <regex>
#include <set>

#include "PictureFile.h"

namespace fs = std::filesystem;

std::vector<fs::path> OutputFolders(const fs::path& dir) {
  std::vector<fs::path> folders;
  for (const FolderEntry& entry : ListFolder(dir)) {
    // A plain decimal number without leading zeros, at most nine digits, then "output"; files of
    // such a name don't count.
    if (entry.isFolder && std::regex_match(entry.name, std::regex("[1-9][0-9]{0,8}output|0output"))) {
      folders.push_back(dir / PathOf(entry.name));
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

void ExpectPictures(const fs::path& folder, int last) {
  std::set<std::string> names;
  for (const FolderEntry& entry : ListFolder(folder)) {
    names.insert(entry.name);
    EXPECT_EQ(entry.size, kPictureFileSize) << entry.name;
  }
  std::set<std::string> expected;
  // With last = -1 nothing is inserted, so the folder must be empty.
  for (int i = 0; i <= last; ++i) expected.insert(std::to_string(i) + ".bmp");
  EXPECT_EQ(names, expected) << NarrowPath(folder);
}
