// What the Win32 front end's TFrontEnd (Win32FrontEnd.cpp) takes from the
// files beside it.
#pragma once

#include <memory>

#include "MessageBox.h"

// The common controls registered for the whole process; nothing to keep
// (ProgramScope.cpp).
std::shared_ptr<void> StartCommonControls();

// The system's message box (MessageBox.cpp).
int ExecSystemMessageBox(const TMessageBoxRequest& request);
