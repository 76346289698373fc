/*
 * Ties each object to a child window of a system class. The constructor makes the window and
 * subclasses it; SubclassProc then finds the object in the reference data and runs WindowProc
 * inside the error trap, and whatever that leaves goes on to the system class. A window destroyed
 * first clears handle_, so the destructor has nothing left to destroy.
 */
#include "Controls.h"

#include "Application.h"
#include "Errors.h"
#include "Form.h"

TWinControl::TWinControl(TForm* parent, const wchar_t* windowClass, DWORD style, DWORD exStyle) : parent_(parent) {
  handle_ = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent->Handle(),
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!handle_) throw EOutOfResources("Error creating window");
  // Procedure and id 1 together name this subclass, so removal must repeat both.
  SetWindowSubclass(handle_, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(parent->Font()), FALSE);
}

TWinControl::~TWinControl() {
  if (handle_ && IsWindow(handle_)) {
    // Unhooked first: the messages DestroyWindow sends would otherwise reach an object whose
    // derived part is already gone.
    RemoveWindowSubclass(handle_, SubclassProc, 1);
    DestroyWindow(handle_);
  }
}

void TWinControl::SetBounds(const TBounds& bounds) {
  SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

TBounds TWinControl::Bounds() const {
  RECT rect{};
  GetWindowRect(handle_, &rect);
  // Two points are mapped as one rectangle from screen to parent coordinates: with the parent's
  // client area at (100, 200), a control at (110, 230) gives (10, 30).
  MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&rect), 2);
  return {int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

void TWinControl::SetText(const std::u16string& text) { SetWindowTextW(handle_, WideText(text)); }

void TWinControl::Click() {
  if (OnClick) parent_->Dispatch(OnClick, this);
}

LRESULT TWinControl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(handle_, message, wParam, lParam);
}

LRESULT TWinControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      const LRESULT result = Default(message, wParam, lParam);
      parent_->ControlFocused(this);
      return result;
    }
    case WM_NCDESTROY: {
      RemoveWindowSubclass(handle_, SubclassProc, 1);
      const LRESULT result = DefSubclassProc(handle_, message, wParam, lParam);
      handle_ = nullptr;
      return result;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

void HandleWindowError(TObject* sender) {
  if (Application) Application->HandleException(sender);
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
  auto* control = reinterpret_cast<TWinControl*>(self);
  if (control->handle_ != window) return DefSubclassProc(window, message, wParam, lParam);
  return Trapped(control, [&] { return control->WindowProc(message, wParam, lParam); });
}
