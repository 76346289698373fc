/*
 * Fetches the executable's path, cuts paths after their folder part and turns a failed folder
 * creation into EInOutError.
 */
#include "Files.h"

#include "Errors.h"
#include "OperatingSystem.h"
#include "Paths.h"

std::string ParamStr0() { return platform::ExecutablePath(); }

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, FolderLength(path))); }

void MkDir(const std::string& path) {
  if (const int error = platform::MakeDirectory(path); error != 0) throw EInOutError(error, path);
}
