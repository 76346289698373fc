// Tintarama.com, Tintarama's command for cmd and PowerShell, with no toolkit:
// a console program, which they find before Tintarama.exe under the name
// Tintarama and wait for, seeing its output and exit status. It runs
// `--count` and the other options itself and, given none of them, starts the
// window program beside it.
#include <optional>
#include <string>

#include "CommandLine.h"
#include "Files.h"
#include "OperatingSystem.h"

namespace {

constexpr const char* kWindowProgram = "Tintarama.exe";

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
