// Paths and folders as the generation run uses them. Paths hold the file
// system's names exactly (see OperatingSystem.h).
#pragma once

#include <string>
#include <string_view>

// The full path of the running executable.
std::string ParamStr0();

// Everything up to and including the last separator ('/' on Linux, '\' or
// ':' on Windows); empty when there is none.
std::string ExtractFilePath(std::string_view path);

// Creates one folder whose parent exists; raises EInOutError otherwise.
void MkDir(const std::string& path);
