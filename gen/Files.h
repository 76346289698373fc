// Paths and folders as the generation run uses them. Paths are raw bytes,
// exactly as the file system holds them.
#pragma once

#include <string>
#include <string_view>

// The full path of the running executable.
std::string ParamStr0();

// Everything up to and including the last '/'; empty when there is none.
std::string ExtractFilePath(std::string_view path);

// Creates one folder whose parent exists; raises EInOutError otherwise.
void MkDir(const std::string& path);
