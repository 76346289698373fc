#include "StdCtrls.h"

#include <algorithm>

#include "Errors.h"
#include "Form.h"
#include "WideText.h"

TWinControl::TWinControl(TForm* parent, const wchar_t* windowClass, DWORD style, DWORD exStyle) : parent_(parent) {
  handle_ = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent->Handle(),
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!handle_) throw EOutOfResources("Error creating window");
  // Subclassed through the window procedure and the user data, which the
  // system reads in process: a common-controls subclass looks itself up in
  // the window's properties for every message, and under wine each look-up is
  // a round trip to the window server (several per picture of a run).
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  classProc_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(parent->Font()), FALSE);
}

TWinControl::~TWinControl() {
  if (handle_ && IsWindow(handle_)) {
    Unsubclass();
    DestroyWindow(handle_);
  }
}

void TWinControl::Unsubclass() {
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

void TWinControl::SetBounds(const TBounds& bounds) {
  SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetText(const std::u16string& text) { SetWindowTextW(handle_, WidePointer(text)); }

void TWinControl::Click() {
  if (OnClick) parent_->Dispatch(OnClick, this);
}

LRESULT TWinControl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(classProc_, handle_, message, wParam, lParam);
}

LRESULT TWinControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      const LRESULT result = Default(message, wParam, lParam);
      parent_->ControlFocused(this);
      return result;
    }
    case WM_NCDESTROY: {
      Unsubclass();
      const LRESULT result = CallWindowProcW(classProc_, handle_, message, wParam, lParam);
      handle_ = nullptr;
      return result;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

LRESULT CALLBACK TWinControl::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!control || control->handle_ != window) {
    const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(classProc, window, message, wParam, lParam);
  }
  return Trapped(control, [&] { return control->WindowProc(message, wParam, lParam); });
}

TLabel::TLabel(TForm* parent) : TWinControl(parent, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX) {}

TEdit::TEdit(TForm* parent) : TWinControl(parent, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // no limit of its own: the system's
}

std::string TEdit::Text() const { return NarrowFromWide(GetText()); }

LRESULT TEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // The field takes the focus while handling the press.
    leftPress_ = true;
    const LRESULT result = TWinControl::WindowProc(message, wParam, lParam);
    leftPress_ = false;
    return result;
  }
  return TWinControl::WindowProc(message, wParam, lParam);
}

void TEdit::DoEnter() {
  if (!leftPress_) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

TButton::TButton(TForm* parent) : TWinControl(parent, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON) {}

TProgressBar::TProgressBar(TForm* parent) : TWinControl(parent, PROGRESS_CLASSW, 0) {
  SendMessageW(Handle(), PBM_SETRANGE32, 0, 100);
  SendMessageW(Handle(), PBM_SETPOS, 0, 0);
}

int TProgressBar::Position() const { return int(SendMessageW(Handle(), PBM_GETPOS, 0, 0)); }

// The system's bar clamps too, but only what fits its 32-bit position.
void TProgressBar::SetPosition(std::int64_t position) {
  SendMessageW(Handle(), PBM_SETPOS, WPARAM(std::clamp<std::int64_t>(position, 0, 100)), 0);
}

namespace {

UINT AnnotateMessage() {
  static const UINT message = RegisterWindowMessageW(L"Tintarama.AnnotateAccessibleName");
  return message;
}

}  // namespace

void TProgressBar::SetAccessibleName(const std::u16string& name) {
  SetText(name);
  PostMessageW(Handle(), AnnotateMessage(), 0, 0);
}

LRESULT TProgressBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == AnnotateMessage() && message != 0) {
    accessibleName_.Set(Handle(), GetText());
    return 0;
  }
  return TWinControl::WindowProc(message, wParam, lParam);
}
