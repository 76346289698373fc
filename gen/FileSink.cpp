/*
 * Creates a file through the platform layer and writes to it, turning a failed creation or Close
 * into an exception. A short or empty write shows only in the returned count, so the caller must
 * follow it up, as WriteWhole does.
 */
#include "FileSink.h"

#include "Errors.h"

namespace {

// The system's text without trailing blanks, control characters or full stops.
std::string TrimmedErrorText(int errorCode) {
  // Not one of the system's own codes, so its text has to come from here.
  if (errorCode == platform::kNotARegularFile) return "Not a regular file";
  std::string text = platform::ErrorText(errorCode);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
  return text;
}

// Raises EFCreateError for the error code of the file's creation, if any.
void CheckCreated(int errorCode, const std::string& path) {
  if (errorCode == 0) return;
  throw EFCreateError("Cannot create file \"" + platform::AbsolutePath(path) + "\". " + TrimmedErrorText(errorCode));
}

}  // namespace

FileSink::FileSink(const std::string& path) { CheckCreated(platform::CreateFileExclusive(path, file_), path); }

FileSink::FileSink(const platform::FolderHandle& folder, const std::string& name) {
  // The joined path serves only the error text; the file is created by name in the held folder.
  CheckCreated(platform::CreateFileExclusive(folder, name, file_), folder.path + name);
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
  // CloseFile marks the handle closed even on failure, so the destructor doesn't close it again.
  if (!platform::CloseFile(file_)) throw EWriteError("Stream write error");
}
