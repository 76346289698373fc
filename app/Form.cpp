/*
 * Builds a form from its stored description and then governs its focus, placement and closing.
 * InitInheritedComponent reads the description, sets the font, lays out the controls with that
 * font's measure, makes the window and last the controls; each step uses results of the earlier
 * ones. The controls are owned in the order described, while a second list points to them in tab
 * order and serves the keyboard and activation. Drawing and native windows are left to the toolkit
 * part.
 */
#include "Form.h"

#include <algorithm>

#include "Application.h"
#include "Errors.h"
#include "FrontEnd.h"
#include "Placement.h"
#include "StepClock.h"
#include "WideText.h"

namespace {

// The field published under name, or the handler; the description is
// checked, so they exist.
const TForm::TPublishedControl& FieldNamed(const std::vector<TForm::TPublishedControl>& fields,
                                           const std::string& name) {
  for (const TForm::TPublishedControl& field : fields)
    if (field.Field.Name == name) return field;
  throw Exception("No field " + name);
}

const TForm::TPublishedMethod& MethodNamed(const std::vector<TForm::TPublishedMethod>& methods,
                                           const std::string& name) {
  for (const TForm::TPublishedMethod& method : methods)
    if (method.Name == name) return method;
  throw Exception("No handler " + name);
}

}  // namespace

TForm::TForm(TObject* AOwner) : owner_(AOwner), toolkit_(FrontEnd().MakeFormToolkit(*this)) {}

TForm::~TForm() = default;

void TForm::InitInheritedComponent(const std::vector<TPublishedControl>& fields,
                                   const std::vector<TPublishedMethod>& methods) {
  // While a constructor runs, typeid gives the class of that constructor, not a class derived
  // further. The call therefore belongs in the constructor of the class whose description is
  // wanted.
  InitInheritedComponent(
      ClassNameOf(typeid(*this)), [](const std::string& name) { return FrontEnd().StoredResource(name); }, fields,
      methods);
}

void TForm::InitInheritedComponent(const std::string& formClass, const TFindResource& findResource,
                                   const std::vector<TPublishedControl>& fields,
                                   const std::vector<TPublishedMethod>& methods) {
  // The loader gets just the names, so that it can check the description against them before a
  // window or control exists.
  std::vector<TPublishedField> names;
  for (const TPublishedControl& field : fields) names.push_back(field.Field);
  std::vector<std::string> handlers;
  for (const TPublishedMethod& method : methods) handlers.push_back(method.Name);
  const TFormDescription description = LoadFormDescription(formClass, findResource, names, handlers);
  const TWindowSettings settings = WindowSettings(description.Form);
  ClockStep("description read");

  // Controls made after the font take it from the form at once.
  const TFontMeasure measure = toolkit_->SetFormFont(settings);
  ClockStep("font set");
  const TFormLayout layout = LayOutForm(description, settings, measure);
  ClockStep("laid out");
  toolkit_->MakeWindow(formClass, settings, layout.ClientSize);
  centreWhenShown_ = settings.CentreWhenShown;
  ClockStep("window made");
  // Layout and description share one index: layout.Controls[i] holds the bounds of the control
  // described at i.
  for (std::size_t i = 0; i < description.Form.Controls.size(); ++i)
    MakeControl(description.Form.Controls[i], fields, methods)->SetBounds(layout.Controls[i]);
  // Follows the order of the names, not the order of creation. A control whose name is not listed
  // gets no place and cannot be reached through NextFocus.
  for (const std::string& name : description.TabOrder)
    for (const auto& control : controls_)
      if (control->Name == name) tabOrder_.push_back(control.get());
  std::vector<TControl*> controls;
  for (const auto& control : controls_) controls.push_back(control.get());
  toolkit_->ControlsMade(description, controls, tabOrder_);
  ClockStep("controls made");
}

