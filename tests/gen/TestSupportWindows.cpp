// Windows side of the test helpers. The cases that need an unprivileged user
// or a file-size limit skip unless a pass of this program that provides them
// announces it through environment variables (tests/gen/CMakeLists.txt has
// such passes under wine, where root may write everything).
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "TestSupport.h"
#include "WideText.h"

namespace fs = std::filesystem;

namespace {

// wchar_t has 16 bits on Windows, so copying unit by unit loses nothing, and unpaired surrogates
// pass through unchanged. The copy is needed because char16_t and wchar_t are distinct types.
std::wstring Wide(const std::string& narrow) {
  const std::u16string wide = WideFromNarrow(narrow);
  return std::wstring(wide.begin(), wide.end());
}

std::string Narrow(const std::wstring& wide) { return NarrowFromWide(std::u16string(wide.begin(), wide.end())); }

class HandleHolder : public FileHolder {
 public:
  // Share mode 0 makes other attempts to open the file for reading, writing or deleting fail with
  // a sharing violation until the handle is closed. The file must already exist.
  explicit HandleHolder(const std::string& path)
      : handle_(::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path);
  }
  ~HandleHolder() override { ::CloseHandle(handle_); }

 private:
  HANDLE handle_;
};

}  // namespace

TempDir::TempDir() {
  static std::atomic<unsigned> serial{0};
  for (;;) {
    // The process id separates programs running at the same time, the tick count those that get
    // the same id later, and the serial number folders made within one tick.
    const std::string name = "tintarama-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                             std::to_string(::GetTickCount()) + "-" + std::to_string(serial++);
    path_ = fs::temp_directory_path() / name;
    // create_directory returns false for a folder that already exists, and the loop then tries the
    // next serial number; real failures throw and end it.
    if (fs::create_directory(path_)) return;
  }
}

