// The base class of the program's windows, declared once for every front
// end. A form is built from its stored description, found among the
// program's resources under its upper-cased class name; the description
// names its controls, their settings and the handlers of their events, which
// the form class publishes by name. The window itself is its toolkit's, in
// the private part TToolkit that each front end defines (its FormToolkit.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "FormDescription.h"
#include "FormEvents.h"
#include "Object.h"
#include "Publishing.h"
#include "StdCtrls.h"
#include "WideText.h"

class TForm : public TObject, public TPublishing<TControl, TForm, TObject> {
 public:
  ~TForm() override;

  TObject* Owner() const { return owner_; }

  // Shows the window; the first time it is centred on the work area before
  // it becomes visible, when its description asks for that.
  void Show();
  // A close request: the main form ends the application, any other hides.
  void Close() {
    CloseForm(Application, this, [this] { Hide(); });
  }

  // Runs an event handler inside the error trap: an error goes to the
  // application's error box with sender, and the caller carries on.
  void Dispatch(const std::function<void(TObject*)>& handler, TObject* sender) {
    DispatchTrapped(Application, handler, sender);
  }

  struct TToolkit;
  TToolkit& Toolkit() const { return *toolkit_; }

 protected:
  explicit TForm(TObject* AOwner);

  // Builds the form from the description of its class (call it from the
  // constructor of the final class). Raises EResNotFound when there is none.
  void InitInheritedComponent(const std::vector<TPublishedControl>& fields,
                              const std::vector<TPublishedMethod>& methods);

 private:
  void Hide();

  // Makes the description's control as the class of the field published
  // under its name, with its name, text, accessible name and click handler,
  // and keeps it.
  TControl* MakeControl(const TComponentDescription& control, const std::vector<TPublishedControl>& fields,
                        const std::vector<TPublishedMethod>& methods) {
    TControl* made = controls_.emplace_back(FieldNamed(fields, control.Name).Create(this)).get();
    made->Name = control.Name;
    made->SetText(WideFromNarrow(control.Text("text")));
    if (const std::string name = control.Text("accessibleName"); !name.empty())
      made->SetAccessibleName(WideFromNarrow(name));
    if (const std::string handler = control.Text("OnClick"); !handler.empty())
      made->OnClick = MethodNamed(methods, handler).Call;
    return made;
  }

  TObject* owner_;
  std::unique_ptr<TToolkit> toolkit_;
  std::vector<std::unique_ptr<TControl>> controls_;  // in the description's order, gone before the window
};
