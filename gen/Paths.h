// Paths in the system's own separators (OperatingSystem.h holds them, one set
// per system), narrow or wide: where a path's file name begins, and reading a
// path from a system call that cuts it to its buffer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether a file name begins after the character: '/' on Linux; '\' and the
// ':' after a drive letter on Windows.
bool IsPathSeparator(char32_t character);

// The length of the folder part: up to and including the last separator; 0
// when there is none.
std::size_t FolderLength(std::string_view path);
std::size_t FolderLength(std::u16string_view path);

// Room no path needs: Windows' longest is 32,767 characters, a Linux link
// reads as at most a page.
inline constexpr std::size_t kRoomBeyondAnyPath = std::size_t(1) << 20;

// A path from a system call that cuts it to the buffer it is given and tells
// so only by filling that buffer whole (GetModuleFileNameW, readlink): read
// again into twice the room until it fits. read(buffer, size) returns the
// length read, 0 or less when the system won't say; the path is empty then,
// and when it would need more than kRoomBeyondAnyPath.
template <typename Char, typename Read>
std::basic_string<Char> ReadWholePath(std::size_t firstRoom, Read read) {
  for (std::size_t room = firstRoom;; room *= 2) {
    std::basic_string<Char> path(room, Char());
    const long long length = static_cast<long long>(read(path.data(), room));
    if (length <= 0) return {};
    if (static_cast<std::size_t>(length) < room) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    if (room >= kRoomBeyondAnyPath) return {};
  }
}
