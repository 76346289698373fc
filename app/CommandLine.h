// The program run from a terminal or a script: `Tintarama --count N [--seed S]
// [--into DIR]` makes one folder as the window's Generate does, with no
// window, through the same run (gen/GenerationRun.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OperatingSystem.h"

// What a command line asks for.
struct TCommandRequest {
  enum class Kind { Window, Run, Help, Version, Mistake };
  Kind kind = Kind::Window;
  std::string countText;              // Run: as given, already read by the count rules
  std::optional<std::uint32_t> seed;  // Run: the random source's seed, else seeded as the window's
  std::optional<std::string> into;    // Run: the folder to make it in, else beside the executable
  std::string mistake;                // Mistake: what is wrong, one line
};

// Reads the arguments after the program's name. Without --count, --seed,
// --into, --help or --version (also as --count=N, --seed=S, --into=DIR) they
// ask for the window, whatever else they hold.
TCommandRequest ReadCommandLine(const std::vector<std::string>& arguments);

// Where the command writes and what it asks of the system: the system's own
// in the program, a stand-in in the tests.
class TCommandConsole {
 public:
  virtual ~TCommandConsole() = default;
  virtual void Write(platform::StandardStream stream, std::string_view text) = 0;
  virtual bool ErrorIsTerminal() = 0;
  virtual std::chrono::steady_clock::time_point Now() = 0;
  // The stop signal noted so far, 0 for none.
  virtual int StopSignal() = 0;
};

// Carries out a request other than Window and returns the exit status: 0
// done, 1 the run failed, 2 a mistake, 128 + the signal's number when a stop
// signal ended the run.
int RunCommand(const TCommandRequest& request, TCommandConsole& console, const std::string& executablePath);

// The line of progress on a terminal, such as
// "57 of 2001 pictures, 3%, 1534 pictures/s, 0:01 left".
std::string ProgressLine(std::int64_t written, std::int64_t total, std::int64_t percent,
                         std::chrono::steady_clock::duration elapsed);

// The main routine's first call: when the command line asks for the command,
// runs it on the standard streams and returns its exit status; otherwise
// nothing, and the window starts.
std::optional<int> RunCommandIfAsked(int argc, char** argv);
