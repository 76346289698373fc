#include "Application.h"

#include "ApplicationToolkit.h"
#include "ErrorText.h"
#include "Errors.h"
#include "Files.h"
#include "Form.h"
#include "FormToolkit.h"
#include "MessageBox.h"
#include "SessionEnd.h"
#include "Title.h"
#include "WideText.h"

TApplication* Application = nullptr;

namespace {

const wchar_t kHiddenWindowClass[] = L"TApplication";

}  // namespace

TApplication::TToolkit::TToolkit(TApplication& application) : application(application) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW registered{};
  if (!GetClassInfoExW(instance, kHiddenWindowClass, &registered)) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = HiddenWindowProc;
    description.hInstance = instance;
    description.hIcon = LoadIconW(instance, L"MAINICON");
    description.lpszClassName = kHiddenWindowClass;
    RegisterClassExW(&description);
  }
  // A tool window: no taskbar button, not offered by the task switcher.
  handle = CreateWindowExW(WS_EX_TOOLWINDOW, kHiddenWindowClass, WidePointer(application.Title), WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, instance, nullptr);
  if (!handle) throw EOutOfResources("Error creating window");
  SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TApplication::TToolkit::~TToolkit() {
  SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
  DestroyWindow(handle);
}

TApplication::TApplication()
    : Title(TitleFromExeName(WideFromNarrow(ParamStr0()), LowerCase)), toolkit_(std::make_unique<TToolkit>(*this)) {}

TApplication::~TApplication() {
  forms_.Clear();  // before the hidden window
}

TObject* TApplication::Object() const { return toolkit_.get(); }

void TApplication::MainFormCreated() {
  // The main form has its own taskbar button; the hidden window's text is
  // no longer shown anywhere.
  if (MainFormOnTaskBar) SetWindowTextW(toolkit_->Handle(), L"");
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

void TApplication::Run() {
  if (TForm* const mainForm = MainForm()) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    mainForm->Toolkit().Show(TToolkit::MainFormShowCommand(startup));
  }
  while (!terminated_) {
    try {
      // The queue was empty: sleep until something arrives.
      if (!toolkit_->ProcessMessage()) WaitMessage();
    } catch (...) {
      HandleException(Object());
    }
  }
}

bool TApplication::TToolkit::ProcessMessage() {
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

void TApplication::ProcessMessages() {
  while (toolkit_->ProcessMessage()) {
  }
}

void TApplication::HandleException(TObject* /*Sender*/) {
  if (!std::current_exception()) return;
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  ShowCurrentError([this](const std::exception& error) { ShowException(error); });
}

void TApplication::ShowException(const std::exception& E) {
  const auto* error = dynamic_cast<const Exception*>(&E);
  const std::u16string message =
      WideFromNarrow(error ? std::string_view(error->Message()) : std::string_view(E.what()));
  MessageBox(ErrorBoxText(message), Title, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags) {
  HWND owner = GetActiveWindow();  // only ever one of this thread's, so of the program's
  if (!owner) {
    // The hidden window, spread over the work area so that the box opens centred.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    owner = toolkit_->Handle();
    SetWindowPos(owner, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return ShowMessageBox({owner, Text, Caption, Flags});
}

void TApplication::Terminate() { PostQuitMessage(0); }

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
