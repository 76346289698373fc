// The name a window shows in its title bar and task list, as the system has it.
#pragma once

class QWidget;

// Qt names a window whose title is empty after the program; on X11 the window
// gets the empty name itself (the window is made here if it isn't yet).
// Elsewhere nothing changes.
void KeepEmptyTitleEmpty(QWidget* window);
