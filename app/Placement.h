// Where a window centred on the work area first appears.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Top-left of a window of outerSize centred on workArea (halves cut), never
// left of or above the desktop's top-left corner.
QPoint CentredPosition(const QRect& workArea, const QSize& outerSize, const QPoint& desktopTopLeft);

// The frame the window manager will put around a window that is not shown
// yet, in the window's own coordinates.
QMargins ExpectedFrameMargins(QWidget* window);
