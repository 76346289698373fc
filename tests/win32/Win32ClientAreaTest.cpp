// The window's client area is the described one (scaled where the form
// scales itself) whatever frame the system gives the window. A frame other
// than the system's own account of it (AdjustWindowRectEx) is made here: a
// window procedure put in front of the form's, as its window is created,
// moves the edges of the client area that the system calculates.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "FormFont.h"
#include "FormLayout.h"
#include "Placement.h"
#include "Win32TestSupport.h"

namespace {

// While it lives, the next window made of windowClass gets a frame wider on
// the right and taller at the top than the system accounts for, by the
// pixels given (negative: narrower, shorter); the window keeps that frame.
class TOtherFrame {
 public:
  TOtherFrame(const wchar_t* windowClass, int right, int top) {
    windowClass_ = windowClass;
    right_ = right;
    top_ = top;
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~TOtherFrame() { UnhookWindowsHookEx(hook_); }
  TOtherFrame(const TOtherFrame&) = delete;
  TOtherFrame& operator=(const TOtherFrame&) = delete;
  bool Hooked() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    wchar_t name[64] = {};
    if (code == HCBT_CREATEWND && GetClassNameW(window, name, 64) && lstrcmpW(name, windowClass_) == 0)
      formProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(&FrameProc)));
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(formProc_, window, message, wParam, lParam);
    if (message == WM_NCCALCSIZE) {
      auto* client = reinterpret_cast<RECT*>(lParam);  // either way the first rectangle: the client area's
      client->right -= right_;
      client->top += top_;
    }
    return result;
  }

  HHOOK hook_ = nullptr;
  static inline const wchar_t* windowClass_ = L"";
  static inline int right_ = 0, top_ = 0;
  static inline WNDPROC formProc_ = nullptr;
};

// Form1's description as if designed at 64 dpi: shown at 96, the form
// scales itself by half as much again, as Form1 does at 144 dpi.
class TForm64 : public TForm {
 public:
  explicit TForm64(TObject* AOwner) : TForm(AOwner) {
    const auto findResource = [](const std::string& name) -> std::optional<std::string> {
      const HMODULE module = GetModuleHandleW(nullptr);
      const HRSRC resource = name == "TFORM64" ? FindResourceW(module, L"TFORM1", RT_RCDATA) : nullptr;
      if (!resource) return std::nullopt;
      std::string text(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                       SizeofResource(module, resource));
      for (std::size_t at; (at = text.find("TForm1")) != std::string::npos;) text.replace(at, 6, "TForm64");
      const std::string from = "<number>96</number>";
      const std::size_t at = text.find(from, text.find("\"PixelsPerInch\""));
      if (at != std::string::npos) text.replace(at, from.size(), "<number>64</number>");
      return text;
    };
    InitInheritedComponent("TForm64", findResource,
                           {Published("Label1", Label1), Published("Edit1", Edit1), Published("Button1", Button1),
                            Published("ProgressBar1", ProgressBar1)},
                           {{"Button1Click", [](TObject*) {}}});
  }
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
};

struct TFrameCase {
  const char* name;
  bool designedAt64Dpi;
  int right, top;  // how much wider and taller the real frame is than the accounted one
};

void PrintTo(const TFrameCase& row, std::ostream* out) { *out << row.name; }

class Win32ClientArea : public Win32Test, public ::testing::WithParamInterface<TFrameCase> {};

TEST_P(Win32ClientArea, IsTheDescribedOneWhateverFrameTheSystemGives) {
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  const TFrameCase& row = GetParam();
  TForm* form = nullptr;
  {
    const TOtherFrame frame(row.designedAt64Dpi ? L"TForm64" : L"TForm1", row.right, row.top);
    ASSERT_TRUE(frame.Hooked());
    if (row.designedAt64Dpi) {
      TForm64* made = nullptr;
      Application->CreateForm(made);
      form = made;
    } else {
      form = MakeForm1();
    }
  }
  const HWND window = form->Toolkit().Handle();
  TSize client = kForm1ClientSize;
  if (row.designedAt64Dpi) {
    ASSERT_NE(form->Toolkit().TextHeight(), 13);
    const TBounds scaled = ScaleBounds({0, 0, client.Width, client.Height}, form->Toolkit().TextHeight(), 13);
    client = {scaled.Width, scaled.Height};
  }
  EXPECT_EQ(form->Toolkit().ClientSize(), client);

  // The outer size is the accounted one plus what the frame really takes
  // more; hidden, the window stays where it was made.
  RECT outer{}, accounted{0, 0, client.Width, client.Height};
  GetWindowRect(window, &outer);
  AdjustWindowRectEx(&accounted, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  EXPECT_EQ(outer.right - outer.left, accounted.right - accounted.left + row.right);
  EXPECT_EQ(outer.bottom - outer.top, accounted.bottom - accounted.top + row.top);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);

  // Shown, it is centred on the work area as it came out.
  ShowAndActivate(form);
  EXPECT_EQ(form->Toolkit().ClientSize(), client);
  RECT work{}, shown{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(window, &shown);
  const TPoint centred =
      CentredPosition({int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top)},
                      {int(outer.right - outer.left), int(outer.bottom - outer.top)},
                      {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)});
  EXPECT_EQ(shown.left, centred.X);
  EXPECT_EQ(shown.top, centred.Y);
}

const TFrameCase kFrames[] = {
    {"AsAccounted", false, 0, 0},             // as AdjustWindowRectEx says
    {"ShorterTitleBar", false, 0, -13},       // the client area 13 pixels taller, as wine 10 gave at 144 dpi
    {"TallerTitleBar", false, 0, 13},         // the client area shorter, the button cut
    {"NarrowerAndTaller", false, -3, 9},      // both ways at once
    {"ScaledAsAccounted", true, 0, 0},        // the form scaled by itself, the frame as accounted
    {"ScaledShorterTitleBar", true, 0, -13},  // and the frame shorter
    {"ScaledWiderAndTaller", true, 4, 13},    // and the frame wider and taller
};
INSTANTIATE_TEST_SUITE_P(Frames, Win32ClientArea, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<TFrameCase>& info) { return info.param.name; });

}  // namespace
