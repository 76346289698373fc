// Message boxes on Qt: what describes a box. The real box
// (ExecMessageBox) is modal to the whole program.
#pragma once

#include <QString>

#include "MessageBoxHook.h"

class QWidget;

struct TMessageBoxRequest {
  QWidget* Owner = nullptr;  // nullptr: a box of its own, owned by no window
  QString Text;
  QString Caption;
  int Flags = MB_OK;
};
