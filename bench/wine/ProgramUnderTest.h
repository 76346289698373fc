// The real program under wine, started once and clicked once per round: the
// run it times lasts from the click until its last file is whole.
#pragma once

// #include <windows.h> first: commctrl.h needs it.
#include <windows.h>
//
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunBenchSupport.h"

namespace wine_bench {

// How often the bench looks whether the program's run has ended.
constexpr DWORD kLookMillis = 50;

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

  // Seconds per picture from the click until the last file is whole. As a
  // user starts it: the count typed into the field of the focused window and
  // the button clicked by the pointer, which then rests on it; otherwise the
  // count set and a click posted to the button, the pointer away from every
  // window. The end is the last file's write time, so the bench can look
  // rarely: every look at the program's bar is a message the program
  // handles, and every look for a file that is not there yet makes wine read
  // the whole folder, work taken from the run it times.
  double TimeRun(int count, bool byPointer) {
    const std::wstring countText = std::to_wstring(count);
    if (byPointer) {
      TypeCount(countText);
    } else {
      PointerAway();
      SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(countText.c_str()));
    }
    const std::vector<std::wstring> before = OutputFolders(dir_);
    // The bar still stands at 100 from the last run; only this run can set it there again.
    SendMessageW(bar_, PBM_SETPOS, 0, 0);
    if (byPointer) PointAt(button_);
    const double startSeconds = Seconds();
    const ULONGLONG start = SystemTime();
    if (byPointer)
      Click();
    else
      PostMessageW(button_, BM_CLICK, 0, 0);
    while (BarPosition() < 100) {
      PumpFor(kLookMillis);
      if (Seconds() - startSeconds > 600) Fail("the run did not finish");
    }
    std::wstring folder;
    for (const std::wstring& candidate : OutputFolders(dir_))
      if (std::find(before.begin(), before.end(), candidate) == before.end()) folder = candidate;
    if (folder.empty()) Fail("no output folder");
    const std::wstring last = folder + L"\\" + countText + L".bmp";
    PumpUntil([&] { return IsCompletePicture(last); }, "the last picture", kLookMillis);
    const ULONGLONG end = LastWriteTime(last);
    // The run has returned once the bar stands at 100 and the queue is idle.
    WaitForInputIdle(process_.hProcess, 30000);
    RemoveFolder(folder);
    if (end < start) Fail("the last file was written before the click");
    return double(end - start) * 1e-7 / (count + 1);
  }

  const std::wstring& Dir() const { return dir_; }

 private:
  // A click into the field, which activates the window; what it held is
  // selected with the keys and replaced by the count, typed. Keys that come
  // before the window has the X server's focus are lost: then again.
  void TypeCount(const std::wstring& text) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      PointAt(edit_);
      Click();
      PumpUntil([&] { return GetForegroundWindow() == window_; }, "the program's window to be active", 10, 10);
      PumpFor(300);  // the click handled
      StartXdotool(L"key --clearmodifiers End shift+Home BackSpace type --clearmodifiers " + text);
      const double start = Seconds();
      PumpUntil([&] { return FieldText() == text || Seconds() - start > 3; }, "the count in the field", 10, 10);
      PumpFor(300);  // every key handled, the modifiers given back
      if (FieldText() == text) return;
    }
    Fail("the count typed did not arrive in the field");
  }
  std::wstring FieldText() const {
    wchar_t text[32] = {};
    SendMessageTimeoutW(edit_, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 30000, nullptr);
    return text;
  }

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

}  // namespace wine_bench
