// The controls' Windows part: a window of a system class that the part
// subclasses, so that every message of it passes our own handling, inside
// the error trap; each kind of control has its own part (StdCtrls.cpp) with
// the keyboard and focus behaviour that the window relies on.
#pragma once

#include <memory>
#include <string>

#include "ErrorTrap.h"
#include "FrontEnd.h"
#include "StdCtrls.h"
#include "Win32.h"

// The parts of each kind of control (StdCtrls.cpp).
std::unique_ptr<TControlToolkit> MakeLabelWindow(TControl& label);
TPartWith<TFieldToolkit> MakeEditWindow(TControl& edit);
std::unique_ptr<TControlToolkit> MakeButtonWindow(TControl& button);
TPartWith<TBarToolkit> MakeProgressWindow(TControl& bar);

struct TControlPart : TControlToolkit {
  ~TControlPart() override;
  TControlPart(const TControlPart&) = delete;
  TControlPart& operator=(const TControlPart&) = delete;

  HWND Handle() const { return handle_; }
  std::u16string GetText() const { return WindowText(handle_); }
  void SetBounds(const TBounds& bounds) override;
  void SetText(const std::u16string& text) override;
  // The system's accessibility layer names a control by the text it shows,
  // and a field by the label just before it; only a control that shows no
  // text needs a name of its own.
  void SetAccessibleName(const std::u16string&) override {}
  bool ShownAndEnabled() const override { return IsWindowEnabled(handle_) && IsWindowVisible(handle_); }
  bool TabStop() const override { return GetWindowLongPtrW(handle_, GWL_STYLE) & WS_TABSTOP; }
  void SetFocus() override { ::SetFocus(handle_); }
  TNativeWindow NativeWindow() const override { return handle_; }

  // The focus came to this control from another one of its form.
  virtual void DoEnter() {}

  TControl& control;

 protected:
  // Makes the control's window, hidden from no one, as a child of its form's.
  TControlPart(TControl& owner, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);

  // Every message of the control; the default is the system class's handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Gives the window back its class's procedure, before it goes.
  void Unsubclass();
  HWND handle_ = nullptr;
  WNDPROC classProc_ = nullptr;  // the system class's procedure, which Default calls
};
