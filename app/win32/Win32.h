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

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 code units");

inline const wchar_t* WidePointer(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

inline std::u16string FromWide(const wchar_t* text, std::size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// The window class of that name, registered the first time with proc and
// the program's icon MAINICON; nullptr when it can't be registered.
struct TWindowClassLook {
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool smallIcon = false;  // the small icon loaded at the system's size
};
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
