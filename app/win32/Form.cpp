#include "Form.h"

#include <optional>
#include <utility>

#include "Errors.h"
#include "FormFont.h"
#include "FormToolkit.h"
#include "SessionEnd.h"

namespace {

// The property that holds the TForm pointer on the form's window; setting, reading and removing it
// must use the same name.
const wchar_t kFormProperty[] = L"Tintarama.Form";

// Gives the window a client area of clientSize by correcting its outer size
// with the difference between that and the client area it has. The system
// may well give another one than its own account of the frame and title bar
// (AdjustWindowRectEx) promised: a system that enlarges the window of a
// program unaware of the screen's resolution, or draws a frame of another
// size. A few rounds, for a system whose frame changes with the size.
void FitClientArea(HWND window, TSize clientSize) {
  for (int round = 0; round < 4; ++round) {
    RECT client{}, frame{};
    GetClientRect(window, &client);
    const int wider = clientSize.Width - client.right, taller = clientSize.Height - client.bottom;
    if (wider == 0 && taller == 0) return;
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + wider, frame.bottom - frame.top + taller,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

TFormPart::~TFormPart() {
  if (Handle()) RemovePropW(Handle(), kFormProperty);
  DestroyHandle();  // before its font goes
  if (font) DeleteObject(font);
}

TFontMeasure TFormPart::SetFormFont(const TWindowSettings& settings) {
  // The font keeps its point size on a screen of another resolution.
  font = CreateFormFont(settings.FontName, ScaledFontHeight(settings, ScreenPixelsPerInch()));
  if (!font) throw EOutOfResources("Out of system resources");
  textHeight = ::TextHeight(font);
  TFontMeasure measure;
  measure.TextHeight = textHeight;
  measure.SizeToText = true;  // labels fit their text as this system draws it
  measure.ThinBorderHeight = GetSystemMetrics(SM_CYBORDER);
  measure.TextWidth = [font = font](std::u16string_view text) { return TextWidth(font, text); };
  return measure;
}

void TFormPart::MakeWindow(const std::string& formClass, const TWindowSettings& settings, TSize clientSize) {
  const std::u16string className(formClass.begin(), formClass.end());
  TWindowClassLook look;
  look.style = CS_DBLCLKS;
  look.cursor = LoadCursorW(nullptr, IDC_ARROW);
  look.background = reinterpret_cast<HBRUSH>(
      static_cast<INT_PTR>((settings.ButtonFaceBackground ? COLOR_BTNFACE : COLOR_WINDOW) + 1));
  look.smallIcon = true;
  const wchar_t* const windowClass = RegisteredWindowClass(WidePointer(className), WindowProc, look);
  if (!windowClass) throw EOutOfResources("Error creating window class");

  DWORD style = WS_CAPTION | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (settings.SystemMenu) style |= WS_SYSMENU;
  if (settings.MinimizeButton) style |= WS_MINIMIZEBOX;
  if (settings.MaximizeButton) style |= WS_MAXIMIZEBOX;
  if (settings.Sizeable) style |= WS_THICKFRAME;
  const DWORD exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
  // The outer size, at first the client area plus the frame and title bar the
  // system accounts for, then as the client area comes out.
  RECT outer{0, 0, clientSize.Width, clientSize.Height};
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  const HWND handle = CreateHandle(exStyle, windowClass, WidePointer(settings.Caption), style, outer.right - outer.left,
                                   outer.bottom - outer.top);
  if (!handle) throw EOutOfResources("Error creating window");
  FitClientArea(handle, clientSize);
  SetPropW(handle, kFormProperty, &form);
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

TSize TFormPart::ClientSize() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return {int(client.right), int(client.bottom)};
}

void TFormPart::Show(int showCommand) {
  form.PlaceBeforeShown();
  ShowWindow(Handle(), showCommand);
}

TWindowFrame TFormPart::WindowFrame() const {
  RECT frame{};
  GetWindowRect(Handle(), &frame);
  POINT client{0, 0};
  ClientToScreen(Handle(), &client);
  return {{int(frame.right - frame.left), int(frame.bottom - frame.top)},
          {int(client.x - frame.left), int(client.y - frame.top)}};
}

void TFormPart::MoveWindowTo(TPoint at, const TWindowFrame& /*frame*/) {
  SetWindowPos(Handle(), nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm* TFormPart::FromHandle(HWND window) {
  const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  return root ? static_cast<TForm*>(GetPropW(root, kFormProperty)) : nullptr;
}

void TFormPart::ControlFocused(TControl* control) {
  if (control == activeControl) return;  // the focus only came back with the window
  activeControl = control;
  control->Toolkit().DoEnter();
}

// The keyboard rules of the form (TForm::UseDialogKey), for a key message
// before it is dispatched.
bool TFormPart::IsDialogKey(const MSG& message) {
  static constexpr std::pair<WPARAM, TDialogKey> kKeys[] = {
      {VK_TAB, TDialogKey::Tab},      {VK_LEFT, TDialogKey::Left}, {VK_RIGHT, TDialogKey::Right},
      {VK_UP, TDialogKey::Up},        {VK_DOWN, TDialogKey::Down}, {VK_RETURN, TDialogKey::Enter},
      {VK_ESCAPE, TDialogKey::Escape}};
  if (message.message != WM_KEYDOWN) return false;
  for (const auto& [virtualKey, key] : kKeys) {
    if (message.wParam != virtualKey) continue;
    const TKeyModifiers modifiers{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
    return form.UseDialogKey(key, modifiers, form.ControlWithWindow(GetFocus()));
  }
  return false;
}

LRESULT TFormPart::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam && HIWORD(wParam) == BN_CLICKED) {
        if (TControl* control = form.ControlWithWindow(reinterpret_cast<HWND>(lParam))) {
          control->Click();
          return 0;
        }
      }
      break;
    case WM_CLOSE:
      form.Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        if (TControl* target = form.FocusOnActivation(activeControl)) {
          target->SetFocus();
          return 0;
        }
      }
      break;
    case WM_SETFOCUS:
      if (activeControl && activeControl->CanFocus()) {
        activeControl->SetFocus();
        return 0;
      }
      break;
    default:
      if (LRESULT result = 0; HandleSessionEnd(message, wParam, result)) return result;
      break;
  }
  return Default(message, wParam, lParam);
}
