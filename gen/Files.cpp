#include "Files.h"

#include "Errors.h"
#include "OperatingSystem.h"

std::string ParamStr0() { return platform::ExecutablePath(); }

std::string ExtractFilePath(std::string_view path) {
  const std::size_t separator = path.find_last_of(platform::kPathSeparators);
  return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

void MkDir(const std::string& path) {
  if (const int error = platform::MakeDirectory(path); error != 0) throw EInOutError(error, path);
}
