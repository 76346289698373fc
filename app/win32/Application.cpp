#include "Application.h"

#include "ApplicationToolkit.h"
#include "Errors.h"
#include "Form.h"
#include "FormToolkit.h"
#include "SessionEnd.h"

HWND TApplicationPart::Handle() {
  if (HandleMade()) return TWindowOf::Handle();
  const wchar_t* const windowClass = RegisteredWindowClass(L"TApplication", WindowProc, {});
  // Its text is the title until a main form has a taskbar button of its own.
  const bool mainFormOnTaskBar = application.MainFormOnTaskBar && application.MainForm();
  // A tool window: no taskbar button, not offered by the task switcher.
  if (!CreateHandle(WS_EX_TOOLWINDOW, windowClass, mainFormOnTaskBar ? L"" : WidePointer(application.Title), WS_POPUP,
                    0, 0))
    throw EOutOfResources("Error creating window");
  return TWindowOf::Handle();
}

void TApplicationPart::MainFormCreated() {
  // The main form has its own taskbar button; the hidden window's text is
  // no longer shown anywhere.
  if (application.MainFormOnTaskBar && HandleMade()) SetWindowTextW(Handle(), L"");
}

int TApplicationPart::MainFormShowCommand(const STARTUPINFOW& startup) {
  if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) return SW_SHOWNORMAL;
  switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
      return SW_SHOWMAXIMIZED;
    case SW_SHOWMINNOACTIVE:
      return SW_SHOWMINNOACTIVE;
    default:
      return SW_SHOWNORMAL;
  }
}

void TApplicationPart::ShowMainForm(TForm& form) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  form.Toolkit().Show(MainFormShowCommand(startup));
  Handle();  // the hidden window, now that the main form is on screen
}

TMessageTaken TApplicationPart::HandleMessage() {
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return TMessageTaken::None;
  if (message.message == WM_QUIT) return TMessageTaken::Quit;
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
    if (TForm* form = TFormPart::FromHandle(message.hwnd); form && form->Toolkit().IsDialogKey(message))
      return TMessageTaken::Handled;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return TMessageTaken::Handled;
}

void TApplicationPart::ReleasePointer() {
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

TNativeWindow TApplicationPart::HiddenOwnerOver(const std::optional<TBounds>& area) {
  if (area)
    SetWindowPos(Handle(), nullptr, area->Left, area->Top, area->Width, area->Height, SWP_NOZORDER | SWP_NOACTIVATE);
  return Handle();
}

LRESULT TApplicationPart::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (TForm* const mainForm = application.MainForm()) mainForm->Close();
      return 0;
    default:
      if (LRESULT result = 0; HandleSessionEnd(message, wParam, result)) return result;
      return Default(message, wParam, lParam);
  }
}
