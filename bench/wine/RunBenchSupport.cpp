/*
 * Gives the wine run bench its clocks, its sample picture files and its simulated input. Input
 * goes out through short-lived xdotool processes, so pointer moves are confirmed by pumping this
 * thread's messages until the cursor has arrived. UseXdotool has to come before the functions that
 * move or click the pointer, because the path it stores is shared by them. Failures that are
 * checked end the whole process through Fail instead of being returned.
 */
#include "RunBenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace wine_bench {

// The error number is the thread's last one, so call this straight after the failing call; after a
// timeout it may be unrelated. exit skips the destructors of the callers' locals.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "wine run bench: %s (error %lu)\n", what.c_str(), GetLastError());
  std::exit(1);
}

double Seconds() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER value{};
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) / double(frequency);
}

ULONGLONG SystemTime() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return (ULONGLONG(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

ULONGLONG LastWriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) Fail("cannot read a file's time");
  return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Takes a copy because it sorts. Needs at least one value: with none, middle - 1 would wrap. For
// 4, 1, 3, 2 the middle is 2 and the result (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<unsigned char> PictureFile() {
  std::vector<unsigned char> file(kPictureFileSize, 0x5A);
  const auto put32 = [&](std::size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, kPictureFileSize);
  put32(6, 0);
  put32(10, 54);
  put32(14, 40);
  put32(18, 300);
  put32(22, 300);
  // Two 16-bit fields in one write: 1 plane, then 24 bits per pixel, stored as 01 00 18 00.
  put32(26, 1 | (24 << 16));
  put32(30, 0);
  // A row of 300 * 3 = 900 bytes is already a multiple of 4, so no padding is counted.
  put32(34, 300 * 300 * 3);
  return file;
}

void WritePicture(const std::wstring& path, const std::vector<unsigned char>& file) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail("cannot create a file");
  // Three writes from the one buffer, as the limit on Linux: the headers, then the pixels.
  DWORD at = 0;
  // The pieces start at 0, 14 and 54; a file shorter than 54 bytes would make the last length
  // wrap.
  for (const DWORD piece : {DWORD(14), DWORD(40), DWORD(file.size() - 54)}) {
    DWORD written = 0;
    if (!WriteFile(handle, file.data() + at, piece, &written, nullptr) || written != piece) Fail("cannot write a file");
    at += piece;
  }
  CloseHandle(handle);
}

void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // Skipping directories also passes over "." and "..". A real subfolder stays, and then the
      // folder itself stays too, without an error.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

std::vector<std::wstring> OutputFolders(const std::wstring& dir) {
  std::vector<std::wstring> folders;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((dir + L"\\*output").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return folders;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(dir + L"\\" + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return folders;
}

// A missing file counts as not complete yet, so this can be polled. Only the size is compared, not
// the contents.
bool IsCompletePicture(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
         data.nFileSizeLow == kPictureFileSize;
}

void PumpUntil(const std::function<bool()>& done, const char* what, DWORD lookMillis, double timeoutSeconds) {
  const double start = Seconds();
  while (!done()) {
    if (Seconds() - start > timeoutSeconds) Fail(std::string("waited in vain for ") + what);
    // Wakes early when a message arrives, so done() may run more often than lookMillis suggests.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, lookMillis, QS_ALLINPUT);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// Lasts at least millis: a message after 40 of 50 ms starts another wait of up to 50.
void PumpFor(DWORD millis) {
  const double end = Seconds() + millis * 1e-3;
  PumpUntil([&] { return Seconds() >= end; }, "time to pass", millis);
}

namespace {

std::wstring& XdotoolPath() {
  static std::wstring path;
  return path;
}

}  // namespace

void UseXdotool(const std::wstring& path) { XdotoolPath() = path; }

void StartXdotool(const std::wstring& arguments) {
  // CreateProcessW may write into the command line, hence a modifiable string; the quotes keep a
  // path with blanks whole.
  std::wstring commandLine = L"\"" + XdotoolPath() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(XdotoolPath().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    Fail("cannot start xdotool");
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
}

namespace {

void MovePointer(POINT to) {
  StartXdotool(L"mousemove " + std::to_wstring(to.x) + L" " + std::to_wstring(to.y));
  PumpUntil(
      [&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == to.x && at.y == to.y;
      },
      "the pointer to arrive", 5, 10);
}

}  // namespace

void PointAt(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  const POINT middle{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
  // Checked before moving, since a click would otherwise land on whatever lies on top.
  if (WindowFromPoint(middle) != window) Fail("another window covers the one to click");
  MovePointer(middle);
}

// On a 1280 by 1024 screen this is (1279, 512), the last column at half height.
void PointerAway() { MovePointer({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) / 2}); }

void Click() { StartXdotool(L"click 1"); }

}  // namespace wine_bench
