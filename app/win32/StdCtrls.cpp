#include "AccessibleName.h"
#include "Errors.h"
#include "FormToolkit.h"
#include "StdCtrlsToolkit.h"
#include "WideText.h"

TControlPart::TControlPart(TControl& owner, const wchar_t* windowClass, DWORD style, DWORD exStyle) : control(owner) {
  TForm* const parent = owner.Parent();
  handle_ = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                            parent->Toolkit().Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!handle_) throw EOutOfResources("Error creating window");
  // Subclassed through the window procedure and the user data, which the
  // system reads in process: a common-controls subclass looks itself up in
  // the window's properties for every message, and under wine each look-up is
  // a round trip to the window server (several per picture of a run).
  KeepPartOf(handle_, this);
  classProc_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(parent->Toolkit().Font()), FALSE);
}

TControlPart::~TControlPart() {
  if (handle_ && IsWindow(handle_)) {
    Unsubclass();
    DestroyWindow(handle_);
  }
}

void TControlPart::Unsubclass() {
  SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
  KeepPartOf(handle_, nullptr);
}

LRESULT TControlPart::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(classProc_, handle_, message, wParam, lParam);
}

LRESULT TControlPart::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      const LRESULT result = Default(message, wParam, lParam);
      control.Parent()->Toolkit().ControlFocused(&control);
      return result;
    }
    case WM_NCDESTROY: {
      Unsubclass();
      const LRESULT result = CallWindowProcW(classProc_, handle_, message, wParam, lParam);
      handle_ = nullptr;
      return result;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

LRESULT CALLBACK TControlPart::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* part = PartOf<TControlPart>(window);
  if (!part || part->handle_ != window) {
    const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(classProc, window, message, wParam, lParam);
  }
  return Trapped([&] { return part->WindowProc(message, wParam, lParam); });
}

void TControlPart::SetBounds(const TBounds& bounds) {
  SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControlPart::SetText(const std::u16string& text) { SetWindowTextW(handle_, WidePointer(text)); }

namespace {

// A label sized to its text by the form; never focused. It lies beneath the
// controls made after it, as on a form that draws its labels itself (and as
// Qt stacks later widgets over earlier ones): it paints nothing where one of
// them overlaps it, so that it never covers a field's border, whichever of
// two overlapping windows the system paints last. (A window region would not
// do: wine 8 paints a child window whole whatever its region.)
struct TLabelWindow : TControlPart {
  explicit TLabelWindow(TControl& owner) : TControlPart(owner, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT || wParam) return TControlPart::WindowProc(message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(Handle(), &paint);
    for (HWND later = GetWindow(Handle(), GW_HWNDNEXT); later; later = GetWindow(later, GW_HWNDNEXT)) {
      if (!IsWindowVisible(later)) continue;
      RECT covered{};
      GetWindowRect(later, &covered);
      MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&covered), 2);
      ExcludeClipRect(dc, covered.left, covered.top, covered.right, covered.bottom);
    }
    // The system's label paints into the context it is given.
    const LRESULT result = TControlPart::WindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    EndPaint(Handle(), &paint);
    return result;
  }
};

// The field scrolls sideways and hides its selection without the focus.
struct TEditWindow : TControlPart, TFieldToolkit {
  explicit TEditWindow(TControl& owner)
      : TControlPart(owner, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // no limit of its own: the system's
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
      // The field takes the focus while handling the press.
      leftPress = true;
      const LRESULT result = TControlPart::WindowProc(message, wParam, lParam);
      leftPress = false;
      return result;
    }
    return TControlPart::WindowProc(message, wParam, lParam);
  }
  void DoEnter() override {
    if (!leftPress) SendMessageW(Handle(), EM_SETSEL, 0, -1);
  }
  std::string FieldText() const override { return NarrowFromWide(GetText()); }

  bool leftPress = false;
};

// Space clicks it as the system's button; Enter by the form's keyboard rules.
struct TButtonWindow : TControlPart {
  explicit TButtonWindow(TControl& owner) : TControlPart(owner, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON) {}
};

UINT AnnotateMessage() {
  static const UINT message = RegisterWindowMessageW(L"Tintarama.AnnotateAccessibleName");
  return message;
}

// The bar's accessible name is kept as its window text, which the bar never
// draws and wine's accessibility layer reads, and annotated for Windows'
// layer once the message loop runs, after the window is shown.
struct TProgressWindow : TControlPart, TBarToolkit {
  explicit TProgressWindow(TControl& owner) : TControlPart(owner, PROGRESS_CLASSW, 0) {
    SendMessageW(Handle(), PBM_SETRANGE32, TProgressBar::Lowest, TProgressBar::Highest);
    SendMessageW(Handle(), PBM_SETPOS, 0, 0);
  }

  void SetAccessibleName(const std::u16string& name) override {
    control.SetText(name);
    PostMessageW(Handle(), AnnotateMessage(), 0, 0);
  }

  int BarPosition() const override { return int(SendMessageW(Handle(), PBM_GETPOS, 0, 0)); }
  void ShowBarPosition(int position) override { SendMessageW(Handle(), PBM_SETPOS, WPARAM(position), 0); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == AnnotateMessage() && message != 0) {
      accessibleName.Set(Handle(), GetText());
      return 0;
    }
    return TControlPart::WindowProc(message, wParam, lParam);
  }

  TAccessibleName accessibleName;
};

}  // namespace

std::unique_ptr<TControlToolkit> MakeLabelWindow(TControl& label) { return std::make_unique<TLabelWindow>(label); }

TPartWith<TFieldToolkit> MakeEditWindow(TControl& edit) { return std::make_unique<TEditWindow>(edit); }

std::unique_ptr<TControlToolkit> MakeButtonWindow(TControl& button) { return std::make_unique<TButtonWindow>(button); }

TPartWith<TBarToolkit> MakeProgressWindow(TControl& bar) { return std::make_unique<TProgressWindow>(bar); }
