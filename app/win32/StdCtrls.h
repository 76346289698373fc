// The controls of forms on Windows: TWinControl, a control with a window of
// a system class that it subclasses, so that every message of it passes our
// own handling, inside the error trap; and the standard controls of the
// program's window made of it, with the keyboard and focus behaviour that the
// window relies on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "AccessibleName.h"
#include "ErrorTrap.h"
#include "Geometry.h"
#include "Win32.h"

class TForm;

class TWinControl : public TObject {
 public:
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  HWND Handle() const { return handle_; }
  TForm* Parent() const { return parent_; }
  std::string Name;

  void SetBounds(const TBounds& bounds);
  void SetText(const std::u16string& text);
  std::u16string GetText() const { return WindowText(handle_); }
  // The name assistive technology reads. The system's accessibility layer
  // names a control by the text it shows, and a field by the label just
  // before it; only a control that shows no text needs one of its own.
  virtual void SetAccessibleName(const std::u16string&) {}

  // Whether Tab stops here, and whether the control takes the focus at all.
  virtual bool TabStop() const { return false; }
  virtual bool CanFocus() const { return IsWindowEnabled(handle_) && IsWindowVisible(handle_); }
  void SetFocus() { ::SetFocus(handle_); }

  // Whether Enter clicks it while it has the focus.
  virtual bool ClicksOnEnter() const { return false; }
  std::function<void(TObject* Sender)> OnClick;
  void Click();

 protected:
  // Makes the control's window, hidden from no one, as a child of parent's.
  TWinControl(TForm* parent, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);

  // Every message of the control; the default is the system class's handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // The focus came to this control from another one of its form.
  virtual void DoEnter() {}

 private:
  friend class TForm;
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Gives the window back its class's procedure, before it goes.
  void Unsubclass();
  TForm* parent_;
  HWND handle_ = nullptr;
  WNDPROC classProc_ = nullptr;  // the system class's procedure, which Default calls
};

// One line of plain text, no accelerator; the form sizes it to its text.
class TLabel : public TWinControl {
 public:
  explicit TLabel(TForm* parent);
  bool CanFocus() const override { return false; }
};

// A single-line field that takes any text of any length, scrolls sideways
// and hides its selection without the focus. It selects all of its text when
// the focus comes to it from elsewhere in its window, except by a left mouse
// press.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TForm* parent);
  bool TabStop() const override { return true; }

  // The text as UTF-8.
  std::string Text() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DoEnter() override;

 private:
  bool leftPress_ = false;
};

// A push button that is never a default button. Space (the system's button)
// and Enter without Shift, Ctrl or Alt (the form's keyboard rules) click it
// while it has the focus.
class TButton : public TWinControl {
 public:
  explicit TButton(TForm* parent);
  bool TabStop() const override { return true; }
  bool ClicksOnEnter() const override { return true; }
};

// A bar from 0 to 100 that takes any position and shows it held to that range.
class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TForm* parent);

  int Position() const;
  void SetPosition(std::int64_t position);
  // Kept as the bar's window text, which the bar never draws and wine's
  // accessibility layer reads, and annotated for Windows' layer once the
  // message loop runs, after the window is shown.
  void SetAccessibleName(const std::u16string& name) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TAccessibleName accessibleName_;
};
