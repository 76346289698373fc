// The Windows API as the Win32 front end uses it: wide characters only, and
// our UTF-16 texts passed to it as they are.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
// The system's box is MessageBoxW by name; MessageBox is TApplication's,
// declared where windows.h is not seen.
#undef MessageBox

#include <string>
#include <string_view>
#include <utility>

#include "ErrorTrap.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 code units");

inline const wchar_t* WidePointer(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

inline std::u16string FromWide(const wchar_t* text, std::size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// What a window class of ours looks like.
struct TWindowClassLook {
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool smallIcon = false;  // the small icon loaded at the system's size
};
// The window class of that name, registered the first time with proc and
// the program's icon MAINICON; nullptr when it can't be registered.
const wchar_t* RegisteredWindowClass(const wchar_t* name, WNDPROC proc, const TWindowClassLook& look);

// The part of ours that a window stands for, kept in its user data, which
// the system reads in process: every window procedure of ours finds its part
// there; nullptr before it is kept and once it is let go (KeepPartOf(window,
// nullptr)) before the window goes.
inline void KeepPartOf(HWND window, void* part) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(part));
}
template <class TPart>
TPart* PartOf(HWND window) {
  return reinterpret_cast<TPart*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A window's text, whole, however long.
std::u16string WindowText(HWND window);

// A window of a class of ours and the part that it stands for, TPart (derived
// from this), written once: the part is kept from the window's first message
// that carries it (WM_NCCREATE, with the part as the creation parameter)
// until the part lets go of the window, and WindowProc finds it there for
// TPart::HandleWindowMessage, which runs in the error trap. Messages without
// a part go to the system's default handling.
template <class TPart>
class TWindowOf {
 public:
  HWND Handle() const { return handle_; }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* const part = static_cast<TPart*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      static_cast<TWindowOf*>(part)->handle_ = window;
      KeepPartOf(window, part);
    }
    TPart* const part = PartOf<TPart>(window);
    if (!part) return DefWindowProcW(window, message, wParam, lParam);
    return Trapped([&] { return part->HandleWindowMessage(message, wParam, lParam); });
  }

 protected:
  TWindowOf() = default;
  ~TWindowOf() { DestroyHandle(); }
  TWindowOf(const TWindowOf&) = delete;
  TWindowOf& operator=(const TWindowOf&) = delete;

  // Makes the window of a class registered with WindowProc, standing for this part.
  HWND CreateHandle(DWORD exStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style, int width,
                    int height) {
    const HWND made = CreateWindowExW(exStyle, windowClass, text, style, 0, 0, width, height, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), static_cast<TPart*>(this));
    // A window refused after WM_NCCREATE stored it is already gone.
    if (!made) handle_ = nullptr;
    return made;
  }
  // Lets the window go, then destroys it.
  void DestroyHandle() {
    if (!handle_) return;
    KeepPartOf(handle_, nullptr);
    DestroyWindow(std::exchange(handle_, nullptr));
  }
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(handle_, message, wParam, lParam);
  }

 private:
  HWND handle_ = nullptr;
};