// Made as the class of the field published under the control's name, with
// its name, text, accessible name and click handler, and kept.
TControl* TForm::MakeControl(const TComponentDescription& control, const std::vector<TPublishedControl>& fields,
                             const std::vector<TPublishedMethod>& methods) {
  // The pointer stays good while controls_ grows, because the list holds owning pointers and the
  // control itself does not move. tabOrder_ relies on this as well.
  TControl* made = controls_.emplace_back(FieldNamed(fields, control.Name).Create(this)).get();
  made->Name = control.Name;
  made->SetText(WideFromNarrow(control.Text("text")));
  if (const std::string name = control.Text("accessibleName"); !name.empty())
    made->SetAccessibleName(WideFromNarrow(name));
  if (const std::string handler = control.Text("OnClick"); !handler.empty())
    made->OnClick = MethodNamed(methods, handler).Call;
  return made;
}

bool TForm::UseDialogKey(TDialogKey key, TKeyModifiers modifiers, TControl* focused) {
  // The casts turn into the two yes-or-no answers: an edit takes arrows, a button can be clicked.
  // With no focused control both are false.
  const TKeyUse use = DialogKeyUse(key, modifiers, dynamic_cast<TEdit*>(focused), dynamic_cast<TButton*>(focused));
  if (use == TKeyUse::ToControl) return false;
  if (use == TKeyUse::ClickFocused) focused->Click();
  if (use == TKeyUse::Nothing || use == TKeyUse::ClickFocused) return true;
  const bool forward = use == TKeyUse::NextTabStop || use == TKeyUse::NextControl;
  const bool tabStopsOnly = use == TKeyUse::NextTabStop || use == TKeyUse::PreviousTabStop;
  // The key is used up even when no control can take the focus.
  if (TControl* next = NextFocus(focused, forward, tabStopsOnly)) next->SetFocus();
  return true;
}

TControl* TForm::NextFocus(TControl* from, bool forward, bool tabStopsOnly) const {
  const auto count = std::ptrdiff_t(tabOrder_.size());
  const auto current = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  // When the starting control is not in the list, or is null, the search starts just outside it:
  // -1 leads to the first control going forward, count to the last going backward.
  std::ptrdiff_t at = current == tabOrder_.end() ? (forward ? -1 : count) : current - tabOrder_.begin();
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    // Adding count keeps the index from going negative: with three controls, going back from 0
    // gives -1, then 2. The last of the count steps comes back to the starting control, so it may
    // be returned itself. An empty list never gets here, which avoids a remainder by zero.
    at = ((forward ? at + 1 : at - 1) % count + count) % count;
    TControl* const candidate = tabOrder_[std::size_t(at)];
    if (candidate->CanFocus() && (!tabStopsOnly || candidate->TabStop())) return candidate;
  }
  return nullptr;
}

TControl* TForm::FocusOnActivation(TControl* lastFocused) const {
  // The earlier control may have been disabled or hidden since, so it is asked again; failing
  // that, the first tab stop that can take the focus is used.
  if (lastFocused && lastFocused->CanFocus()) return lastFocused;
  return NextFocus(nullptr, true, true);
}

void TForm::PlaceBeforeShown() {
  // A window already on the screen is not moved, and the request to centre it stays pending.
  if (!centreWhenShown_ || toolkit_->WindowVisible()) return;
  centreWhenShown_ = false;  // once; the user may move it afterwards
  ClockStep("placing");
  const TWindowFrame frame = toolkit_->WindowFrame();
  ClockStep("frame known");
  // Without a known work area the window stays where the toolkit put it, and no later call tries
  // again.
  if (const std::optional<TBounds> work = FrontEnd().PrimaryWorkArea())
    toolkit_->MoveWindowTo(CentredPosition(*work, frame.OuterSize, FrontEnd().DesktopTopLeft()), frame);
}

void TForm::Show() { toolkit_->Show(); }

void TForm::Hide() { toolkit_->Hide(); }

TControl* TForm::ControlWithWindow(TNativeWindow window) const {
  // Without this, a null handle would match a control that has no native window.
  if (!window) return nullptr;
  for (const auto& control : controls_)
    if (control->NativeWindow() == window) return control.get();
  return nullptr;
}

// Closing the main form ends the program through the quit message. Another form is just hidden; it
// stays owned by the application and can be shown again.
void TForm::Close() {
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
}
