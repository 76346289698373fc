// The base classes of the Win32 front end: TObject, and TWinControl, a
// control with a window of a system class that it subclasses, so that every
// message of it passes our own handling, inside the error trap.
#pragma once

#include <functional>
#include <string>

#include "Geometry.h"
#include "Win32.h"

class TForm;

class TObject {
 public:
  virtual ~TObject() = default;
};

// Runs a window's message handling inside the error trap: no error may cross
// into the system's code that called us. It is shown as an error of sender,
// and the message counts as handled.
void HandleWindowError(TObject* sender);
template <class THandling>
LRESULT Trapped(TObject* sender, THandling&& handling) noexcept {
  try {
    return handling();
  } catch (...) {
    HandleWindowError(sender);
    return 0;
  }
}

class TWinControl : public TObject {
 public:
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  HWND Handle() const { return handle_; }
  TForm* Parent() const { return parent_; }
  std::string Name;

  void SetBounds(const TBounds& bounds);
  TBounds Bounds() const;
  void SetText(const std::u16string& text);
  std::u16string GetText() const { return WindowText(handle_); }

  // Whether Tab stops here, and whether the control takes the focus at all.
  virtual bool TabStop() const { return false; }
  virtual bool CanFocus() const { return IsWindowEnabled(handle_) && IsWindowVisible(handle_); }
  void SetFocus() { ::SetFocus(handle_); }
  bool Focused() const { return GetFocus() == handle_; }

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
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  TForm* parent_;
  HWND handle_ = nullptr;
};
