/*
 * Creates, writes and closes one file through the platform functions. Write wraps its block as a
 * single piece, so both write methods end in WriteToFile; where the system can't take several
 * pieces, the base class joins them and comes back through Write.
 */
#include "FileSink.h"

#include "Errors.h"

namespace {

// The system's text without trailing blanks, control characters or full stops.
std::string TrimmedErrorText(int errorCode) {
  std::string text = platform::ErrorText(errorCode);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
  return text;
}

}  // namespace

FileSink::FileSink(const std::string& path) {
  if (const int error = platform::CreateFileExclusive(path, file_); error != 0) {
    throw EFCreateError("Cannot create file \"" + platform::AbsolutePath(path) + "\". " + TrimmedErrorText(error));
  }
}

FileSink::~FileSink() { platform::CloseFile(file_); }

std::size_t FileSink::Write(const std::uint8_t* data, std::size_t size) {
  const TBytes block(data, size);
  return WritePieces(std::span<const TBytes>(&block, 1));
}

std::size_t FileSink::WritePieces(std::span<const TBytes> pieces) {
  if (pieces.size() > 1 && !platform::kWritesPieces) return ByteSink::WritePieces(pieces);
  return platform::WriteToFile(file_, pieces);
}

void FileSink::Close() {
  // CloseFile marks the handle closed even on failure, so the destructor's later call does
  // nothing.
  if (!platform::CloseFile(file_)) throw EWriteError("Stream write error");
}
