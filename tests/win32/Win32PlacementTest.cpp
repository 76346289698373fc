// Where the window of the Win32 layer first appears: hidden at its stored
// place, then centred on the work area once shown (also when shown
// maximized), and the show command a launcher asks for.
#include <gtest/gtest.h>

#include "Placement.h"
#include "Win32TestSupport.h"

namespace {

TEST_F(Win32Form1Window, HiddenAtItsStoredPlaceThenCentredOnTheWorkAreaOnce) {
  RECT frame{};
  GetWindowRect(Form1->Toolkit().Handle(), &frame);
  EXPECT_FALSE(IsWindowVisible(Form1->Toolkit().Handle()));
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);

  ShowAndActivate(Form1);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(Form1->Toolkit().Handle(), &frame);
  // The expected place comes from the frame's measured size, so it holds for any border width and
  // screen. The last argument is the corner of the whole desktop, which is negative when a monitor
  // lies left of or above the primary one.
  const TPoint centred =
      CentredPosition({int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top)},
                      {int(frame.right - frame.left), int(frame.bottom - frame.top)},
                      {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)});
  EXPECT_TRUE(IsWindowVisible(Form1->Toolkit().Handle()));
  EXPECT_EQ(frame.left, centred.X);
  EXPECT_EQ(frame.top, centred.Y);

  // SWP_NOSIZE makes the two zeros after the position count for nothing. Hiding and showing again
  // must keep 10, 20: a window centred on every show would jump back.
  SetWindowPos(Form1->Toolkit().Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(Form1->Toolkit().Handle(), SW_HIDE);
  ShowAndActivate(Form1);
  GetWindowRect(Form1->Toolkit().Handle(), &frame);
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
}

TEST_F(Win32Form1Window, ShownMaximizedStillCentredWhenRestored) {
  Form1->Toolkit().Show(SW_SHOWMAXIMIZED);
  Application->ProcessMessages();
  EXPECT_TRUE(IsZoomed(Form1->Toolkit().Handle()));
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement needs the length filled in beforehand.
  placement.length = sizeof placement;
  GetWindowPlacement(Form1->Toolkit().Handle(), &placement);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The window rectangle would be the maximized one; this is the place it returns to when
  // restored.
  const RECT& normal = placement.rcNormalPosition;
  // The normal position is in workspace coordinates, counted from the work area's corner. With a
  // taskbar 40 high at the top, the work area starts at 40 on the screen but at 0 here, hence the
  // zero origins.
  const TPoint centred = CentredPosition({0, 0, int(work.right - work.left), int(work.bottom - work.top)},
                                         {int(normal.right - normal.left), int(normal.bottom - normal.top)}, {0, 0});
  EXPECT_EQ(normal.left, centred.X);
  EXPECT_EQ(normal.top, centred.Y);
}

TEST(Win32MainFormShowCommand, TheLaunchersMaximizedOrMinimizedRequestIsApplied) {
  struct Row {
    DWORD flags;
    WORD show;
    int command;
  };
  // The show value counts only with STARTF_USESHOWWINDOW: the first row asks for maximized without
  // it and gets normal. Hidden and plain minimized requests also fall back to normal, while
  // SW_SHOWMINNOACTIVE passes through.
  const Row rows[] = {
      {0, SW_SHOWMAXIMIZED, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
      {STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
      {STARTF_USESHOWWINDOW, SW_SHOWNORMAL, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_HIDE, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_MINIMIZE, SW_SHOWNORMAL},
  };
  for (const Row& row : rows) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = row.flags;
    startup.wShowWindow = row.show;
    EXPECT_EQ(TApplication::TToolkit::MainFormShowCommand(startup), row.command) << row.flags << " " << row.show;
  }
}

}  // namespace
