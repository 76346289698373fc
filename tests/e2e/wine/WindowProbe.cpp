// Helper for the end-to-end tests under wine: looks at the program's main
// window from another process of the same wine server, as a user's screen
// and a screen reader see it.
//   WindowProbe layout FONT HEIGHT   prints "name: value" lines: dpi, client
//       (WxH), label-text, label-inside-client (yes or no), and label-drawn:
//       "whole" when the label's pixels on the screen are exactly its text
//       drawn on one line in FONT at HEIGHT pixels (at 96 dpi, scaled to the
//       screen's), else where the drawn and the expected ink end
//   WindowProbe accessible           prints one line per control of the
//       window, in z-order: its class, then the name, role and value that
//       the system's accessibility layer (MSAA) gives its client object
// Exit code 0 when the window was found, 1 when not, 2 on wrong use.
#include <windows.h>
//
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeText.h"

namespace {

// The text of a window of another process, asked of the window itself (a
// field keeps its own).
std::wstring windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

HWND mainWindow() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (HWND window = FindWindowW(L"TForm1", nullptr); window != nullptr && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

// Pixels of a part of the screen, or of a bitmap, as "ink or not" row by row.
struct InkMask {
  int width = 0, height = 0;
  std::vector<bool> ink;
  int right() const {  // one past the rightmost inked column
    int last = 0;
    for (int y = 0; y < height; ++y)
      for (int x = last; x < width; ++x)
        if (ink[static_cast<std::size_t>(y * width + x)]) last = x + 1;
    return last;
  }
};

// Ink is every pixel that differs from the top-left one (the background).
InkMask maskOf(HDC dc, int width, int height) {
  InkMask mask{width, height, std::vector<bool>(static_cast<std::size_t>(width * height))};
  const COLORREF background = GetPixel(dc, 0, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      mask.ink[static_cast<std::size_t>(y * width + x)] = GetPixel(dc, x, y) != background;
  return mask;
}

// The screen's pixels of rect, as they stand.
InkMask screenMask(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  InkMask mask = maskOf(copy, width, height);
  SelectObject(copy, previous);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return mask;
}

// text drawn as a plain label draws it, on one line at the top left of an
// area of width x height in font.
InkMask drawnMask(const std::wstring& text, HFONT font, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  HGDIOBJ previousFont = SelectObject(dc, font);
  RECT area{0, 0, width, height};
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  InkMask mask = maskOf(dc, width, height);
  SelectObject(dc, previousFont);
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return mask;
}

int layout(HWND form, const wchar_t* face, int designedHeight) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  std::printf("dpi: %d\n", dpi);
  RECT client{};
  GetClientRect(form, &client);
  std::printf("client: %ldx%ld\n", client.right, client.bottom);

  HWND label = nullptr;
  for (HWND child = GetWindow(form, GW_CHILD); child != nullptr && label == nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    if (className(child) == L"Static") label = child;
  if (label == nullptr) {
    std::printf("label-text: (none)\n");
    return 0;
  }
  const std::wstring text = windowText(label);
  print(L"label-text: " + text + L"\n");
  RECT inClient{};
  GetWindowRect(label, &inClient);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&inClient), 2);
  const bool inside = inClient.left >= 0 && inClient.top >= 0 && inClient.right <= client.right &&
                      inClient.bottom <= client.bottom && inClient.left < inClient.right;
  std::printf("label-inside-client: %s\n", inside ? "yes" : "no");

  // What the label shows, against its text drawn in full on one line: the
  // same pixels unless the label cuts or wraps it.
  RECT onScreen{};
  GetWindowRect(label, &onScreen);
  const InkMask shown = screenMask(onScreen);
  HFONT font = CreateFontW(MulDiv(designedHeight, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
  // Drawn in a wider area, so that whatever reaches past the label counts.
  const InkMask whole = drawnMask(text, font, 2 * shown.width + 32, shown.height);
  DeleteObject(font);
  bool same = whole.right() <= shown.width;
  for (int y = 0; y < shown.height && same; ++y)
    for (int x = 0; x < shown.width && same; ++x)
      same = shown.ink[static_cast<std::size_t>(y * shown.width + x)] ==
             whole.ink[static_cast<std::size_t>(y * whole.width + x)];
  if (same)
    std::printf("label-drawn: whole\n");
  else
    std::printf("label-drawn: ink ends at %d of %d, drawn in full it ends at %d\n", shown.right(), shown.width,
                whole.right());
  return 0;
}

const char* roleName(const VARIANT& role) {
  if (role.vt != VT_I4) return "(none)";
  switch (role.lVal) {
    case ROLE_SYSTEM_TEXT:
      return "text";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "push-button";
    case ROLE_SYSTEM_PROGRESSBAR:
      return "progress-bar";
    case ROLE_SYSTEM_STATICTEXT:
      return "static-text";
    case ROLE_SYSTEM_CLIENT:
      return "client";
    default:
      return "other";
  }
}

std::wstring quoted(HRESULT result, BSTR text) {
  if (result != S_OK || text == nullptr) return L"(none)";
  return L"\"" + std::wstring(text, SysStringLen(text)) + L"\"";
}

int accessible(HWND form) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (HWND child = GetWindow(form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    IAccessible* object = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(child, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object));
    if (FAILED(found) || object == nullptr) {
      print(className(child) + L": (no accessible object)\n");
      continue;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, value = nullptr;
    const HRESULT named = object->get_accName(self, &name);
    const HRESULT valued = object->get_accValue(self, &value);
    VARIANT role{};
    VariantInit(&role);
    object->get_accRole(self, &role);
    print(className(child) + L": name=" + quoted(named, name) + L" role=");
    std::printf("%s", roleName(role));
    print(L" value=" + quoted(valued, value) + L"\n");
    SysFreeString(name);
    SysFreeString(value);
    VariantClear(&role);
    object->Release();
  }
  CoUninitialize();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring what = argc > 1 ? argv[1] : L"";
  if (!(what == L"layout" && argc == 4) && !(what == L"accessible" && argc == 2)) {
    std::fputs("usage: WindowProbe layout FONT HEIGHT | WindowProbe accessible\n", stderr);
    return 2;
  }
  HWND form = mainWindow();
  if (form == nullptr) {
    std::fputs("no main window\n", stderr);
    return 1;
  }
  const int result = what == L"layout" ? layout(form, argv[2], _wtoi(argv[3])) : accessible(form);
  std::fflush(stdout);
  return result;
}
