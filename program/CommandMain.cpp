// Tintarama's command for terminals and scripts, with no toolkit: it runs
// `--count` and the other options itself and, given none of them, starts the
// window program beside it. On Windows it is the console program
// Tintarama.com, which cmd and PowerShell find before Tintarama.exe, so that
// they wait for it and see its output and exit status.
#include <optional>
#include <string>

#include "CommandLine.h"
#include "Files.h"
#include "OperatingSystem.h"

namespace {

#ifdef _WIN32
constexpr const char* kWindowProgram = "Tintarama.exe";
#else
constexpr const char* kWindowProgram = "Tintarama";
#endif

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::optional<int> status = RunCommandIfAsked(argc, argv)) return *status;
  const std::string window = ExtractFilePath(ParamStr0()) + kWindowProgram;
  const int error = platform::StartProgram(window, argv);
  if (error == 0) return 0;
  platform::WriteStandard(platform::StandardStream::Error,
                          "Tintarama: cannot start " + window + ": " + platform::ErrorText(error) + "\n");
  return 1;
}
