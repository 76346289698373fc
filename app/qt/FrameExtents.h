// The frame that a window will get on screen, known before it is shown, so
// that first placement can centre the whole window.
#pragma once

#include <QMargins>

class QWidget;

// The frame the window manager will put around a window that is not shown
// yet, in the window's own coordinates.
QMargins ExpectedFrameMargins(QWidget* window);