namespace {

// Removes a folder with everything in it, also beyond 260 characters, where
// mingw's std::filesystem::remove_all gives up.
void RemoveTree(const std::wstring& longPath) {
  // The path must be absolute, use backslashes and start with \\?\, since that prefix lifts the
  // length limit and turns off the usual tidying of paths.
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((longPath + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // In a do-while loop, continue goes to the condition, so the search still moves on.
      if (name == L"." || name == L"..") continue;
      const std::wstring entry = longPath + L"\\" + name;
      // A folder must be empty before RemoveDirectoryW takes it, hence the recursion first. Files
      // get plain attributes before deletion because DeleteFileW refuses read-only ones.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(entry);
      } else {
        ::SetFileAttributesW(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(entry.c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(longPath.c_str());
}

}  // namespace

// Made absolute because a relative path has no meaning behind \\?\.
TempDir::~TempDir() { RemoveTree(L"\\\\?\\" + fs::absolute(path_).native()); }

fs::path PathOf(const std::string& narrow) { return fs::path(Wide(narrow)); }
std::string NarrowPath(const fs::path& path) { return Narrow(path.native()); }
std::vector<FolderEntry> ListFolder(const fs::path& folder) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = L"\\\\?\\" + fs::absolute(folder).native() + L"\\*";
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  // Even an empty folder below the root yields "." and "..", so a failed search means the folder
  // couldn't be read, not that it was empty.
  if (search == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot list " + NarrowPath(folder));
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296. The high half is
    // widened before the shift, as shifting a 32-bit value by 32 is undefined.
    entries.push_back({Narrow(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                       (std::uintmax_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow});
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return entries;
}

// A link at a file's name is refused as no regular file; a junction, being a
// folder, as a folder is; wine opens none of Linux's devices (FullDevice) to
// be created or kept.
const SystemCodes kCodes = {ERROR_PATH_NOT_FOUND,       ERROR_ACCESS_DENIED,  ERROR_SHARING_VIOLATION,
                            ERROR_ACCESS_DENIED,        ERROR_ALREADY_EXISTS, ERROR_INVALID_NAME,
                            platform::kNotARegularFile, ERROR_ACCESS_DENIED,  ERROR_INVALID_PARAMETER};

std::string SystemErrorText(int code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
  // pointer; LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as no
  // values are passed for them. For an unknown code the length is 0 and the pointer stays null,
  // which gives an empty string.
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text != nullptr ? text : L"", length);
  ::LocalFree(text);
  while (!wide.empty() && (wide.back() <= L' ' || wide.back() == L'.')) wide.pop_back();
  return Narrow(wide);
}

std::vector<InOutCase> InOutTable() {
  const std::string folder = "C:\\Tools\\794365902output\\";
  // Code 3 is the one whose message names the parent. The row with D: has no backslash after the
  // colon, so all that remains as its parent is the drive. The last three codes are expected as
  // bare numbers.
  return {{folder, 2, "The specified file was not found"},
          {folder, 3, "Path not found - C:\\Tools\\"},
          {"D:794365902output\\", 3, "Path not found - D:"},
          {folder, 4, "Too many open files"},
          {folder, 5, "File access denied"},
          {folder, 100, "Read beyond end of file"},
          {folder, 101, "Disk full"},
          {folder, 106, "Invalid numeric input"},
          {folder, 183, "I/O error 183"},
          {folder, 123, "I/O error 123"},
          {folder, 206, "I/O error 206"}};
}

// Windows has no such device; under wine, drive Z: shows Linux's.
std::string FullDevice() {
  const char device[] = "Z:\\dev\\full";
  // OPEN_EXISTING creates nothing, so success shows that the device is there.
  const HANDLE probe = ::CreateFileW(Wide(device).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return {};
  ::CloseHandle(probe);
  return device;
}

std::string NullDevice() { return {}; }

platform::FileHandle OpenDevice(const std::string& device) {
  const HANDLE handle = ::CreateFileW(Wide(device).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + device);
  // A HANDLE is a pointer; the platform's handle type takes it as an integer.
  return {reinterpret_cast<std::intptr_t>(handle)};
}

namespace {

// Reads the thread's last error itself, so it must be called before any other system call can
// replace that value.
std::string Refused(const char* what) { return std::string(what) + " failed: " + SystemErrorText(::GetLastError()); }

// A junction's reparse data (REPARSE_DATA_BUFFER's mount point form, which
// mingw-w64's user headers lack).
struct MountPointData {
  // The tag, the length and the reserved word form an 8-byte header that dataLength leaves out.
  // Offsets and lengths are in bytes, not characters, and the offsets count from the start of
  // names.
  DWORD tag;
  WORD dataLength;
  WORD reserved;
  WORD substituteOffset, substituteLength, printOffset, printLength;
  wchar_t names[2048];
};

}  // namespace

std::string PlantFileLink(const std::string& at, const std::string& target) {
  // Without the developer mode of Windows 10 and later, only an administrator may.
  constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (!::CreateSymbolicLinkW(Wide(at).c_str(), Wide(target).c_str(), kUnprivileged))
    return Refused("CreateSymbolicLinkW");
  // Asks about the link itself, not its target, so the reparse attribute proves that a link was
  // made.
  const DWORD attributes = ::GetFileAttributesW(Wide(at).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return {};
  return "CreateSymbolicLinkW reported a link that isn't there (as wine's does)";
}

std::string PlantFolderLink(const std::string& at, const std::string& folder) {
  const std::wstring target = Wide(NarrowPath(fs::absolute(PathOf(folder)))), substitute = L"\\??\\" + target;
  MountPointData data{};
  // The 2 stands for the zero after each name; together they must fit into 4096 bytes.
  if ((substitute.size() + target.size() + 2) * sizeof(wchar_t) > sizeof data.names)
    return "the folder's path is too long";
  data.tag = IO_REPARSE_TAG_MOUNT_POINT;
  // For the target C:\a the substitute has 8 characters and the print name 4: substituteLength is
  // 16, printOffset 18 (past the zero) and printLength 8.
  data.substituteLength = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
  data.printOffset = static_cast<WORD>(data.substituteLength + sizeof(wchar_t));
  data.printLength = static_cast<WORD>(target.size() * sizeof(wchar_t));
  std::copy(substitute.begin(), substitute.end(), data.names);
  // The + 1 skips the zero that ends the first name; data started out all zero, so neither
  // terminator has to be written.
  std::copy(target.begin(), target.end(), data.names + substitute.size() + 1);
  // The 8 covers the four offset and length words. For C:\a this gives 8 + 18 + 8 + 2 = 36.
  data.dataLength = static_cast<WORD>(8 + data.printOffset + data.printLength + sizeof(wchar_t));
  // A junction is an ordinary empty folder to which the reparse data is then attached.
  if (!::CreateDirectoryW(Wide(at).c_str(), nullptr)) return Refused("CreateDirectoryW");
  // BACKUP_SEMANTICS is required to open a folder at all; OPEN_REPARSE_POINT opens the folder
  // itself rather than anything it leads to.
  const HANDLE junction = ::CreateFileW(Wide(at).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (junction == INVALID_HANDLE_VALUE) return Refused("opening the junction");
  DWORD returned = 0;
  // The size passed includes the 8-byte header that dataLength omits, so 44 bytes for C:\a.
  const bool made = ::DeviceIoControl(junction, FSCTL_SET_REPARSE_POINT, &data, data.dataLength + 8, nullptr, 0,
                                      &returned, nullptr) != FALSE;
  // The reason is fetched before CloseHandle, which could change the last error.
  const std::string whyNot = made ? "" : Refused("FSCTL_SET_REPARSE_POINT");
  ::CloseHandle(junction);
  // Leaves no plain folder at the name after a failure. This has to follow CloseHandle, as the
  // handle shares nothing and would block the removal.
  if (!made) ::RemoveDirectoryW(Wide(at).c_str());
  return whyNot;
}

std::string PlantFifo(const std::string&) { return "a Windows folder holds no FIFO"; }
std::unique_ptr<FifoReader> ReadFifo(const std::string&) { return nullptr; }

const bool kHeldFolderCanBeMoved = false;

std::string RenameFolder(const std::string& from, const std::string& to) {
  return ::MoveFileW(Wide(from).c_str(), Wide(to).c_str()) ? "" : SystemErrorText(::GetLastError());
}

std::unique_ptr<FileHolder> HoldExclusively(const std::string& path) { return std::make_unique<HandleHolder>(path); }

bool NobodyHolds(const std::string& path) {
  // Share mode 0 also fails when someone else has the file open in a sharing mode, so this asks
  // for no holder at all. A missing file gives false too.
  const HANDLE probe =
      ::CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(probe);
  return true;
}

std::string EnvironmentVariable(const std::string& name) {
  const std::wstring wideName = Wide(name);
  // The first call returns the size with the closing zero, the second the length without it, so
  // the resize drops the zero: for "1" they return 2 and 1. An unset variable returns 0.
  const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(::GetEnvironmentVariableW(wideName.c_str(), value.data(), size));
  return Narrow(value);
}

std::unique_ptr<FolderBeyondLongestPath> EnterFolderBeyondLongestPath(const TempDir&, std::string& whyNot) {
  whyNot = "Windows reads a program's path whole, however long";
  return nullptr;
}

namespace {

// Starts no child: the surrounding run already provides the condition. Unlike on Linux, what the
// action changes in memory therefore stays.
Outcome InThisProcess(const std::function<void()>& action) {
  std::string report = ErrorOf(action);
  return {true, report == "no error" ? "ok" : report, {}};
}

}  // namespace

Outcome AsUnprivilegedUser(const std::function<void()>& action) {
  if (EnvironmentVariable("TINTARAMA_TEST_UNPRIVILEGED") != "1") {
    return {false, {}, "needs a user whom the permissions hold back (a run marked TINTARAMA_TEST_UNPRIVILEGED=1)"};
  }
  return InThisProcess(action);
}

Outcome AsUnprivilegedUserWhoseFoldersAreUnlisted(const std::function<void()>&) {
  return {false, {}, "Windows has no umask"};
}

Outcome UnderFileSizeLimit(std::size_t bytes, const std::function<void()>& action) {
  // The announced limit must equal the requested one as decimal text; a run limited to 4096 bytes
  // skips a case that asks for 8192.
  if (EnvironmentVariable("TINTARAMA_TEST_FILE_SIZE_LIMIT") != std::to_string(bytes)) {
    return {false,
            {},
            "Windows has no file-size limit; the case runs where one of " + std::to_string(bytes) +
                " bytes is set (TINTARAMA_TEST_FILE_SIZE_LIMIT)"};
  }
  return InThisProcess(action);
}

std::unique_ptr<FolderWhoseCloseFails> MountFolderWhoseCloseFails(const TempDir&, std::string& whyNot) {
  whyNot = "no user-space file system on Windows here; the close fault is made by closing the handle first";
  return nullptr;
}

std::string FolderUserMayNotWrite(const TempDir&) { return EnvironmentVariable("TINTARAMA_TEST_LOCKED_FOLDER"); }

Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& variable,
                   const std::string& value) {
  // Quoting by the rules the C runtime uses to split a command line.
  const auto quoted = [](const std::wstring& argument) {
    // Arguments are always quoted, so an empty one survives as "" and blanks don't split one.
    std::wstring out = L"\"";
    // Backslashes are held back and counted, because their meaning depends on the character after
    // them.
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      // Before a quote each backslash is doubled and one more escapes the quote, so one backslash
      // and a quote become three backslashes and a quote. Before other characters they stay as
      // they are.
      out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
      out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
  };
  std::wstring commandLine = quoted(Wide(program));
  for (const auto& argument : arguments) commandLine += L" " + quoted(Wide(argument));

  const std::wstring name = Wide(variable);
  ::SetEnvironmentVariableW(name.c_str(), Wide(value).c_str());  // inherited by the child
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. The null
  // environment lets the child inherit this process's variables, including the one just set.
  const BOOL started = ::CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
  // Saved before the variable is cleared, since that call may replace the last error.
  const DWORD error = ::GetLastError();
  ::SetEnvironmentVariableW(name.c_str(), nullptr);
  if (!started) {
    // A program that can't be started counts as not run, with the reason in whyNot.
    return {false,
            {},
            "CreateProcessW can't start this program (error " + std::to_string(error) +
                ": this system starts no program from a path beyond 260 characters)"};
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  // An exit code here has 32 unsigned bits, so a crash shows as a large number: an access
  // violation, 0xC0000005, is reported as 3221225477.
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return {true, std::to_string(exitCode), {}};
}
