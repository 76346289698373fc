// Message boxes on Windows: what describes a box. The real box
// (ExecMessageBox) is MessageBoxW; while it is up every other visible and
// enabled window of the program is disabled, and enabled again afterwards.
#pragma once

#include <string>

#include "MessageBoxHook.h"
#include "Win32.h"

struct TMessageBoxRequest {
  HWND Owner = nullptr;  // nullptr: a box of its own, owned by no window
  std::u16string Text;
  std::u16string Caption;
  int Flags = MB_OK;
};
