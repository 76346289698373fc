/*
 * Links a control to its widget: clicks travel up to the control, while bounds, text and
 * accessible name are passed down.
 */
#include "StdCtrlsToolkit.h"

#include <QAbstractButton>

TControlPart::TControlPart(TControl& control, QWidget* widget) : Widget(widget) {
  // The button is also the connection's context, so the connection ends with the widget.
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    QObject::connect(button, &QAbstractButton::clicked, button, [&control] { control.Click(); });
}

// If the window has already destroyed its children, the QPointer is null and the delete does
// nothing.
TControlPart::~TControlPart() { delete Widget; }

void TControlPart::SetBounds(const TBounds& bounds) {
  Widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

// Set by property name because QWidget itself has no text setter.
void TControlPart::SetText(const std::u16string& text) { Widget->setProperty("text", QString::fromStdU16String(text)); }

void TControlPart::SetAccessibleName(const std::u16string& name) {
  Widget->setAccessibleName(QString::fromStdU16String(name));
}
