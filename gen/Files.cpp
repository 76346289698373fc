/*
 * Wraps the platform's path and folder calls, turning a failed folder creation into an
 * EInOutError.
 */
#include "Files.h"

#include <utility>

#include "Errors.h"
#include "OperatingSystem.h"
#include "Paths.h"

std::string ParamStr0() { return platform::ExecutablePath(); }

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, FolderLength(path))); }

HeldFolder MkDir(const std::string& path) {
  platform::FolderHandle folder;
  if (const int error = platform::MakeDirectory(path, folder); error != 0) throw EInOutError(error, path);
  // FolderHandle has no destructor, so only the HeldFolder closes it.
  return HeldFolder(std::move(folder));
}
