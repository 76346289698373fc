#include "StartupFailure.h"

#include "Application.h"
#include "Files.h"
#include "Paths.h"

TCodeLocation LocateCode(const void* address) {
  const TModulePlace place = ModuleAt(address);
  // The system names the executable after however it was started; its real file name is what counts.
  const std::u16string path = place.Path.empty() ? TApplication::PathText(ParamStr0()) : place.Path;
  return {path.substr(FolderLength(path)), place.Offset};
}

void ReportStartupFailure() {
  const TFailure failure = CurrentFailure();
  ShowStartupFailure(StartupFailureText(TApplication::TextFromUtf8(failure.ClassName), LocateCode(failure.Address),
                                        TApplication::TextFromUtf8(failure.Message)));
}
