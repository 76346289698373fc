// What assistive technology reads of a form's window and of its labels,
// buttons and bars (the count field's own: EditAccessible.h), and of a
// message box and its parts, and where it finds each of them on the screen.
#pragma once

#include <QAccessibleWidget>

// The interface of a widget of the program's own: it reads as Qt's own
// interface of its kind reads, and is placed in the screen's own pixels
// (DevicePixels.h), where a magnifier, a screen reader's mouse review or a
// click at its centre looks for it; Qt's own would give its logical units,
// which no other program knows. Qt's lookup of the control at a point asks
// each child's rect(), so it finds the control drawn there.
class TControlAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  QRect rect() const override;
  QWindow* window() const override;
};

// Installs, once, the interfaces of a form's window, of every QtLabelWidget,
// QtButtonWidget and QtProgressBarWidget, and of a message box with its
// labels, its row of buttons and its buttons.
void InstallControlAccessible();
