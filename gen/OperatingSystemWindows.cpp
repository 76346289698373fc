// Windows version of the system calls the core makes. Paths come in as WTF-8
// and are converted to UTF-16 for every call, so no name is ever narrowed to
// a code page; paths too long for the classic limit get the \\?\ form.
#include "OperatingSystem.h"

#include <windows.h>

#include <shellapi.h>  // needs windows.h first

#include <algorithm>
#include <climits>
#include <vector>

#include "Paths.h"
#include "WideText.h"

namespace platform {

const char kPathDelimiter = '\\';
const char kPathSeparators[] = "\\:";

namespace {

std::wstring Wide(std::string_view text) {
  const std::u16string wide = WideFromNarrow(text);
  return std::wstring(wide.begin(), wide.end());
}

std::string Narrow(std::wstring_view text) { return NarrowFromWide(std::u16string(text.begin(), text.end())); }

// The absolute form of a wide path; the path itself when the system can't say.
std::wstring FullPath(const std::wstring& path) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return path;
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length);  // length counts the terminating NUL when the buffer was short
  }
}

// A wide path for file calls. Below the classic limit the path goes as it is;
// beyond it, as its absolute \\?\ form, which the system takes up to 32,767
// characters long (248 is the limit for folders: 260 less a 12-character name).
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = Wide(path);
  if (wide.size() < MAX_PATH - 12 || wide.starts_with(L"\\\\?\\")) return wide;
  const std::wstring full = FullPath(wide);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The full path of a module's file (nullptr: the program), read whole, so
// that no path is cut at 260 characters.
std::string ModuleFileName(HMODULE module) {
  return Narrow(ReadWholePath<wchar_t>(MAX_PATH, [module](wchar_t* buffer, std::size_t size) {
    return ::GetModuleFileNameW(module, buffer, static_cast<DWORD>(size));
  }));
}

}  // namespace

std::string ExecutablePath() { return ModuleFileName(nullptr); }

std::uint64_t HighResolutionCounter() {
  LARGE_INTEGER counter{};
  if (!::QueryPerformanceCounter(&counter)) return 0;
  return static_cast<std::uint64_t>(counter.QuadPart);
}

std::uint64_t TickCount() { return ::GetTickCount(); }

// ERROR_STOPPED_ON_SYMLINK, which mingw-w64's headers lack.
constexpr DWORD kStoppedOnLink = 681;

int MakeDirectory(const std::string& path, FolderHandle& folder) {
  const std::wstring systemPath = SystemPath(path);
  if (!::CreateDirectoryW(systemPath.c_str(), nullptr)) return static_cast<int>(::GetLastError());
  // Held without FILE_SHARE_DELETE, and with read access so that the share
  // mode counts: no one may rename or delete the folder while it is held. A
  // reparse point put in its place meanwhile is opened itself, not followed,
  // and refused.
  const HANDLE handle =
      ::CreateFileW(systemPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(::GetLastError());
  BY_HANDLE_FILE_INFORMATION information{};
  DWORD error = ERROR_SUCCESS;
  if (!::GetFileInformationByHandle(handle, &information)) {
    error = ::GetLastError();
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    error = kStoppedOnLink;
  }
  if (error != ERROR_SUCCESS) {
    ::CloseHandle(handle);
    return static_cast<int>(error);
  }
  folder.native = reinterpret_cast<std::intptr_t>(handle);
  folder.path = path;
  return 0;
}

void CloseFolder(FolderHandle& folder) {
  if (folder.native != -1) ::CloseHandle(reinterpret_cast<HANDLE>(folder.native));
  folder.native = -1;
}

InOutFailure ClassifyInOutError(int errorCode) {
  // The table's rows are the runtime library's I/O codes: 2 to 5 are the
  // system's own, while 100, 101 and 106 are the library's numbers for errors
  // of its own, which keep their rows under those numbers.
  switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
      return InOutFailure::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
      return InOutFailure::PathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return InOutFailure::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
      return InOutFailure::AccessDenied;
    case 100:
      return InOutFailure::ReadBeyondEnd;
    case 101:
      return InOutFailure::DiskFull;
    case 106:
      return InOutFailure::InvalidNumericInput;
    default:
      return InOutFailure::Other;
  }
}

