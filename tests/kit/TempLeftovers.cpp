/*
 * Finds entries of the temporary folder by their prefix and reports those not yet in a remembered
 * set, after pointing TMP and TEMP at a folder named after this process's id.
 */
#include "TempLeftovers.h"

#include <windows.h>

namespace {

std::set<std::wstring> TestEntriesInTemp() {
  std::set<std::wstring> names;
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH) return names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((std::wstring(temp, length) + L"tintarama*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.insert(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

}  // namespace

TTempLeftovers::TTempLeftovers() {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length != 0 && length <= MAX_PATH) {
    folder_ = std::wstring(temp, length) + L"tintarama-kit-" + std::to_wstring(GetCurrentProcessId());
    if (CreateDirectoryW(folder_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
      SetEnvironmentVariableW(L"TMP", folder_.c_str());
      SetEnvironmentVariableW(L"TEMP", folder_.c_str());
    } else {
      folder_.clear();
    }
  }
  // Has to follow the redirection: GetTempPathW looks at TMP first, so this lists the new folder,
  // or the former one if none could be made.
  seen_ = TestEntriesInTemp();
}

TTempLeftovers::~TTempLeftovers() {
  if (!folder_.empty()) RemoveDirectoryW(folder_.c_str());
}

std::wstring TTempLeftovers::New() {
  std::wstring names;
  // insert().second is true only for a name not yet in seen_, so a name is reported once.
  for (const std::wstring& name : TestEntriesInTemp())
    if (seen_.insert(name).second) names += (names.empty() ? L"" : L", ") + name;
  return names;
}
