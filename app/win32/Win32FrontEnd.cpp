// The Win32 front end as app/ calls it (FrontEnd.h).
#include "Win32FrontEnd.h"

#include "ApplicationToolkit.h"
#include "FormToolkit.h"
#include "FrontEnd.h"
#include "StdCtrlsToolkit.h"
#include "WideText.h"
#include "Win32.h"

namespace {

// Answers the program's platform requests with Win32 calls: text conversion, screen geometry,
// message boxes, resources stored in the executable, and the windows behind forms and controls. It
// holds no data of its own; the Make methods build a new part around the object they are given and
// hand it over. StartToolkit has to run before a progress bar is made, since it registers the
// class that the bar's window is created from.
class TWin32FrontEnd final : public TFrontEnd {
 public:
  // The program reads no command line. Common controls are registered once
  // for the whole process; nothing to keep.
  std::shared_ptr<void> StartToolkit(int& /*argc*/, char** /*argv*/) override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    return nullptr;
  }
  // A window program has no terminal to write to.
  void EchoStartupFailure(const std::u16string& /*text*/) override {}
  // The system's box needs nothing of the program.
  bool StartupFailureBoxCanShow() override { return true; }

  std::u16string LowerCase(std::u16string_view text) override {
    std::u16string lower(text);
    // Lowered in place by count, so the length stays the same and a null inside the text doesn't
    // end the work.
    if (!lower.empty()) CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), DWORD(lower.size()));
    return lower;
  }
  std::u16string TextFromUtf8(std::string_view text) override { return WideFromNarrow(text); }
  std::u16string PathText(std::string_view path) override { return WideFromNarrow(path); }

  std::optional<TBounds> PrimaryWorkArea() override {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);  // of the primary monitor
    // A RECT holds edges, TBounds a size: with a 40 pixel taskbar at the top of a 1920 by 1080
    // screen, the edges 0, 40, 1920, 1080 give top 40 and height 1040.
    return TBounds{int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top)};
  }
  TPoint DesktopTopLeft() override {
    // Negative when a monitor lies left of or above the primary one: a 1920 wide monitor to its
    // left gives x = -1920.
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
  }

  int ExecMessageBox(const TMessageBoxRequest& request) override { return ExecSystemMessageBox(request); }
  std::optional<std::string> StoredResource(const std::string& name) override {
    const std::u16string wideName(name.begin(), name.end());  // resource names are ASCII
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(module, WidePointer(wideName), RT_RCDATA);
    if (!resource) return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    // Copied by the resource's size, so null bytes inside are kept. The locked memory belongs to
    // the module and needs no release.
    return std::string(static_cast<const char*>(bytes), SizeofResource(module, resource));
  }

  std::unique_ptr<TApplicationToolkit> MakeApplicationToolkit(TApplication& application) override {
    return std::make_unique<TApplicationPart>(application);
  }
  std::unique_ptr<TFormToolkit> MakeFormToolkit(TForm& form) override { return std::make_unique<TFormPart>(form); }
  std::unique_ptr<TControlToolkit> MakeLabelToolkit(TControl& label) override { return MakeLabelWindow(label); }
  TPartWith<TFieldToolkit> MakeEditToolkit(TControl& edit) override { return MakeEditWindow(edit); }
  std::unique_ptr<TControlToolkit> MakeButtonToolkit(TControl& button) override { return MakeButtonWindow(button); }
  TPartWith<TBarToolkit> MakeProgressBarToolkit(TControl& bar) override { return MakeProgressWindow(bar); }
};

}  // namespace

TFrontEnd& ToolkitFrontEnd() {
  // Made on the first call; later calls return the same object.
  static TWin32FrontEnd frontEnd;
  return frontEnd;
}
