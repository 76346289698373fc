#include "Application.h"

#include "ErrorText.h"
#include "Errors.h"
#include "Files.h"
#include "SessionEnd.h"
#include "Title.h"
#include "WideText.h"

TApplication* Application = nullptr;

namespace {

const wchar_t kHiddenWindowClass[] = L"TApplication";

}  // namespace

TApplication::TApplication() : Title(TitleFromExeName(WideFromNarrow(ParamStr0()))) {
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
  handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, kHiddenWindowClass, WidePointer(Title), WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, instance, nullptr);
  if (!handle_) throw EOutOfResources("Error creating window");
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TApplication::~TApplication() {
  forms_.Clear();  // before the hidden window
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}

void TApplication::MainFormCreated() {
  if (MainFormOnTaskBar) SetWindowTextW(handle_, L"");
}

int TApplication::MainFormShowCommand(const STARTUPINFOW& startup) {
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
    mainForm->Show(MainFormShowCommand(startup));
  }
  while (!terminated_) {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
}

void TApplication::HandleMessage() {
  // The queue was empty: sleep until something arrives.
  if (!ProcessMessage()) WaitMessage();
}

bool TApplication::ProcessMessage() {
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
    if (TForm* form = TForm::FromHandle(message.hwnd); form && form->IsDialogKey(message)) return true;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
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
    SetWindowPos(handle_, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    owner = handle_;
  }
  return ShowMessageBox({owner, Text, Caption, Flags});
}

void TApplication::Terminate() { PostQuitMessage(0); }

LRESULT CALLBACK TApplication::HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* application = reinterpret_cast<TApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return Trapped(application, [&]() -> LRESULT {
    switch (message) {
      case WM_CLOSE:
        if (TForm* const mainForm = application ? application->MainForm() : nullptr) mainForm->Close();
        return 0;
      default:
        if (LRESULT result = 0; HandleSessionEnd(message, wParam, result)) return result;
        return DefWindowProcW(window, message, wParam, lParam);
    }
  });
}
