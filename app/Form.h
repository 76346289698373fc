// The base class of the program's windows. A form is built from its stored
// description, found among the program's resources under its upper-cased
// class name; the description names its controls, their settings and the
// handlers of their events, which the form class publishes by name. The
// building is written once (Form.cpp); the window itself is the front end's
// part (FrontEnd.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "DialogKeys.h"
#include "ErrorText.h"
#include "FormDescription.h"
#include "FormLayout.h"
#include "Object.h"
#include "StdCtrls.h"

class TFormToolkit;
struct TFormPart;

class TForm : public TObject {
 public:
  ~TForm() override;

  TObject* Owner() const { return owner_; }

  // Shows the window; the first time it is centred on the work area before
  // it becomes visible, when its description asks for that.
  void Show();
  // Centres the window on the work area, when its description asks for that
  // and it has never been shown; the front end calls it just before the
  // window becomes visible, however it is shown.
  void PlaceBeforeShown();
  // A close request: the main form ends the application and stays as it is;
  // any other form hides.
  void Close();

  // A key pressed while focused (nullptr: the window itself) has the focus,
  // by the keyboard rules of a dialog (DialogKeys.h); false when it goes on
  // to the focused control as any other key.
  bool UseDialogKey(TDialogKey key, TKeyModifiers modifiers, TControl* focused);

  // The control whose window this is, or nullptr.
  TControl* ControlWithWindow(TNativeWindow window) const;

  // The window became active: the control the focus returns to, the one that
  // had it last (lastFocused) while it can take it, otherwise the first tab
  // stop that can; nullptr for none.
  TControl* FocusOnActivation(TControl* lastFocused) const;

  // The front end's part, as the front end's own class (FrontEnd.h).
  using TToolkit = TFormPart;
  template <class TPart = TToolkit>
  TPart& Toolkit() const {
    return static_cast<TPart&>(*toolkit_);
  }

  // A field that receives the description's control of the same name; the
  // control is made as the field's class.
  struct TPublishedControl {
    TPublishedField Field;
    std::function<TControl*(TForm* parent)> Create;
  };
  // An event handler that the description refers to by name.
  struct TPublishedMethod {
    std::string Name;
    std::function<void(TObject* Sender)> Call;
  };
  template <class TControlClass>
  static TPublishedControl Published(const char* name, TControlClass*& field) {
    return {{name, ClassNameOf(typeid(TControlClass))},
            [&field](TForm* parent) -> TControl* { return field = new TControlClass(parent); }};
  }

 protected:
  explicit TForm(TObject* AOwner);

  // Builds the form from the description of its class (call it from the
  // constructor of the final class). Raises EResNotFound when there is none.
  void InitInheritedComponent(const std::vector<TPublishedControl>& fields,
                              const std::vector<TPublishedMethod>& methods);
  // The same from the description that findResource gives for formClass.
  void InitInheritedComponent(const std::string& formClass, const TFindResource& findResource,
                              const std::vector<TPublishedControl>& fields,
                              const std::vector<TPublishedMethod>& methods);

 private:
  void Hide();

  // The next control after from (nullptr: before the first) in tab order
  // that can take the focus, forward or back around the end; nullptr for none.
  TControl* NextFocus(TControl* from, bool forward, bool tabStopsOnly) const;
  TControl* MakeControl(const TComponentDescription& control, const std::vector<TPublishedControl>& fields,
                        const std::vector<TPublishedMethod>& methods);

  TObject* owner_;
  std::unique_ptr<TFormToolkit> toolkit_;
  std::vector<std::unique_ptr<TControl>> controls_;  // in the description's order, gone before the window
  std::vector<TControl*> tabOrder_;                  // first to last
  bool centreWhenShown_ = false;                     // until first shown
};
