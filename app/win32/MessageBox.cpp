/*
 * Keeps the calling thread's visible windows from taking input while a message box is up, then
 * restores their input, activation and focus.
 */
#include "Win32FrontEnd.h"

#include <vector>

#include "Win32.h"

namespace {

BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM windows) {
  // Windows already disabled are left out, so they stay disabled after the box.
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

int ExecSystemMessageBox(const TMessageBoxRequest& request) {
  const HWND active = GetActiveWindow();
  const HWND focused = GetFocus();
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  for (const HWND window : disabled) EnableWindow(window, FALSE);

  const int answer = MessageBoxW(static_cast<HWND>(request.Owner), WidePointer(request.Text),
                                 WidePointer(request.Caption), UINT(request.Flags));

  for (const HWND window : disabled)
    if (IsWindow(window)) EnableWindow(window, TRUE);
  // Follows the enabling, as a disabled window cannot take the focus; activation can move the
  // focus, so that is restored last.
  if (active && IsWindow(active)) SetActiveWindow(active);
  if (focused && IsWindow(focused)) SetFocus(focused);
  return answer;
}
