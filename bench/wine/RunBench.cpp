// A generation run of the real Tintarama.exe under wine, from the click to
// the last file, against the least a Win32 program must do for the same
// files: the bare writes (the limit), and a minimal window that also sets a
// progress bar and handles pending messages after every picture (the floor
// of any windowed writer on this system; with the program's manifest, its
// bar is drawn in the same visual style). All three take turns in one wine
// prefix, each writing a fresh folder beside the program.
// Usage: tintarama_wine_run_bench PROGRAM COUNT ROUNDS
//   PROGRAM is a Tintarama.exe in a folder of its own.
//
// #include <windows.h> first: commctrl.h needs it.
#include <windows.h>
//
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPictureFileSize = 14 + 40 + 300 * 300 * 3;
// How often the bench looks whether the program's run has ended.
constexpr DWORD kLookMillis = 50;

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

// The system time in 100 ns units, on the clock that file times are taken from.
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The bytes of one picture file: headers and pixels, one colour.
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
  put32(26, 1 | (24 << 16));
  put32(30, 0);
  put32(34, 300 * 300 * 3);
  return file;
}

void WritePicture(const std::wstring& path, const std::vector<unsigned char>& file) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail("cannot create a file");
  // Three writes from the one buffer, as the limit on Linux: the headers, then the pixels.
  DWORD at = 0;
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
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// The output folders below dir (named "<number>output").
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

bool IsCompletePicture(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
         data.nFileSizeLow == kPictureFileSize;
}

// Seconds per file of the bare writes into a fresh folder in dir.
double TimeLimit(const std::wstring& dir, int count, const std::vector<unsigned char>& file) {
  const std::wstring folder = dir + L"\\limit";
  const double start = Seconds();
  CreateDirectoryW(folder.c_str(), nullptr);
  for (int i = 0; i <= count; ++i) WritePicture(folder + L"\\" + std::to_wstring(i) + L".bmp", file);
  const double seconds = Seconds() - start;
  RemoveFolder(folder);
  return seconds / (count + 1);
}

// A shown window holding only a progress bar: per picture the write, the
// bar set to the percentage and one pass over the pending messages.
class TFloorWindow {
 public:
  TFloorWindow() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"FloorWindow";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"FloorWindow", L"Floor", WS_OVERLAPPEDWINDOW, 0, 0, 300, 120, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
    bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 8, 40, 270, 20, window_, nullptr,
                           windowClass.hInstance, nullptr);
    if (!window_ || !bar_) Fail("cannot create the floor window");
    SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    PumpPending();
  }
  ~TFloorWindow() { DestroyWindow(window_); }

  double TimeRun(const std::wstring& dir, int count, const std::vector<unsigned char>& file) {
    const std::wstring folder = dir + L"\\floor";
    const double start = Seconds();
    CreateDirectoryW(folder.c_str(), nullptr);
    SendMessageW(bar_, PBM_SETPOS, 0, 0);
    for (int i = 0; i <= count; ++i) {
      WritePicture(folder + L"\\" + std::to_wstring(i) + L".bmp", file);
      SendMessageW(bar_, PBM_SETPOS, WPARAM(i * 100 / count), 0);
      PumpPending();
    }
    const double seconds = Seconds() - start;
    RemoveFolder(folder);
    return seconds / (count + 1);
  }

 private:
  static void PumpPending() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  HWND window_ = nullptr;
  HWND bar_ = nullptr;
};

