// Where a widget is on the screen in the screen's own pixels, the units the
// X server and every other program use. With Qt's high-DPI scaling at work
// (a device pixel ratio other than 1) a widget's geometry is in Qt's logical
// units, which no other program knows; without it the two are the same.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The widget's rectangle on the screen as drawn; empty while it is hidden.
// A window's is its client area as the X server has it.
QRect DeviceRect(const QWidget* widget);
// A part of the widget, given in its own logical coordinates, as drawn on the
// screen: each edge where the widget's painting puts it.
QRect DeviceRect(const QWidget* widget, const QRect& local);
// The point of the widget, in its own logical coordinates, that is drawn on
// the screen's pixel at the point.
QPoint LocalPointAt(const QWidget* widget, const QPoint& onScreen);
// Where the client area of the widget's window begins on the screen.
QPoint DeviceOrigin(const QWidget* widget);
