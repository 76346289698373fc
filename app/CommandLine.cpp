/*
 * Reads a command line into a request and carries it out without a window. ReadCommandLine checks
 * the whole line before anything is made, so a mistake leaves no folder behind. RunCommand then
 * seeds the random source and hands GenerateBitmapsIn a host that stands in for the window: it
 * supplies the count text, draws progress and throws TStopped when a stop signal was noted. The
 * way the run ends, by returning, by TStopped or by another error, decides the exit status and
 * which stream gets the closing line.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Conversions.h"
#include "ErrorText.h"
#include "Errors.h"
#include "Files.h"
#include "GenerationRun.h"
#include "Paths.h"
#include "Random.h"
#include "WideText.h"

namespace {

constexpr std::string_view kProgramName = "Tintarama";

constexpr std::string_view kHelp =
    "Usage: Tintarama --count N [--seed S] [--into DIR]\n"
    "Makes a new folder <number>output with the N + 1 pictures 0.bmp to N.bmp,\n"
    "each a 300 x 300 24-bit BMP file in one random colour, as the window's\n"
    "Generate does, and prints the folder's path. Without these options\n"
    "Tintarama opens its window.\n"
    "\n"
    "  --count N   N + 1 pictures; a negative N makes the folder only, and 0\n"
    "              writes 0.bmp and then fails as the window's run does\n"
    "  --seed S    seeds the random source with S (0 to 4294967295) instead of\n"
    "              the clock: the same command makes the same folder number\n"
    "              and colours on any machine\n"
    "  --into DIR  makes the folder in DIR, which must exist, instead of\n"
    "              beside the program\n"
    "  --help      shows this text\n"
    "  --version   shows the program's version\n"
    "\n"
    "N and S are written in decimal or, after $, x or 0x, in hexadecimal, with\n"
    "any number of leading blanks and one optional sign; nothing may follow.\n"
    "\n"
    "The folder's path goes to standard output; errors go to standard error,\n"
    "and so does, on a terminal, a line of progress.\n"
    "Exit status: 0 done; 1 the folder or a picture could not be made; 2 a\n"
    "mistake on the command line; 128 + the signal's number when stopped by\n"
    "Ctrl+C, SIGTERM or SIGHUP (between two pictures: every picture is whole).\n";

// The options that take a value, and the two that take none.
constexpr std::array<std::string_view, 3> kValueOptions = {"--count", "--seed", "--into"};
constexpr std::array<std::string_view, 2> kPlainOptions = {"--help", "--version"};

// The rest after a value option must be empty or begin with '=', so "--count=5" matches and
// "--counter" does not.
bool IsCommandOption(std::string_view argument) {
  for (const std::string_view option : kValueOptions)
    if (argument == option || (argument.starts_with(option) && argument.substr(option.size()).starts_with('=')))
      return true;
  return std::find(kPlainOptions.begin(), kPlainOptions.end(), argument) != kPlainOptions.end();
}

TCommandRequest Mistake(std::string what) {
  TCommandRequest request;
  request.kind = TCommandRequest::Kind::Mistake;
  request.mistake = std::move(what);
  return request;
}

// The error text as the window's box shows it, in UTF-8.
std::string BoxText(std::string_view message) { return NarrowFromWide(ErrorBoxText(WideFromNarrow(message))); }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

// The path without its steps "." (a relative DIR given as "." or "./x"),
// which change nothing: the printed path reads as a user would write it.
std::string WithoutCurrentFolderSteps(std::string path) {
  // With '/' as delimiter, "/a/./b" loses the two characters "/." and becomes "/a/b". Each search
  // starts again from the front, so in "/a/././b" the second step is found after the first is
  // gone. A final step loses just its dot: "/a/." becomes "/a/".
  const std::string step = std::string(1, platform::kPathDelimiter) + ".";
  for (std::size_t at; (at = path.find(step + platform::kPathDelimiter)) != std::string::npos;) path.erase(at, 2);
  if (path.ends_with(step) && path.size() > step.size()) path.erase(path.size() - 1);
  return path;
}

// The folder inside which the run makes its own, ending in a separator.
std::string ParentFolder(const TCommandRequest& request, const std::string& executablePath) {
  if (!request.into) {
    // Never the current folder in its place, as the window's run refuses it too.
    if (executablePath.empty()) throw EInOutError::WithoutExecutablePath();
    return ExtractFilePath(executablePath);
  }
  std::string folder = WithoutCurrentFolderSteps(platform::AbsolutePath(*request.into));
  // The result must end in a separator, and a root folder already does, so one is added just where
  // it is absent.
  if (folder.empty() || !IsPathSeparator(static_cast<unsigned char>(folder.back()))) folder += platform::kPathDelimiter;
  return folder;
}

// The run ended by a stop signal, between two pictures.
struct TStopped {
  int signal;
};

// The run's window, for a run with none: the count text as given, the
// progress on a terminal's line, and the stop signals heard between two
// pictures.
class TCommandRunHost : public RunHost {
 public:
  // The clock for the rate starts here, so the host is made right before the run.
  TCommandRunHost(TCommandConsole& console, std::string countText, std::int64_t total)
      : console_(console),
        countText_(std::move(countText)),
        total_(total),
        showsProgress_(console.ErrorIsTerminal()),
        start_(console.Now()) {}

  std::string CountText() override { return countText_; }
  void SetProgressPosition(std::int64_t position) override { percent_ = std::clamp<std::int64_t>(position, 0, 100); }
  void ProcessMessages() override {
    // Each call counts as one picture written. The counts in the progress line and in the stop
    // message are right as long as the run calls this once after each picture.
    ++written_;
    if (showsProgress_) DrawProgress();  // first: a signal while the terminal holds it back stops the run too
    if (const int signal = console_.StopSignal(); signal != 0) throw TStopped{signal};
  }
  void FolderMade(const std::string& folder) override { folder_ = folder; }

  // The folder's path without its final separator; empty before it is made.
  std::string FolderPath() const { return folder_.empty() ? folder_ : folder_.substr(0, folder_.size() - 1); }
  std::int64_t Written() const { return written_; }
  std::int64_t Total() const { return total_; }

  // Takes the line of progress away, so that what follows starts a clean line.
  void ClearProgress() {
    // For a drawn length of 5 this writes a carriage return, five blanks and a carriage return:
    // the text is overwritten and the cursor ends at the start of the line. Setting the length to
    // 0 makes a second call do nothing.
    if (drawnLength_ == 0) return;
    std::string blanks(drawnLength_ + 2, ' ');
    blanks.front() = blanks.back() = '\r';
    console_.Write(platform::StandardStream::Error, blanks);
    drawnLength_ = 0;
  }

 private:
  void DrawProgress() {
    const auto now = console_.Now();
    // The first call draws whatever the time is, because lastDrawn_ means nothing until drawn_ is
    // set.
    if (drawn_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;  // at most ten times a second
    drawn_ = true;
    lastDrawn_ = now;
    std::string line = ProgressLine(written_, total_, percent_, now - start_);
    const std::size_t length = line.size();
    // The new line is written over the old one, so a shorter one is padded with blanks; otherwise
    // the old tail would stay on the screen.
    if (length < drawnLength_) line.append(drawnLength_ - length, ' ');
    console_.Write(platform::StandardStream::Error, "\r" + line);
    // Keeps the greatest width so far, so that ClearProgress wipes everything that was drawn.
    drawnLength_ = std::max(drawnLength_, length);
  }

  TCommandConsole& console_;
  const std::string countText_;
  const std::int64_t total_;
  const bool showsProgress_;
  const std::chrono::steady_clock::time_point start_;
  std::string folder_;
  std::int64_t written_ = 0;
  std::int64_t percent_ = 0;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point lastDrawn_{};
  std::size_t drawnLength_ = 0;
};

// Hours appear from 3600 seconds on: 75 gives "1:15" and 3725 gives "1:02:05". Minutes are not
// padded when they come first.
std::string Duration(std::int64_t seconds) {
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  return text;
}

// The command line's standard streams, the steady clock and the signals the
// system noted.
class TSystemConsole : public TCommandConsole {
 public:
  void Write(platform::StandardStream stream, std::string_view text) override {
    platform::WriteStandard(stream, text);  // a stream that is gone takes nothing; the run goes on
  }
  bool ErrorIsTerminal() override { return platform::IsTerminal(platform::StandardStream::Error); }
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
  int StopSignal() override { return platform::StopSignal(); }
};

}  // namespace

TCommandRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  // One recognised option anywhere makes the whole line a command, and from then on an argument
  // that is not understood is a mistake instead of being left to the window.
  if (std::none_of(arguments.begin(), arguments.end(), IsCommandOption)) return {};

  std::optional<std::string> count, seed, into;
  bool help = false, version = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    // Reading goes on after these, so "--help --bogus" is still reported as a mistake.
    if (argument == "--help" || argument == "--version") {
      (argument == "--help" ? help : version) = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    // Without '=' the position is npos, and substr then returns the whole argument as the name.
    const std::string name = argument.substr(0, equals);
    // Points at the variable the option fills, so that the checks for repeats and missing values
    // are written once for all three.
    std::optional<std::string>* value = name == "--count"  ? &count
                                        : name == "--seed" ? &seed
                                        : name == "--into" ? &into
                                                           : nullptr;
    if (!value)
      return Mistake(argument.starts_with('-') ? "unknown option " + Quoted(argument)
                                               : "unexpected argument " + Quoted(argument));
    // Tests whether a value was given, not whether it has text: "--count=" followed by "--count 3"
    // is also a repeat.
    if (*value) return Mistake("option " + Quoted(name) + " is given twice");
    // Text after '=' is taken even when empty. Otherwise the next argument is the value and is
    // skipped by the loop, so "--into --help" names a folder "--help" and asks for no help.
    if (equals != std::string::npos) {
      *value = argument.substr(equals + 1);
    } else if (at + 1 < arguments.size()) {
      *value = arguments[++at];  // whatever it is: a count may start with '-'
    } else {
      return Mistake("option " + Quoted(name) + " needs a value");
    }
  }

  TCommandRequest request;
  // Comes before the values are checked, so "--help --count x" shows the help. Help wins when both
  // are given.
  if (help || version) {
    request.kind = help ? TCommandRequest::Kind::Help : TCommandRequest::Kind::Version;
    return request;
  }
  // With no count, help or version, the option that made this a command must be the seed or the
  // folder. The seed is named when both are present.
  if (!count) return Mistake(Quoted(seed ? "--seed" : "--into") + " goes with '--count'");
  try {
    // Called for its exception alone. The text itself is passed on, because the run asks its host
    // for the count as text.
    StrToInt(*count);
    if (seed) request.seed = StrToCardinal(*seed);
  } catch (const EConvertError& error) {
    return Mistake(BoxText(error.Message()));
  }
  if (into && into->empty()) return Mistake("option '--into' needs a folder");
  request.kind = TCommandRequest::Kind::Run;
  request.countText = *count;
  request.into = into;
  return request;
}

// With 100 of 1000 written, 10 percent and 2 seconds elapsed, the rate is 50 and the 900 remaining
// take 18 seconds: "100 of 1000 pictures, 10%, 50 pictures/s, 0:18 left". Adding 0.5 before the
// cast rounds to the nearest whole number.
std::string ProgressLine(std::int64_t written, std::int64_t total, std::int64_t percent,
                         std::chrono::steady_clock::duration elapsed) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  std::string line = IntToStr(written) + " of " + IntToStr(total) + " pictures, " + IntToStr(percent) + "%";
  // Both divisions below need this: a time of zero would break the rate, and a rate of zero the
  // time left.
  if (seconds <= 0 || written <= 0) return line;
  const double rate = static_cast<double>(written) / seconds;
  line += ", " + IntToStr(static_cast<std::int64_t>(rate + 0.5)) + " pictures/s, ";
  line += Duration(static_cast<std::int64_t>(static_cast<double>(total - written) / rate + 0.5)) + " left";
  return line;
}

int RunCommand(const TCommandRequest& request, TCommandConsole& console, const std::string& executablePath) {
  using Kind = TCommandRequest::Kind;
  const auto toError = [&console](const std::string& line) {
    console.Write(platform::StandardStream::Error, std::string(kProgramName) + ": " + line + "\n");
  };
  switch (request.kind) {
    case Kind::Window:
      return 2;  // nothing for the command to do; the main routine starts the window instead
    case Kind::Help:
      console.Write(platform::StandardStream::Output, kHelp);
      return 0;
    case Kind::Version:
      console.Write(platform::StandardStream::Output, std::string(kProgramName) + " " TINTARAMA_VERSION_TEXT "\n");
      return 0;
    case Kind::Mistake:
      toError(request.mistake);
      console.Write(platform::StandardStream::Error, "Try 'Tintarama --help' for more information.\n");
      return 2;
    case Kind::Run:
      break;
  }

  // The random source must be seeded before the run draws from it, or a given seed would not
  // repeat the folder number and colours.
  if (request.seed)
    RandSeed = *request.seed;
  else
    Randomize();  // once, as the window's start-up does
  // Outside the try block, so the text must already have passed ReadCommandLine; an error here
  // would leave the function instead of becoming status 1.
  const std::int32_t count = StrToInt(request.countText);
  // Widened before adding, since a count of 2147483647 plus one does not fit in 32 bits.
  TCommandRunHost host(console, request.countText, std::int64_t(count) + 1);
  // ParentFolder is evaluated inside the block too, so a failure to find the parent folder also
  // ends in an error line and status 1.
  try {
    GenerateBitmapsIn(host, ParentFolder(request, executablePath));
  } catch (const TStopped& stopped) {
    host.ClearProgress();
    toError("stopped by " + platform::SignalName(stopped.signal) + ": " + IntToStr(host.Written()) + " of " +
            IntToStr(host.Total()) + " pictures written in " + host.FolderPath());
    // For example, SIGINT is 2, which gives 130.
    return 128 + stopped.signal;
  } catch (...) {
    // The progress line has no line break at its end, so without this the error text would run on
    // from it.
    host.ClearProgress();
    ShowCurrentError([&](const std::exception& error) { toError(BoxText(error.what())); });
    return 1;
  }
  host.ClearProgress();
  // Standard output gets the path on success alone, so a script can capture it; the message of a
  // stopped run names the folder on standard error.
  console.Write(platform::StandardStream::Output, host.FolderPath() + "\n");
  return 0;
}

std::optional<int> RunCommandIfAsked(int argc, char** argv) {
  const TCommandRequest request = ReadCommandLine(platform::CommandArguments(argc, argv));
  if (request.kind == TCommandRequest::Kind::Window) return std::nullopt;
  if (request.kind == TCommandRequest::Kind::Run) {
    // Set up before the run starts, so that a stop signal is noted for the host to find after a
    // picture. Help, version and mistakes leave the signals as they were.
    platform::NoteStopSignals();
    platform::IgnoreFileSizeLimitSignal();  // a write past the limit fails as a write error instead
  }
  TSystemConsole console;
  return RunCommand(request, console, ParamStr0());
}
