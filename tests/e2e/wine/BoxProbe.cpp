// Helper for the end-to-end tests under wine: reads a message box of the
// program under test through the window manager of the same wine server, as
// X tools cannot see inside it.
//   BoxProbe text CAPTION    prints the text of the one visible box so captioned
//   BoxProbe facts CAPTION   prints "name: value" lines: owner, owner-enabled,
//                            buttons, icon (shown or none)
// Exit code 0 when the box was found, 1 when not, 2 on wrong use.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ProbeText.h"

namespace {

std::wstring windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct Search {
  std::wstring caption;
  std::vector<HWND> found;
};

BOOL CALLBACK collectBox(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  if (IsWindowVisible(window) && className(window) == L"#32770" && windowText(window) == search.caption) {
    search.found.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> children(HWND parent) {
  std::vector<HWND> all;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    all.push_back(child);
  }
  return all;
}

// The text control of a message box: the static control that shows no icon.
std::wstring boxText(HWND box) {
  for (HWND child : children(box)) {
    if (className(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      return windowText(child);
    }
  }
  return {};
}

void printFacts(HWND box) {
  HWND owner = GetWindow(box, GW_OWNER);
  print(L"owner: " + (owner != nullptr ? windowText(owner) : std::wstring(L"(none)")) + L"\n");
  print(std::wstring(L"owner-enabled: ") + (owner != nullptr && IsWindowEnabled(owner) ? L"yes" : L"no") + L"\n");
  std::wstring buttons;
  // Which icon cannot be told from here: wine loads the system's icons
  // anew in every process, so their handles differ.
  std::wstring icon = L"none";
  for (HWND child : children(box)) {
    if (className(child) == L"Button" && IsWindowVisible(child)) {
      buttons += (buttons.empty() ? L"" : L" ") + windowText(child);
    }
    if (className(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      icon = L"shown";
    }
  }
  print(L"buttons: " + buttons + L"\n");
  print(L"icon: " + icon + L"\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 || (std::wstring(argv[1]) != L"text" && std::wstring(argv[1]) != L"facts")) {
    std::fputs("usage: BoxProbe text|facts CAPTION\n", stderr);
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);  // the text's own line ends, unchanged
  Search search{argv[2], {}};
  EnumWindows(collectBox, reinterpret_cast<LPARAM>(&search));
  if (search.found.size() != 1) {
    std::fprintf(stderr, "BoxProbe: %zu visible boxes so captioned\n", search.found.size());
    return 1;
  }
  if (std::wstring(argv[1]) == L"text") {
    print(boxText(search.found.front()) + L"\n");
  } else {
    printFacts(search.found.front());
  }
  std::fflush(stdout);
  return 0;
}
