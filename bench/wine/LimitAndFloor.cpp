/*
 * Measures under Windows calls what writing the pictures costs at least, once bare and once with a
 * window that shows progress. TimeLimit only writes files, while TFloorWindow also moves a
 * progress bar and handles waiting messages after each picture. Its run is either called directly
 * by TimeRun or set off by a click on the button, which reaches Write through WindowProc. Both
 * ways share Write, so they differ only in how the run is started and timed.
 */
#include "LimitAndFloor.h"

namespace wine_bench {

double TimeLimit(const std::wstring& dir, int count, const std::vector<unsigned char>& file) {
  const std::wstring folder = dir + L"\\limit";
  const double start = Seconds();
  CreateDirectoryW(folder.c_str(), nullptr);
  for (int i = 0; i <= count; ++i) WritePicture(folder + L"\\" + std::to_wstring(i) + L".bmp", file);
  const double seconds = Seconds() - start;
  // The clock has been read already, so removing the files is not counted.
  RemoveFolder(folder);
  return seconds / (count + 1);
}

TFloorWindow::TFloorWindow() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"FloorWindow";
  RegisterClassW(&windowClass);
  window_ = CreateWindowExW(0, L"FloorWindow", L"Floor", WS_OVERLAPPEDWINDOW, 0, 0, 300, 150, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
  if (!window_) Fail("cannot create the floor window");
  // WindowProc finds the object through this pointer. Messages sent while the window is being
  // created arrive before it is set and get default handling. The object must stay at this address
  // as long as the window lives.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 8, 40, 270, 20, window_, nullptr,
                         windowClass.hInstance, nullptr);
  button_ = CreateWindowExW(0, L"BUTTON", L"Generate", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 8, 70, 270,
                            25, window_, nullptr, windowClass.hInstance, nullptr);
  if (!bar_ || !button_) Fail("cannot create the floor window's controls");
  // Matches the percentages that Write sends.
  SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  // Handles what showing the window has queued, so that the first timed run does not pay for it.
  PumpPending();
}

double TFloorWindow::TimeRun(const std::wstring& dir, int count, const std::vector<unsigned char>& file) {
  PointerAway();
  const TRun run{dir + L"\\floor", count, &file};
  const double start = Seconds();
  Write(run);
  const double seconds = Seconds() - start;
  RemoveFolder(run.folder);
  return seconds / (count + 1);
}

double TFloorWindow::TimeClickedRun(const std::wstring& dir, int count, const std::vector<unsigned char>& file) {
  // Has to be filled in before the click, since WindowProc ignores the button while clicked_ has
  // no file.
  clicked_ = TRun{dir + L"\\floor", count, &file};
  PointAt(button_);
  const ULONGLONG start = SystemTime();
  Click();
  PumpUntil([&] { return clicked_.done; }, "the floor's run");
  // The run ends at the time stamp of its last picture, so noticing that it is done costs nothing.
  // Both times count in units of 100 ns: 20,010,000 units over 2,001 pictures are 2.001 s, or 1 ms
  // each.
  const ULONGLONG end = LastWriteTime(clicked_.folder + L"\\" + std::to_wstring(count) + L".bmp");
  RemoveFolder(clicked_.folder);
  // Clears the file pointer, so a later click starts no run and the caller's vector is no longer
  // referred to.
  clicked_ = {};
  return double(end - start) * 1e-7 / (count + 1);
}

void TFloorWindow::Write(const TRun& run) {
  CreateDirectoryW(run.folder.c_str(), nullptr);
  SendMessageW(bar_, PBM_SETPOS, 0, 0);
  for (int i = 0; i <= run.count; ++i) {
    WritePicture(run.folder + L"\\" + std::to_wstring(i) + L".bmp", *run.file);
    // Whole-number division: with a count of 2,000 the bar moves on every 20 pictures and reaches
    // 100 at the last. count must not be 0.
    SendMessageW(bar_, PBM_SETPOS, WPARAM(i * 100 / run.count), 0);
    PumpPending();
  }
}

LRESULT CALLBACK TFloorWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* floor = reinterpret_cast<TFloorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // A click counts only if it comes from the button and a prepared run is waiting. The whole run
  // happens inside this message, and done is set afterwards to release the wait in TimeClickedRun.
  if (floor && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      reinterpret_cast<HWND>(lParam) == floor->button_ && floor->clicked_.file && !floor->clicked_.done) {
    floor->Write(floor->clicked_);
    floor->clicked_.done = true;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void TFloorWindow::PumpPending() {
  MSG message{};
  // PeekMessageW returns at once when the queue is empty, where GetMessageW would wait and stall
  // the run.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace wine_bench