// Outside the system's own codes: bit 29 marks a code as an application's.
const int kNotARegularFile = 0x20000001;

namespace {

// A path's last part and the one before it ("" where there is none, or it is
// a drive), split at backslashes.
struct LastParts {
  std::wstring_view folder, name;
};
LastParts LastPartsOf(std::wstring_view path) {
  const std::size_t nameStart = path.find_last_of(L'\\') + 1;  // 0 where there is no backslash
  const std::wstring_view rest = path.substr(0, nameStart == 0 ? 0 : nameStart - 1);
  const std::wstring_view folder = rest.substr(rest.find_last_of(L'\\') + 1);
  return {folder.find(L':') == std::wstring_view::npos ? folder : std::wstring_view(), path.substr(nameStart)};
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Whether the file open lies where its path says: wine follows a Linux link
// as if it were the file it points to, but names the file opened by where
// that lies. Its name and its folder's are compared, as the system compares
// names; where the system gives no name, there is nothing to tell.
bool LiesAtItsPath(HANDLE handle, const std::wstring& path) {
  std::vector<std::uint8_t> room(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
  auto* const opened = reinterpret_cast<FILE_NAME_INFO*>(room.data());
  if (!::GetFileInformationByHandleEx(handle, FileNameInfo, opened, static_cast<DWORD>(room.size()))) return true;
  const std::wstring full = FullPath(path);
  const LastParts asked = LastPartsOf(full);
  const LastParts found = LastPartsOf(std::wstring_view(opened->FileName, opened->FileNameLength / sizeof(wchar_t)));
  return SameName(asked.name, found.name) &&
         (asked.folder.empty() || found.folder.empty() || SameName(asked.folder, found.folder));
}

}  // namespace

int CreateFileExclusive(const std::string& path, FileHandle& file) {
  // Share mode 0: no other opener while we hold it, nor may anyone rename or
  // delete it. A file made here and now needs no check. Any existing name is
  // opened apart, never created through: a reparse point there (a symbolic
  // link, a junction) is opened itself rather than followed, and refused, as
  // are a link to nowhere, which wine shows as no file at all, and a link to
  // a file, which wine shows as that file where it lies (Linux links, which
  // wine follows); an existing file is emptied only once it has been opened
  // and checked.
  const std::wstring systemPath = SystemPath(path);
  constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE, kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE handle = ::CreateFileW(systemPath.c_str(), kAccess, 0, nullptr, CREATE_NEW, kFlags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    if (::GetLastError() != ERROR_FILE_EXISTS) return static_cast<int>(::GetLastError());
    handle = ::CreateFileW(systemPath.c_str(), kAccess, 0, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(::GetLastError());
    BY_HANDLE_FILE_INFORMATION information{};
    DWORD error = ERROR_SUCCESS;
    if (!::GetFileInformationByHandle(handle, &information)) {
      error = ::GetLastError();
    } else if ((information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
               ::GetFileType(handle) != FILE_TYPE_DISK || !LiesAtItsPath(handle, systemPath)) {
      error = static_cast<DWORD>(kNotARegularFile);
    } else if ((information.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
      error = ERROR_ACCESS_DENIED;  // as replacing the file with normal attributes is refused
    } else if (!::SetEndOfFile(handle)) {
      error = ::GetLastError();
    }
    if (error != ERROR_SUCCESS) {
      ::CloseHandle(handle);
      return static_cast<int>(error);
    }
  }
  file.native = reinterpret_cast<std::intptr_t>(handle);
  return 0;
}

int CreateFileExclusive(const FolderHandle& folder, const std::string& name, FileHandle& file) {
  return CreateFileExclusive(folder.path + name, file);
}

const bool kWritesPieces = false;  // WriteFile's gather form needs unbuffered files

std::size_t WriteToFile(FileHandle file, std::span<const std::span<const std::uint8_t>> pieces) {
  const std::span<const std::uint8_t> block = pieces.empty() ? std::span<const std::uint8_t>() : pieces.front();
  // A failed write may still have written part of the block: count it, so
  // that the write of the rest is what reports the failure.
  DWORD written = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(block.size(), UINT_MAX));
  ::WriteFile(reinterpret_cast<HANDLE>(file.native), block.data(), chunk, &written, nullptr);
  return written;
}

bool CloseFile(FileHandle& file) {
  if (file.native == -1) return true;
  const bool closed = ::CloseHandle(reinterpret_cast<HANDLE>(file.native)) != FALSE;
  file.native = -1;
  return closed;
}

std::string ErrorText(int errorCode) {
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, static_cast<DWORD>(errorCode), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "System error " + std::to_string(static_cast<DWORD>(errorCode));
  std::string narrow = Narrow(std::wstring_view(text, length));
  ::LocalFree(text);
  return narrow;
}

std::string AbsolutePath(const std::string& path) { return Narrow(FullPath(Wide(path))); }

void LoadLibrariesPreferringTheSystems(const std::string&) {}

ModulePlace ModuleAt(const void* address) {
  HMODULE module = nullptr;
  if (!address ||
      !::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const wchar_t*>(address), &module))
    return {};
  return {ModuleFileName(module), reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module)};
}

void EndProcess(int exitCode) { ::ExitProcess(static_cast<UINT>(exitCode)); }

void IgnoreFileSizeLimitSignal() {}

int ClaimTerminationSignals() { return -1; }

std::vector<std::string> CommandArguments(int, char**) {
  // The narrow arguments are in the ANSI code page, which may not hold a name.
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int at = 1; wide && at < count; ++at) arguments.push_back(Narrow(wide[at]));
  if (wide) ::LocalFree(wide);
  return arguments;
}

namespace {

HANDLE StreamHandle(StandardStream stream) {
  return ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

volatile LONG stopSignal = 0;

BOOL WINAPI NoteConsoleStop(DWORD event) {
  const LONG signal = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? 2 : 15;  // SIGINT, SIGTERM
  ::InterlockedCompareExchange(&stopSignal, signal, 0);
  // The console's closing ends the process as soon as this returns: the run
  // ends it itself between two pictures instead.
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) ::Sleep(INFINITE);
  return TRUE;
}

}  // namespace

bool IsTerminal(StandardStream stream) { return IsConsole(StreamHandle(stream)); }

bool WriteStandard(StandardStream stream, std::string_view text) {
  const HANDLE handle = StreamHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  const std::wstring wide = Wide(text);
  if (IsConsole(handle)) {
    for (std::wstring_view rest = wide; !rest.empty();) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
      if (!::WriteConsoleW(handle, rest.data(), chunk, &written, nullptr) || written == 0) return false;
      rest.remove_prefix(written);
    }
    return true;
  }
  // Redirected: in the code page a script's reader (cmd's for /f, PowerShell)
  // decodes the console's output by.
  UINT codePage = ::GetConsoleOutputCP();
  if (codePage == 0) codePage = ::GetOEMCP();
  if (wide.empty()) return true;
  const int size =
      ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return false;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size, nullptr, nullptr);
  for (std::string_view rest = bytes; !rest.empty();) {
    DWORD written = 0;
    if (!::WriteFile(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) || written == 0)
      return false;
    rest.remove_prefix(written);
  }
  return true;
}

void NoteStopSignals() { ::SetConsoleCtrlHandler(NoteConsoleStop, TRUE); }

int StopSignal() { return static_cast<int>(stopSignal); }

std::string SignalName(int signal) {
  if (signal == 2) return "SIGINT";
  if (signal == 15) return "SIGTERM";
  return "signal " + std::to_string(signal);
}

int StartProgram(const std::string& path, char**) {
  // The command line as given, with the program's name replaced: the first
  // argument ends at the closing quote or, unquoted, at the first blank.
  std::wstring_view given = ::GetCommandLineW();
  std::size_t end = 0;
  if (given.starts_with(L'"')) {
    end = given.find(L'"', 1);
    end = end == std::wstring_view::npos ? given.size() : end + 1;
  } else {
    end = std::min(given.find_first_of(L" \t"), given.size());
  }
  std::wstring commandLine = L"\"" + Wide(path) + L"\"" + std::wstring(given.substr(end));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(SystemPath(path).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    return static_cast<int>(::GetLastError());
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return 0;
}

}  // namespace platform
