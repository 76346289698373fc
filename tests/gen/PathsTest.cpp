#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files.h"
#include "Paths.h"

namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

TEST(GenPaths, SeparatorsAreTheSystemsOwn) {
  EXPECT_TRUE(IsPathSeparator(kWindows ? U'\\' : U'/'));
  EXPECT_EQ(IsPathSeparator(U':'), kWindows);  // after a drive letter
  EXPECT_EQ(IsPathSeparator(U'/'), !kWindows);
  EXPECT_EQ(IsPathSeparator(U'\\'), kWindows);
  for (const char32_t other : {U'a', U'.', U'\0', U'\u00AF', U'\uFF0F', U'\U0001F600'})
    EXPECT_FALSE(IsPathSeparator(other)) << static_cast<unsigned>(other);
}

TEST(GenPaths, FolderPartEndsAfterTheLastSeparator) {
  struct Row {
    std::string path;  // '/' stands for the system's separator
    std::size_t folderLength;
  };
  const Row rows[] = {
      {"/opt/tools/Tintarama", 11}, {"/opt/tools/", 11}, {"Tintarama", 0}, {"", 0}, {"/", 1}, {"/a.b/c.d", 5},
  };
  const char separator = kWindows ? '\\' : '/';
  for (Row row : rows) {
    for (char& c : row.path)
      if (c == '/') c = separator;
    const std::u16string wide(row.path.begin(), row.path.end());
    EXPECT_EQ(FolderLength(row.path), row.folderLength) << row.path;
    EXPECT_EQ(FolderLength(wide), row.folderLength) << row.path;
    EXPECT_EQ(ExtractFilePath(row.path), row.path.substr(0, row.folderLength));
  }
  // Bytes of a narrow name beyond ASCII never pass for separators.
  EXPECT_EQ(FolderLength("\xc3\xaf\xe2\xbc\x8f"), 0u);
  if (kWindows) {
    EXPECT_EQ(FolderLength(std::string_view("C:Tintarama.exe")), 2u);
    EXPECT_EQ(FolderLength(u"C:\\Tools/Tintarama.exe"), 3u);
  }
}

// A system call that cuts the path to the buffer it is given and returns the
// length it wrote; the rooms it was offered go to `rooms`.
struct CuttingCall {
  std::string path;
  std::vector<std::size_t>* rooms;
  long long operator()(char* buffer, std::size_t room) const {
    rooms->push_back(room);
    const std::size_t length = std::min(room, path.size());
    path.copy(buffer, length);
    return static_cast<long long>(length);
  }
};

TEST(GenPaths, ReadWholePathGrowsUntilThePathFitsWithRoomToSpare) {
  struct Row {
    std::size_t length;
    std::vector<std::size_t> rooms;
  };
  const Row rows[] = {
      {0, {260}},  // the system won't say: empty
      {259, {260}},
      {260, {260, 520}},  // a full buffer may have been cut
      {1000, {260, 520, 1040}},
  };
  for (const Row& row : rows) {
    std::vector<std::size_t> rooms;
    const std::string path(row.length, 'x');
    EXPECT_EQ(ReadWholePath<char>(260, CuttingCall{path, &rooms}), path);
    EXPECT_EQ(rooms, row.rooms) << row.length;
  }
}

TEST(GenPaths, ReadWholePathIsEmptyWhenTheSystemFailsOrNeverFits) {
  EXPECT_EQ(ReadWholePath<char>(260, [](char*, std::size_t) { return -1; }), "");
  std::size_t lastRoom = 0;
  const auto fillsAnyRoom = [&](char* buffer, std::size_t room) {
    std::fill_n(buffer, room, 'x');
    lastRoom = room;
    return static_cast<long long>(room);
  };
  EXPECT_EQ(ReadWholePath<char>(260, fillsAnyRoom), "");
  EXPECT_GE(lastRoom, kRoomBeyondAnyPath);
  EXPECT_LT(lastRoom, 2 * kRoomBeyondAnyPath);
}

}  // namespace
