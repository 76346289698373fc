#include "Application.h"

#include "ApplicationToolkit.h"
#include "Errors.h"
#include "Form.h"
#include "FormToolkit.h"
#include "Placement.h"
#include "SessionEnd.h"
#include "WideText.h"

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
  SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return handle;
}

TApplication::TToolkit::~TToolkit() {
  if (!handle) return;
  SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
  DestroyWindow(handle);
}

std::u16string TApplication::TextFromUtf8(std::string_view text) { return WideFromNarrow(text); }

std::u16string TApplication::PathText(std::string_view path) { return WideFromNarrow(path); }

TApplication::TApplication() : toolkit_(std::make_unique<TToolkit>(*this)) {}

TApplication::~TApplication() { FreeForms(); }

TObject* TApplication::Object() const { return toolkit_.get(); }

void TApplication::MainFormCreated() {
  // The main form has its own taskbar button; the hidden window's text is
  // no longer shown anywhere.
  if (MainFormOnTaskBar && toolkit_->HandleMade()) SetWindowTextW(toolkit_->Handle(), L"");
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

void TApplication::ShowMainForm(TForm& form) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  form.Toolkit().Show(TToolkit::MainFormShowCommand(startup));
  toolkit_->Handle();  // the hidden window, now that the main form is on screen
}

// One message at a time: a quit sets Terminated; a key message goes to its
// form's keyboard rules first; anything else is translated and dispatched.
bool TApplication::HandleMessage() {
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    terminated_ = true;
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

void TApplication::AwaitMessage() { WaitMessage(); }

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ReleasePointer() {
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
}

// Only ever one of this thread's, so of the program's.
TNativeWindow TApplication::ActiveWindow() const { return GetActiveWindow(); }

TNativeWindow TApplication::HiddenOwnerOver(const std::optional<TBounds>& area) {
  if (area)
    SetWindowPos(toolkit_->Handle(), nullptr, area->Left, area->Top, area->Width, area->Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  return toolkit_->Handle();
}

std::optional<TBounds> PrimaryWorkArea() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);  // of the primary monitor
  return TBounds{int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top)};
}

TPoint DesktopTopLeft() { return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)}; }

LRESULT CALLBACK TApplication::TToolkit::HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* toolkit = reinterpret_cast<TToolkit*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
