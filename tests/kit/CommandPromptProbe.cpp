// Does cmd find Tintarama.com for "Tintarama", wait for it and get its exit
// status? From the kit's folder, "cmd /c Tintarama --count 3 --into DIR" must
// end with 0 and print the path of a new folder in DIR holding 0.bmp to 3.bmp,
// and "cmd /c Tintarama --count abc" must end with 2. One case: exit code 0 a
// pass; what failed goes to standard output.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ProbeText.h"  // print

namespace {

// The result keeps its trailing separator: C:\kit\probe.exe gives C:\kit\. A path without a
// separator would give an empty string, since npos + 1 wraps to 0.
std::wstring OwnFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// Runs "cmd /c COMMAND" in folder; its standard output as wide text.
DWORD RunInCmd(const std::wstring& folder, const std::wstring& command, std::wstring& output) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inheritable, 0);
  // Both pipe ends were created inheritable; the child needs just the write end, so the read end
  // is withdrawn before CreateProcessW.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command line, so this has to be a modifiable string.
  std::wstring commandLine = L"cmd /c " + command;
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    // 0xFFFFFFFF as a DWORD, which matches neither 0 nor 2, so Probe reports a failed start as a
    // failure.
    return static_cast<DWORD>(-1);
  }
  // Our copy of the write end must go before the reading starts: while it stays open, ReadFile
  // would never see the end of the pipe.
  CloseHandle(writeEnd);
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(readEnd);
  // Waiting comes after draining the pipe. The other way round, a child that filled the pipe would
  // block on writing while we blocked on its exit.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // A redirected console program writes in the console's code page.
  UINT codePage = GetConsoleOutputCP();
  // GetConsoleOutputCP gives 0 when it fails, as it does without a console.
  if (codePage == 0) codePage = GetOEMCP();
  // The first call just measures. With the byte count passed explicitly, no terminator is counted,
  // so the string gets exactly the converted length.
  output.assign(static_cast<std::size_t>(
                    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0)),
                L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), output.data(),
                      static_cast<int>(output.size()));
  while (!output.empty() && (output.back() == L'\n' || output.back() == L'\r')) output.pop_back();
  return exitCode;
}

bool Fail(const std::wstring& what) {
  print(L"FAILED: " + what + L"\n");
  return false;
}

bool Probe(const std::wstring& kit, const std::wstring& place) {
  std::wstring output;
  const DWORD made = RunInCmd(kit, L"Tintarama --count 3 --into \"" + place + L"\"", output);
  if (made != 0) return Fail(L"\"Tintarama --count 3\" ended with " + std::to_wstring(made) + L": " + output);
  const std::wstring folder = output;
  // After place come a separator, at least one character and the six of "output", hence 8:
  // "\output" alone has 7 and is refused.
  if (folder.rfind(place + L"\\", 0) != 0 || folder.size() < place.size() + 8 ||
      folder.compare(folder.size() - 6, 6, L"output") != 0)
    return Fail(L"the path printed is not a new folder in " + place + L": " + folder);
  for (int picture = 0; picture <= 3; ++picture) {
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    const std::wstring file = folder + L"\\" + std::to_wstring(picture) + L".bmp";
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &facts) || facts.nFileSizeLow != 270054)
      return Fail(file + L" is not a whole picture");
  }
  print(L"cmd ran Tintarama.com: " + folder + L"\n");
  const DWORD refused = RunInCmd(kit, L"Tintarama --count abc", output);
  if (refused != 2) return Fail(L"\"Tintarama --count abc\" ended with " + std::to_wstring(refused));
  return true;
}

// Works depth first, because RemoveDirectoryW takes only empty folders.
void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      // Following these two entries would recurse into the same folder or its parent.
      if (name == L"." || name == L"..") continue;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveFolder(folder + L"\\" + name);
      else
        DeleteFileW((folder + L"\\" + name).c_str());
    } while (FindNextFileW(search, &entry));
    // An open search handle would keep the folder from being removed.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace

int wmain() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  // The space makes the quotes in Probe's command necessary, and the accented letter must survive
  // the code page conversion for Probe's prefix comparison to match.
  const std::wstring place = std::wstring(temp) + L"tintarama command \u00e9 " + std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(place.c_str(), nullptr)) {
    print(L"FAILED: no folder " + place + L"\n");
    return 1;
  }
  // The result is held so that the folder is removed after a failure too.
  const bool passed = Probe(OwnFolder(), place);
  RemoveFolder(place);
  return passed ? 0 : 1;
}