// The program, started once and clicked once per round.
class TProgramUnderTest {
 public:
  explicit TProgramUnderTest(const std::wstring& path) : dir_(path.substr(0, path.find_last_of(L'\\'))) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, dir_.c_str(), &startup,
                        &process_))
      Fail("cannot start the program");
    WaitForInputIdle(process_.hProcess, 30000);
    for (int tries = 0; tries < 3000 && !window_; ++tries) {
      EnumWindows(&TProgramUnderTest::TakeWindow, reinterpret_cast<LPARAM>(this));
      if (!window_) Sleep(10);
    }
    if (!window_) Fail("the program showed no window");
    EnumChildWindows(window_, &TProgramUnderTest::TakeControl, reinterpret_cast<LPARAM>(this));
    if (!edit_ || !button_ || !bar_) Fail("the program's window has no count field, button or bar");
  }
  ~TProgramUnderTest() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  // Seconds per picture from the click until the last file is whole. The end
  // is the last file's write time, so the bench can look rarely: every look
  // at the program's bar is a message the program handles, and every look for
  // a file that is not there yet makes wine read the whole folder, work taken
  // from the run it times.
  double TimeRun(int count) {
    SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::to_wstring(count).c_str()));
    const std::vector<std::wstring> before = OutputFolders(dir_);
    // The bar still stands at 100 from the last run; only this run can set it there again.
    SendMessageW(bar_, PBM_SETPOS, 0, 0);
    const double startSeconds = Seconds();
    const ULONGLONG start = SystemTime();
    PostMessageW(button_, BM_CLICK, 0, 0);
    while (BarPosition() < 100) {
      Sleep(kLookMillis);
      if (Seconds() - startSeconds > 600) Fail("the run did not finish");
    }
    std::wstring folder;
    for (const std::wstring& candidate : OutputFolders(dir_))
      if (std::find(before.begin(), before.end(), candidate) == before.end()) folder = candidate;
    if (folder.empty()) Fail("no output folder");
    const std::wstring last = folder + L"\\" + std::to_wstring(count) + L".bmp";
    while (!IsCompletePicture(last)) {
      Sleep(kLookMillis);
      if (Seconds() - startSeconds > 600) Fail("the run did not finish");
    }
    const ULONGLONG end = LastWriteTime(last);
    // The run has returned once the bar stands at 100 and the queue is idle.
    WaitForInputIdle(process_.hProcess, 30000);
    RemoveFolder(folder);
    if (end < start) Fail("the last file was written before the click");
    return double(end - start) * 1e-7 / (count + 1);
  }

  const std::wstring& Dir() const { return dir_; }

 private:
  int BarPosition() const {
    DWORD_PTR position = 0;
    if (!SendMessageTimeoutW(bar_, PBM_GETPOS, 0, 0, SMTO_NORMAL, 30000, &position)) Fail("the bar did not answer");
    return int(position);
  }

  static BOOL CALLBACK TakeWindow(HWND window, LPARAM self) {
    auto* program = reinterpret_cast<TProgramUnderTest*>(self);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != program->process_.dwProcessId || !IsWindowVisible(window)) return TRUE;
    program->window_ = window;
    return FALSE;
  }
  static BOOL CALLBACK TakeControl(HWND control, LPARAM self) {
    auto* program = reinterpret_cast<TProgramUnderTest*>(self);
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    if (lstrcmpiW(name, L"Edit") == 0) program->edit_ = control;
    if (lstrcmpiW(name, L"Button") == 0) program->button_ = control;
    if (lstrcmpiW(name, PROGRESS_CLASSW) == 0) program->bar_ = control;
    return TRUE;
  }

  std::wstring dir_;
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr, edit_ = nullptr, button_ = nullptr, bar_ = nullptr;
};

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 4) Fail("usage: tintarama_wine_run_bench PROGRAM COUNT ROUNDS");
  const int count = _wtoi(argv[2]), rounds = _wtoi(argv[3]);
  const std::vector<unsigned char> file = PictureFile();
  TProgramUnderTest program(argv[1]);
  TFloorWindow floor;

  // Turns in a rotating order, so that none always follows the same other;
  // the first round warms the caches and is not counted.
  std::vector<double> app, limit, floorTimes;
  const std::function<void(bool)> turns[] = {
      [&](bool keep) {
        const double t = program.TimeRun(count);
        if (keep) app.push_back(t);
      },
      [&](bool keep) {
        const double t = TimeLimit(program.Dir(), count, file);
        if (keep) limit.push_back(t);
      },
      [&](bool keep) {
        const double t = floor.TimeRun(program.Dir(), count, file);
        if (keep) floorTimes.push_back(t);
      },
  };
  for (int round = 0; round <= rounds; ++round)
    for (int turn = 0; turn < 3; ++turn) turns[(round + turn) % 3](round > 0);

  const double appMedian = Median(app) * 1e6, limitMedian = Median(limit) * 1e6, floorMedian = Median(floorTimes) * 1e6;
  std::printf("pictures per run: %d, rounds: %d after a warm-up (wine, Xvfb)\n", count + 1, rounds);
  std::printf("win-app:    %.1f us per picture (median)\n", appMedian);
  std::printf("limit:      %.1f us per file (median)\n", limitMedian);
  std::printf("win-floor:  %.1f us per picture (median; a bare window with a bar, one pass of the queue)\n",
              floorMedian);
  std::printf("ratio win-floor/limit: %.2f\n", floorMedian / limitMedian);
  std::printf("ratio win-app/limit: %.2f\n", appMedian / limitMedian);
  // The same ratio taken within each round, where the two turns ran next to
  // each other, so that the machine's slower and faster spells cancel out.
  std::vector<double> appOverLimit, appOverFloor;
  for (std::size_t round = 0; round < app.size(); ++round) {
    appOverLimit.push_back(app[round] / limit[round]);
    appOverFloor.push_back(app[round] / floorTimes[round]);
  }
  std::printf("ratio win-app/limit, by round: %.2f (median)\n", Median(appOverLimit));
  std::printf("ratio win-app/floor, by round: %.2f (median)\n", Median(appOverFloor));
  return 0;
}
