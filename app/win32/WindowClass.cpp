/*
 * Registers a window class on first request and hands back its name, ready for window creation.
 */
#include "Win32.h"

const wchar_t* RegisteredWindowClass(const wchar_t* name, WNDPROC proc, const TWindowClassLook& look) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW registered{};
  // A name already registered is returned as it is: proc and look count only on the first call.
  if (GetClassInfoExW(instance, name, &registered)) return name;
  WNDCLASSEXW description{};
  description.cbSize = sizeof description;
  description.style = look.style;
  description.lpfnWndProc = proc;
  description.hInstance = instance;
  description.hCursor = look.cursor;
  description.hbrBackground = look.background;
  // The program's icon, in the title bar and on the taskbar.
  description.hIcon = LoadIconW(instance, L"MAINICON");
  // Without one, hIconSm stays null and the system derives the small icon from hIcon.
  if (look.smallIcon)
    description.hIconSm =
        static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  description.lpszClassName = name;
  return RegisterClassExW(&description) ? name : nullptr;
}
