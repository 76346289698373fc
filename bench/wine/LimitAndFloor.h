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

// A shown window holding only a progress bar and a push button: per picture
// the write, the bar set to the percentage and one pass over the pending
// messages.
class TFloorWindow {
 public:
  TFloorWindow();
  ~TFloorWindow() { DestroyWindow(window_); }

  // Seconds per picture of a run started directly, the pointer away.
  double TimeRun(const std::wstring& dir, int count, const std::vector<unsigned char>& file);
  // Seconds per picture from a click of the pointer on the button, which
  // rests there, until the last file's write time, as the program is timed.
  double TimeClickedRun(const std::wstring& dir, int count, const std::vector<unsigned char>& file);

 private:
  struct TRun {
    std::wstring folder;
    int count = 0;
    const std::vector<unsigned char>* file = nullptr;
    bool done = false;
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Write(const TRun& run);
  static void PumpPending();

  HWND window_ = nullptr;
  HWND bar_ = nullptr;
  HWND button_ = nullptr;
  TRun clicked_;  // the run the button's click starts
};

}  // namespace wine_bench
