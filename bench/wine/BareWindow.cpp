// The yardstick for start-up under wine: a plain Win32 window with the same
// four standard controls at the same places, built in code (no stored
// description, no icon, no font of its own), of the same common controls.
//
// #include <windows.h> first: commctrl.h needs it.
#include <windows.h>
//
#include <commctrl.h>

#include "StepClock.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  ClockStep("main");
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ClockStep("toolkit started");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassW(&windowClass);
  RECT frame{0, 0, 236, 107};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&frame, style, FALSE);
  const HWND window =
      CreateWindowExW(0, L"BareWindow", L"bare window", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  ClockStep("window made");
  const auto child = [&](const wchar_t* className, const wchar_t* text, DWORD childStyle, int x, int y, int w, int h) {
    CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | childStyle, x, y, w, h, window, nullptr, instance,
                    nullptr);
  };
  child(L"STATIC", L"Generate Bitmaps:", SS_LEFT, 8, 24, 89, 13);
  child(L"EDIT", L"200", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 103, 21, 121, 21);
  child(PROGRESS_CLASSW, nullptr, 0, 8, 48, 216, 16);
  child(L"BUTTON", L"Generate", WS_TABSTOP | BS_PUSHBUTTON, 8, 70, 218, 25);
  ClockStep("controls made");
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  ClockStep("shown");
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
