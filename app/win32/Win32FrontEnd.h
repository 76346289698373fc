// What the Win32 front end's TFrontEnd (Win32FrontEnd.cpp) takes from the
// files beside it.
#pragma once

#include "MessageBox.h"

// The system's message box (MessageBox.cpp).
int ExecSystemMessageBox(const TMessageBoxRequest& request);
