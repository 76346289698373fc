// Paths and folders as the generation run uses them. Paths hold the file
// system's names exactly (see OperatingSystem.h).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "OperatingSystem.h"

// The full path of the running executable.
std::string ParamStr0();

// Everything up to and including the last separator ('/' on Linux, '\' or
// ':' on Windows); empty when there is none.
std::string ExtractFilePath(std::string_view path);

// A folder a run made, held open while the run writes into it (see
// platform::FolderHandle); let go when this goes.
class HeldFolder {
 public:
  explicit HeldFolder(platform::FolderHandle handle) : handle_(std::move(handle)) {}
  ~HeldFolder() { platform::CloseFolder(handle_); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  const platform::FolderHandle& Handle() const { return handle_; }

 private:
  platform::FolderHandle handle_;
};

// Creates one folder whose parent exists and holds it; raises EInOutError
// otherwise.
HeldFolder MkDir(const std::string& path);
