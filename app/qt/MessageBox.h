// Message boxes on Qt: what describes a box, and its flags. The real box
// (ExecMessageBox) is modal to the whole program.
#pragma once

#include <QString>

#include "MessageBoxHook.h"

class QWidget;

// Style flags and the answer of a box.
enum : int { MB_OK = 0x0, MB_ICONERROR = 0x10, MB_TASKMODAL = 0x2000 };
enum : int { IDOK = 1 };

struct TMessageBoxRequest {
  QWidget* Owner = nullptr;  // nullptr: a box of its own, owned by no window
  QString Text;
  QString Caption;
  int Flags = MB_OK;
};
