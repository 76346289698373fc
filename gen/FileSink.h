// A new or emptied file as a byte sink. The file is closed exactly once: by
// Close, which raises EWriteError when the system reports the close failed (a
// delayed write that never arrived), or else, errors unheard, when the sink
// goes (an error is already on its way then).
#pragma once

#include <string>

#include "ByteSink.h"
#include "OperatingSystem.h"

class FileSink final : public ByteSink {
 public:
  // Creates the file or replaces one of that name, which no other program may
  // open meanwhile; raises EFCreateError when the system refuses.
  explicit FileSink(const std::string& path);
  // The same for a name in a folder held open.
  FileSink(const platform::FolderHandle& folder, const std::string& name);
  // Takes over a file already open.
  explicit FileSink(platform::FileHandle file) : file_(file) {}
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  std::size_t Write(const std::uint8_t* data, std::size_t size) override;
  // One system call where the system takes pieces lying apart; joined first
  // where it does not.
  std::size_t WritePieces(std::span<const TBytes> pieces) override;
  void Close();

 private:
  platform::FileHandle file_;
};
