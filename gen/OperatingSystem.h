// The few calls into the operating system that the core makes, behind plain
// functions so that another system's version can sit beside this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The running executable's full path; empty when the system won't say.
std::string ExecutablePath();

// A high-resolution counter's current value, or 0 when there is none.
std::uint64_t HighResolutionCounter();
// Milliseconds since some fixed point; the fallback seed.
std::uint64_t TickCount();

// 0 on success, otherwise the system's error code.
int CreateDirectory(const std::string& path);

// An open file that no other program should open meanwhile.
struct FileHandle {
  int descriptor = -1;
};
// Creates the file or opens and empties an existing one; the existing file
// is left untouched when this fails. Returns 0 or the system's error code.
int CreateFileExclusive(const std::string& path, FileHandle& file);
// Bytes written, 0 when nothing could be written.
std::size_t WriteFile(FileHandle file, const std::uint8_t* data, std::size_t size);
void CloseFile(FileHandle& file);

// The system's message text for an error code.
std::string ErrorText(int errorCode);

// The path made absolute against the current directory.
std::string AbsolutePath(const std::string& path);

}  // namespace platform
