// The least a Win32 program must do for a run's files: the bare writes (the
// limit), and a minimal window that also sets a progress bar and handles
// pending messages after every picture (the floor).
#pragma once

// #include <windows.h> first: commctrl.h needs it.
#include <windows.h>
//
#include <commctrl.h>

#include <string>
#include <vector>

#include "RunBenchSupport.h"

namespace wine_bench {

// Seconds per file of the bare writes into a fresh folder in dir.
double TimeLimit(const std::wstring& dir, int count, const std::vector<unsigned char>& file);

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

}  // namespace wine_bench
