// Helper for the end-to-end tests under wine: looks at the program's main
// window from another process of the same wine server, as a user's screen
// and a screen reader see it.
//   WindowProbe layout FONT HEIGHT   prints "name: value" lines: dpi, client
//       (WxH), label-text, label-inside-client (yes or no), and label-drawn:
//       "whole" when the label's pixels on the screen are exactly its text
//       drawn on one line in FONT at HEIGHT pixels (at 96 dpi, scaled to the
//       screen's), else where the drawn and the expected ink end; where a
//       control made after the label overlaps it (label-covered), the pixels
//       are that control's, and the text must have no ink there
//   WindowProbe frame                prints "name: value" lines: window and
//       client, each as "X Y WIDTH HEIGHT" on the screen: the window with
//       the frame the system gives it, and its client area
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

#include "InkMask.h"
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
  InkMask shown = screenMask(onScreen);
  // The label lies beneath the controls made after it: what shows where one
  // of them overlaps it is not the label's ink.
  for (HWND later = GetWindow(label, GW_HWNDNEXT); later != nullptr; later = GetWindow(later, GW_HWNDNEXT)) {
    RECT covered{};
    GetWindowRect(later, &covered);
    if (!IsWindowVisible(later) || !IntersectRect(&covered, &covered, &onScreen)) continue;
    OffsetRect(&covered, -onScreen.left, -onScreen.top);
    print(L"label-covered: " + className(later) + L" " + std::to_wstring(covered.left) + L"," +
          std::to_wstring(covered.top) + L" to " + std::to_wstring(covered.right) + L"," +
          std::to_wstring(covered.bottom) + L"\n");
    for (int y = covered.top; y < covered.bottom; ++y)
      for (int x = covered.left; x < covered.right; ++x)
        shown.ink[static_cast<std::size_t>(y * shown.width + x)] = false;
  }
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

int frame(HWND form) {
  RECT window{}, client{};
  GetWindowRect(form, &window);
  GetClientRect(form, &client);
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  std::printf("window: %ld %ld %ld %ld\n", window.left, window.top, window.right - window.left,
              window.bottom - window.top);
  std::printf("client: %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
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
  if (!(what == L"layout" && argc == 4) && !((what == L"accessible" || what == L"frame") && argc == 2)) {
    std::fputs("usage: WindowProbe layout FONT HEIGHT | WindowProbe accessible | WindowProbe frame\n", stderr);
    return 2;
  }
  HWND form = mainWindow();
  if (form == nullptr) {
    std::fputs("no main window\n", stderr);
    return 1;
  }
  const int result = what == L"layout"  ? layout(form, argv[2], _wtoi(argv[3]))
                     : what == L"frame" ? frame(form)
                                        : accessible(form);
  std::fflush(stdout);
  return result;
}
