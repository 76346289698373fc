#include "Application.h"

#include "ApplicationToolkit.h"
#include "Errors.h"
#include "Form.h"
#include "FormToolkit.h"
#include "SessionEnd.h"

HWND TApplication::TToolkit::Handle() {
  if (handle) return handle;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const wchar_t* const windowClass = RegisteredWindowClass(L"TApplication", HiddenWindowProc, {});
  // Its text is the title until a main form has a taskbar button of its own.
  const bool mainFormOnTaskBar = application.MainFormOnTaskBar && application.MainForm();
  // A tool window: no taskbar button, not offered by the task switcher.
  handle = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass, mainFormOnTaskBar ? L"" : WidePointer(application.Title),
                           WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  if (!handle) throw EOutOfResources("Error creating window");
  KeepPartOf(handle, this);
  return handle;
}

TApplication::TToolkit::~TToolkit() {
  if (!handle) return;
  KeepPartOf(handle, nullptr);
  DestroyWindow(handle);
}

void TApplication::TToolkit::MainFormCreated() {
  // The main form has its own taskbar button; the hidden window's text is
  // no longer shown anywhere.
  if (application.MainFormOnTaskBar && HandleMade()) SetWindowTextW(Handle(), L"");
}

int TApplication::TToolkit::MainFormShowCommand(const STARTUPINFOW& startup) {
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

void TApplication::TToolkit::ShowMainForm(TForm& form) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  form.Toolkit().Show(TToolkit::MainFormShowCommand(startup));
  Handle();  // the hidden window, now that the main form is on screen
}

bool TApplication::TToolkit::HandleMessage() {
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    application.terminated_ = true;
    return true;
  }
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
    if (TForm* form = TForm::TToolkit::FromHandle(message.hwnd); form && form->Toolkit().IsDialogKey(message))
      return true;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void TApplication::TToolkit::ReleasePointer() {
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

TNativeWindow TApplication::TToolkit::HiddenOwnerOver(const std::optional<TBounds>& area) {
  if (area)
    SetWindowPos(Handle(), nullptr, area->Left, area->Top, area->Width, area->Height, SWP_NOZORDER | SWP_NOACTIVATE);
  return Handle();
}

LRESULT CALLBACK TApplication::TToolkit::HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* toolkit = PartOf<TToolkit>(window);
  return Trapped(toolkit, [&]() -> LRESULT {
    switch (message) {
      case WM_CLOSE:
        if (TForm* const mainForm = toolkit ? toolkit->application.MainForm() : nullptr) mainForm->Close();
        return 0;
      default:
        if (LRESULT result = 0; HandleSessionEnd(message, wParam, result)) return result;
        return DefWindowProcW(window, message, wParam, lParam);
    }
  });
}
