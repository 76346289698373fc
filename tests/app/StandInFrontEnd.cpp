// A front end without a toolkit for the shared rules' tests: the texts as
// plain C++ converts them, no screen, no windows. It is installed before the
// first test; the rules ask it for nothing else.
#include <stdexcept>

#include "FrontEnd.h"
#include "WideText.h"

namespace {

class TStandInFrontEnd final : public TFrontEnd {
 public:
  std::shared_ptr<void> StartToolkit(int& /*argc*/, char** /*argv*/) override { return nullptr; }
  void EchoStartupFailure(const std::u16string& /*text*/) override {}
  bool StartupFailureBoxCanShow() override { return false; }

  // ASCII only: the rules' rows lower nothing else.
  std::u16string LowerCase(std::u16string_view text) override {
    std::u16string lower(text);
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return lower;
  }
  std::u16string TextFromUtf8(std::string_view text) override { return WideFromNarrow(text); }
  std::u16string PathText(std::string_view path) override { return WideFromNarrow(path); }

  std::optional<TBounds> PrimaryWorkArea() override { return std::nullopt; }
  TPoint DesktopTopLeft() override { return {}; }
  int ExecMessageBox(const TMessageBoxRequest& /*request*/) override { return IDOK; }
  std::optional<std::string> StoredResource(const std::string& /*name*/) override { return std::nullopt; }

  std::unique_ptr<TApplicationToolkit> MakeApplicationToolkit(TApplication&) override { throw NoWindows(); }
  std::unique_ptr<TFormToolkit> MakeFormToolkit(TForm&) override { throw NoWindows(); }
  std::unique_ptr<TControlToolkit> MakeLabelToolkit(TControl&) override { throw NoWindows(); }
  std::unique_ptr<TControlToolkit> MakeEditToolkit(TControl&) override { throw NoWindows(); }
  std::unique_ptr<TControlToolkit> MakeButtonToolkit(TControl&) override { throw NoWindows(); }
  std::unique_ptr<TControlToolkit> MakeProgressBarToolkit(TControl&) override { throw NoWindows(); }

 private:
  static std::logic_error NoWindows() { return std::logic_error("the stand-in front end makes no windows"); }
};

TStandInFrontEnd standInFrontEnd;
const bool standInInstalled = (InstallFrontEnd(standInFrontEnd), true);

}  // namespace
