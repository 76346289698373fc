#include "StartupFailure.h"

#include "Application.h"
#include "Files.h"
#include "FrontEnd.h"
#include "MessageBox.h"
#include "OperatingSystem.h"
#include "Paths.h"

TCodeLocation LocateCode(const void* address) {
  const platform::ModulePlace place = platform::ModuleAt(address);
  // The system names the executable after however it was started; its real file name is what counts.
  const std::u16string path = TApplication::PathText(place.path.empty() ? ParamStr0() : place.path);
  return {path.substr(FolderLength(path)), place.offset};
}

void ReportStartupFailure() {
  const TFailure failure = CurrentFailure();
  const std::u16string text =
      StartupFailureText(TApplication::TextFromUtf8(failure.ClassName), LocateCode(failure.Address),
                         TApplication::TextFromUtf8(failure.Message));
  FrontEnd().EchoStartupFailure(text);
  if (FrontEnd().StartupFailureBoxCanShow())
    ShowMessageBox({nullptr, text, u"Application Error", MB_TASKMODAL | MB_ICONERROR});
  platform::EndProcess(1);
}
