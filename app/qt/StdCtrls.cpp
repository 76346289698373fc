#include "StdCtrlsToolkit.h"

#include <QAbstractButton>

#include "FormToolkit.h"

TControl::TToolkit::TToolkit(TControl& control, QWidget* widget) : Widget(widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    QObject::connect(button, &QAbstractButton::clicked, button, [&control] { control.Click(); });
}

TControl::TToolkit::~TToolkit() { delete Widget; }

void TControl::TToolkit::SetBounds(const TBounds& bounds) {
  Widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TControl::TToolkit::SetText(const std::u16string& text) {
  Widget->setProperty("text", QString::fromStdU16String(text));
}

void TControl::TToolkit::SetAccessibleName(const std::u16string& name) {
  Widget->setAccessibleName(QString::fromStdU16String(name));
}

// Only ever asked of the part of the control's own class.
std::string TControl::TToolkit::FieldText() const { return static_cast<QtEditWidget*>(Widget.data())->Text(); }

int TControl::TToolkit::BarPosition() const { return static_cast<QtProgressBarWidget*>(Widget.data())->Position(); }

void TControl::TToolkit::ShowBarPosition(int position) {
  static_cast<QtProgressBarWidget*>(Widget.data())->SetPosition(position);
}

template <class TWidget>
std::unique_ptr<TControlToolkit> MadeOn(TControl& control) {
  return std::make_unique<TControl::TToolkit>(control, new TWidget(WidgetOf(control.Parent())));
}

template std::unique_ptr<TControlToolkit> MadeOn<QtLabelWidget>(TControl&);
template std::unique_ptr<TControlToolkit> MadeOn<QtEditWidget>(TControl&);
template std::unique_ptr<TControlToolkit> MadeOn<QtButtonWidget>(TControl&);
template std::unique_ptr<TControlToolkit> MadeOn<QtProgressBarWidget>(TControl&);
