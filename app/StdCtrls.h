// The standard controls of forms, declared once for every front end. A form
// makes its controls from its description; what a control looks like and how
// it takes the keyboard and the focus is the front end's part (FrontEnd.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ErrorTrap.h"
#include "Geometry.h"
#include "Object.h"

class TForm;
class TControlToolkit;
class TFieldToolkit;
class TBarToolkit;
struct TControlPart;

// What every control has: its name in the description, its place on the
// form, its text, and the click event, which runs in the form's error trap.
class TControl : public TObject {
 public:
  ~TControl() override;

  TForm* Parent() const { return parent_; }
  std::string Name;

  void SetBounds(const TBounds& bounds);
  void SetText(const std::u16string& text);
  // The name assistive technology reads, where the control shows no text
  // that names it.
  void SetAccessibleName(const std::u16string& name);

  // Whether the control can take the focus now (shown, enabled, not a
  // label), and whether Tab stops at it; SetFocus gives it the focus.
  bool CanFocus() const;
  bool TabStop() const;
  void SetFocus();

  std::function<void(TObject* Sender)> OnClick;
  // Runs OnClick, when there is one, in the trap every event handler runs in.
  void Click() {
    if (OnClick) Trapped([this] { OnClick(this); });
  }

  // The control's own window.
  TNativeWindow NativeWindow() const;

  // The front end's part, as the front end's own class (FrontEnd.h).
  using TToolkit = TControlPart;
  template <class TPart = TToolkit>
  TPart& Toolkit() const {
    return static_cast<TPart&>(*toolkit_);
  }

 protected:
  explicit TControl(TForm* parent);
  // Gives the control its toolkit part (from the final class's constructor).
  void SetToolkit(std::unique_ptr<TControlToolkit> toolkit);

 private:
  TForm* parent_;
  std::unique_ptr<TControlToolkit> toolkit_;
};

// One line of plain text, no accelerator, never focused.
class TLabel : public TControl {
 public:
  explicit TLabel(TForm* parent);
};

// A push button that is never a default button. Space, and Enter without
// Shift, Ctrl or Alt, click it while it has the focus.
class TButton : public TControl {
 public:
  explicit TButton(TForm* parent);
};

// A single-line field that takes any text of any length. It selects all of
// its text when the focus comes to it from elsewhere, except by a left mouse
// press; Enter starts nothing.
class TEdit : public TControl {
 public:
  explicit TEdit(TForm* parent);

  // The text as UTF-8.
  std::string Text() const;

 private:
  TFieldToolkit* field_;
};

// A bar from 0 to 100 that takes any position and shows it held to that range.
class TProgressBar : public TControl {
 public:
  explicit TProgressBar(TForm* parent);

  static constexpr int Lowest = 0;
  static constexpr int Highest = 100;
  // The position as the bar shows it: held to its range.
  static int HeldToRange(std::int64_t position);

  int Position() const;
  void SetPosition(std::int64_t position);

 private:
  TBarToolkit* bar_;
};
