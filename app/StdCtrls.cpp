#include "StdCtrls.h"

#include <algorithm>

#include "FrontEnd.h"

TControl::TControl(TForm* parent) : parent_(parent) {}

TControl::~TControl() = default;

void TControl::SetToolkit(std::unique_ptr<TControlToolkit> toolkit) { toolkit_ = std::move(toolkit); }

void TControl::SetBounds(const TBounds& bounds) { toolkit_->SetBounds(bounds); }

void TControl::SetText(const std::u16string& text) { toolkit_->SetText(text); }

void TControl::SetAccessibleName(const std::u16string& name) { toolkit_->SetAccessibleName(name); }

// Labels are only drawn on the form.
bool TControl::CanFocus() const { return !dynamic_cast<const TLabel*>(this) && toolkit_->ShownAndEnabled(); }

bool TControl::TabStop() const { return toolkit_->TabStop(); }

void TControl::SetFocus() { toolkit_->SetFocus(); }

TNativeWindow TControl::NativeWindow() const { return toolkit_->NativeWindow(); }

TLabel::TLabel(TForm* parent) : TControl(parent) { SetToolkit(FrontEnd().MakeLabelToolkit(*this)); }

TButton::TButton(TForm* parent) : TControl(parent) { SetToolkit(FrontEnd().MakeButtonToolkit(*this)); }

TEdit::TEdit(TForm* parent) : TControl(parent) {
  TPartWith<TFieldToolkit> part = FrontEnd().MakeEditToolkit(*this);
  field_ = &part.Kind();
  SetToolkit(part.TakeControl());
}

std::string TEdit::Text() const { return field_->FieldText(); }

TProgressBar::TProgressBar(TForm* parent) : TControl(parent) {
  TPartWith<TBarToolkit> part = FrontEnd().MakeProgressBarToolkit(*this);
  bar_ = &part.Kind();
  SetToolkit(part.TakeControl());
}

// Held here, as a toolkit's bar clamps only what fits its own position type.
int TProgressBar::HeldToRange(std::int64_t position) {
  return static_cast<int>(std::clamp<std::int64_t>(position, Lowest, Highest));
}

int TProgressBar::Position() const { return bar_->BarPosition(); }

void TProgressBar::SetPosition(std::int64_t position) { bar_->ShowBarPosition(HeldToRange(position)); }
