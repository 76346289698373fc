// What the Qt front end's TFrontEnd (QtFrontEnd.cpp) takes from the files
// beside it.
#pragma once

#include <memory>

#include "MessageBox.h"

// Qt brought up as the program needs it, with what it keeps while it runs
// (StartQt.cpp).
std::shared_ptr<void> StartQt(int& argc, char** argv);

// Qt's message box (MessageBox.cpp).
int ExecQtMessageBox(const TMessageBoxRequest& request);
