// The program run from a command line: what the arguments ask for, and the
// run on a stand-in console in a real folder: the path printed, the pictures,
// the errors and their exit statuses, a stop signal between two pictures and
// the line of progress on a terminal.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ErrorText.h"
#include "GenerationRun.h"
#include "GenerationRunSupport.h"
#include "Random.h"
#include "TestSupport.h"
#include "WideText.h"

namespace fs = std::filesystem;
using Kind = TCommandRequest::Kind;

namespace {

// One row of the argument table. For Window, Help and Version rows the test compares the kind
// alone, so their detail stays empty; a Run row that leaves out seed or into demands that the
// request holds none.
struct ReadCase {
  std::vector<std::string> arguments;
  Kind kind;
  std::string detail;  // Run: the count text; Mistake: the mistake's line
  std::optional<std::uint32_t> seed = std::nullopt;
  std::optional<std::string> into = std::nullopt;
};

// GoogleTest prints a failing row through this; the brackets keep blanks visible, so the row with
// a trailing blank reads [--count][12 ].
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
  for (const std::string& argument : c.arguments) out << '[' << argument << ']';
  return out;
}

class AppCommandLine : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AppCommandLine, AsksForWhatTheArgumentsSay) {
  const ReadCase& c = GetParam();
  const TCommandRequest request = ReadCommandLine(c.arguments);
  // The kind is asserted first because the fields checked below depend on it. The casts let a
  // failure print the two kinds as numbers.
  ASSERT_EQ(static_cast<int>(request.kind), static_cast<int>(c.kind));
  if (c.kind == Kind::Mistake) {
    EXPECT_EQ(request.mistake, c.detail);
  }
  if (c.kind == Kind::Run) {
    // The count is compared as text, exactly as typed: "  $1F" must come back with its leading
    // blanks and still in hexadecimal.
    EXPECT_EQ(request.countText, c.detail);
    EXPECT_EQ(request.seed, c.seed);
    EXPECT_EQ(request.into, c.into);
  }
}

// Neighbouring rows mark the limits: leading blanks pass but a trailing one is a mistake, -5 is a
// valid count but -1 no valid seed, and 4294967295 is the largest value 32 bits hold. "--counts"
// must not be taken for "--count".
INSTANTIATE_TEST_SUITE_P(
    Table, AppCommandLine,
    ::testing::Values(
        // Without the command's options, the window, whatever else is there.
        ReadCase{{}, Kind::Window, ""}, ReadCase{{"-platform", "offscreen"}, Kind::Window, ""},
        ReadCase{{"--counts", "5", "x"}, Kind::Window, ""},
        // A run: the value after the option or after '=', a negative one too.
        ReadCase{{"--count", "50"}, Kind::Run, "50"}, ReadCase{{"--count=-5"}, Kind::Run, "-5"},
        ReadCase{{"--count", "-5"}, Kind::Run, "-5"}, ReadCase{{"--count", "  $1F"}, Kind::Run, "  $1F"},
        ReadCase{{"--into", "some dir", "--count=1", "--seed=4294967295"}, Kind::Run, "1", 4294967295u, "some dir"},
        ReadCase{{"--count", "1", "--seed", " 0x12345678"}, Kind::Run, "1", 0x12345678u},
        // Help and version, beside a run's options too.
        ReadCase{{"--help"}, Kind::Help, ""}, ReadCase{{"--count", "5", "--help"}, Kind::Help, ""},
        ReadCase{{"--version"}, Kind::Version, ""},
        // Mistakes, each with its line.
        ReadCase{{"--count", "abc"}, Kind::Mistake, "''abc'' is not a valid integer value."},
        ReadCase{{"--count", "12 "}, Kind::Mistake, "''12 '' is not a valid integer value."},
        ReadCase{{"--count=1", "--seed", "-1"}, Kind::Mistake, "''-1'' is not a valid integer value."},
        ReadCase{{"--seed", "5"}, Kind::Mistake, "'--seed' goes with '--count'"},
        ReadCase{{"--into", "/tmp"}, Kind::Mistake, "'--into' goes with '--count'"},
        ReadCase{{"--count", "5", "--bogus"}, Kind::Mistake, "unknown option '--bogus'"},
        ReadCase{{"--help", "-x"}, Kind::Mistake, "unknown option '-x'"},
        ReadCase{{"--count", "5", "extra"}, Kind::Mistake, "unexpected argument 'extra'"},
        ReadCase{{"--count"}, Kind::Mistake, "option '--count' needs a value"},
        ReadCase{{"--count", "1", "--count=2"}, Kind::Mistake, "option '--count' is given twice"},
        ReadCase{{"--count", "1", "--into="}, Kind::Mistake, "option '--into' needs a folder"}));

// A console that is not a real one: what was written, a clock that moves by
// a fixed step at every reading, and a stop signal the test sends.
class StandInConsole : public TCommandConsole {
 public:
  // Appends, so the text of several runs in one test adds up until the test clears it.
  void Write(platform::StandardStream stream, std::string_view text) override {
    (stream == platform::StandardStream::Output ? output : error) += text;
  }
  bool ErrorIsTerminal() override { return terminal; }
  // The clock moves before it is read, so the first reading is already one step past zero. Time
  // passes by readings alone, which makes rates and redraws the same on a slow machine as on a
  // fast one.
  std::chrono::steady_clock::time_point Now() override { return now += step; }
  // Without stopAfterReadings the && ends early: the answer is 0 and no reading is counted. Set to
  // 3, readings one and two give 0, and the third and all later ones give 15, the number of
  // SIGTERM.
  int StopSignal() override { return stopAfterReadings && ++signalReadings >= *stopAfterReadings ? 15 : 0; }

  std::string output, error;
  bool terminal = false;
  std::chrono::steady_clock::time_point now{};
  std::chrono::steady_clock::duration step = std::chrono::milliseconds(1);
  std::optional<int> stopAfterReadings;  // the signal comes after this many pictures
  int signalReadings = 0;
};

// Gives each test its own folder, program path and console. Without --into, a run puts its output
// folder beside exe, which is why the tests look for it in dir.
class AppCommandRun : public ::testing::Test {
 protected:
  // Takes the arguments through the real reader and returns the exit status: 0 for success, 1 for
  // a failed run, 2 for a mistake, 128 plus the signal's number for a stopped run.
  int Run(std::vector<std::string> arguments) { return RunCommand(ReadCommandLine(arguments), console, exe); }
  // The window's run in the same place with the same seed, for the error it raises.
  std::string WindowsBoxText(std::uint32_t seed, const std::string& count) {
    // Sets the global seed directly, as no command line is read here, and leaves it changed
    // afterwards.
    RandSeed = seed;
    FakeHost host(count);
    try {
      GenerateBitmaps(host, exe);
    } catch (const Exception& error) {
      return NarrowFromWide(ErrorBoxText(WideFromNarrow(error.Message())));
    }
    // Marks a run that raised nothing; callers must rule this text out before they use the result
    // as an expected message.
    return "no error";
  }

  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // declaration.
  std::string exe = dir / "Tintarama";
  StandInConsole console;
};

TEST_F(AppCommandRun, ASeededRunPrintsItsFolderAndWritesTheWindowsPictures) {
  EXPECT_EQ(Run({"--count", "7", "--seed", "$12345678"}), 0);
  // The folder's name follows from the seed and not from the count:
  // ARelativeFolderIsPrintedAbsolute expects the same name with a count of -1.
  EXPECT_EQ(console.output, NarrowPath(dir.path() / "794365902output") + "\n");
  EXPECT_EQ(console.error, "");  // not a terminal: no progress
  // The second argument is the number of the last picture, not how many there are: a count of 7
  // gives 0.bmp to 7.bmp, eight files.
  ExpectPictures(dir.path() / "794365902output", 7);
  const auto first = ReadBytes(NarrowPath(dir.path() / "794365902output" / "0.bmp"));
  // A BMP starts with a 14-byte file header and a 40-byte info header, so bytes 54 to 56 are the
  // first three after them.
  EXPECT_EQ(std::vector<unsigned char>(first.begin() + 54, first.begin() + 57),
            (std::vector<unsigned char>{0xF1, 0xD8, 0x79}));
}

TEST_F(AppCommandRun, TheSameSeedInTwoFoldersGivesTheSameFolder) {
  // The second name holds a blank and a letter outside ASCII, and gets a trailing slash below,
  // which must not show up doubled in the printed path.
  const std::string one = dir / "one", two = dir / "two é";
  fs::create_directory(PathOf(one));
  fs::create_directory(PathOf(two));
  ASSERT_EQ(Run({"--count", "3", "--seed", "99", "--into", one}), 0);
  ASSERT_EQ(Run({"--count", "3", "--seed", "99", "--into", two + "/"}), 0);
  const auto folders = OutputFolders(PathOf(one));
  ASSERT_EQ(folders.size(), 1u);
  const fs::path copy = PathOf(two) / folders[0].filename();
  // The console is not cleared between the two runs, so both paths stand in the output, in the
  // order of the runs.
  EXPECT_EQ(console.output, NarrowPath(folders[0]) + "\n" + NarrowPath(copy) + "\n");
  for (int picture = 0; picture <= 3; ++picture) {
    const std::string name = std::to_string(picture) + ".bmp";
    EXPECT_EQ(ReadBytes(NarrowPath(folders[0] / name)), ReadBytes(NarrowPath(copy / name))) << name;
  }
}

TEST_F(AppCommandRun, ARelativeFolderIsPrintedAbsolute) {
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  // Read back after the change rather than taken from dir, since the system may name the same
  // folder differently, for example when a symbolic link leads to it.
  const fs::path here = fs::current_path();
  const int status = Run({"--count", "-1", "--seed", "0x12345678", "--into", "."});
  // The current folder belongs to the whole process, so it is put back before any check and the
  // tests that follow start where this one did.
  fs::current_path(before);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console.output, NarrowPath(here / "794365902output") + "\n");
}

TEST_F(AppCommandRun, ANegativeCountMakesTheFolderOnlyAndSucceeds) {
  EXPECT_EQ(Run({"--count", "-5"}), 0);
  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);
  // A last picture number of -1 stands for no pictures at all.
  ExpectPictures(folders[0], -1);
  EXPECT_EQ(console.output, NarrowPath(folders[0]) + "\n");
}

TEST_F(AppCommandRun, AFailedRunSaysTheWindowsTextAndEndsWithOne) {
  // A second run with one seed in one place meets the folder of the first.
  WindowsBoxText(0x12345678, "3");
  const std::string expected = WindowsBoxText(0x12345678, "3");
  // Without this, a second run that raised nothing would make "no error" the text expected of the
  // command.
  ASSERT_NE(expected, "no error");
  EXPECT_EQ(Run({"--count", "3", "--seed", "$12345678"}), 1);
  EXPECT_EQ(console.error, "Tintarama: " + expected + "\n");
  EXPECT_EQ(console.output, "");

  // Errors add up in the console, so the earlier message must go before the start of the next one
  // can be checked.
  console.error.clear();
  EXPECT_EQ(Run({"--count", "3", "--into", dir / "missing"}), 1);
  EXPECT_TRUE(console.error.starts_with("Tintarama: ")) << console.error;
  EXPECT_FALSE(fs::exists(PathOf(dir / "missing")));

  // Count 0 writes 0.bmp, then fails as the window's run does.
  const std::string fresh = dir / "fresh";
  // The folder has to exist beforehand: as the case above shows, a run does not create the one
  // named by --into.
  fs::create_directory(PathOf(fresh));
  console.error.clear();
  EXPECT_EQ(Run({"--count", "0", "--into", fresh}), 1);
  EXPECT_EQ(console.error, "Tintarama: Invalid floating point operation.\n");
  ExpectPictures(OutputFolders(PathOf(fresh)).at(0), 0);
}

TEST_F(AppCommandRun, AProgramPathThatCantBeReadWritesNothingInTheCurrentFolder) {
  const fs::path before = fs::current_path();
  // Moves into the test's own folder so that output wrongly written to the current folder would be
  // found by the last check.
  fs::current_path(dir.path());
  exe = "";
  const int status = Run({"--count", "3"});
  fs::current_path(before);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(console.error, "Tintarama: The program's own path cannot be read, so no folder was made.\n");
  EXPECT_EQ(console.output, "");
  EXPECT_TRUE(OutputFolders(dir.path()).empty());
}
TEST_F(AppCommandRun, AMistakeWritesNothingAndPointsToHelp) {
  EXPECT_EQ(Run({"--count", "abc"}), 2);
  EXPECT_EQ(console.error,
            "Tintarama: ''abc'' is not a valid integer value.\nTry 'Tintarama --help' for more information.\n");
  EXPECT_TRUE(OutputFolders(dir.path()).empty());  // refused before any folder is made
}

TEST_F(AppCommandRun, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_TRUE(console.output.starts_with("Usage: Tintarama --count N")) << console.output;
  EXPECT_NE(console.output.find("Exit status"), std::string::npos);
  console.output.clear();
  EXPECT_EQ(Run({"--version"}), 0);
  // The version macro must be a string literal, as it is joined to its neighbours at compile time.
  EXPECT_EQ(console.output, "Tintarama " TINTARAMA_VERSION_TEXT "\n");
  EXPECT_EQ(console.error, "");
}

TEST_F(AppCommandRun, AStopSignalEndsTheRunBetweenTwoPictures) {
  // The signal shows at the third reading, after 0.bmp, 1.bmp and 2.bmp. A count of 10 means 11
  // pictures, hence "3 of 11", and the last number on disk is 2.
  console.stopAfterReadings = 3;
  EXPECT_EQ(Run({"--count", "10"}), 128 + 15);
  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);
  ExpectPictures(folders[0], 2);
  EXPECT_EQ(console.error,
            "Tintarama: stopped by SIGTERM: 3 of 11 pictures written in " + NarrowPath(folders[0]) + "\n");
  // A stopped run names its folder in the error text alone, so a script reading the output gets no
  // path to an incomplete set.
  EXPECT_EQ(console.output, "");
}

TEST_F(AppCommandRun, OnATerminalALineOfProgressIsRedrawnAtMostTenTimesASecondThenCleared) {
  console.terminal = true;
  console.step = std::chrono::milliseconds(30);  // one reading per picture
  ASSERT_EQ(Run({"--count", "20"}), 0);
  // "\r" starts each drawing; the last "\r<blanks>\r" clears the line.
  std::vector<std::string> drawings;
  // Cuts the text at every "\r". The loop has no step of its own: at moves to the next "\r", which
  // the condition finds again at once, or to the end, where the search fails. "\rab\r  \r" gives
  // "ab", two blanks and an empty piece.
  for (std::size_t at = 0; (at = console.error.find('\r', at)) != std::string::npos;) {
    const std::size_t next = console.error.find('\r', at + 1);
    drawings.push_back(console.error.substr(at + 1, next == std::string::npos ? next : next - at - 1));
    at = next == std::string::npos ? console.error.size() : next;
  }
  // Two closing pieces and at least one drawing; the index size() - 2 below relies on it.
  ASSERT_GE(drawings.size(), 3u);
  EXPECT_EQ(drawings.back(), "");
  const std::string clear = drawings[drawings.size() - 2];
  EXPECT_EQ(clear.find_first_not_of(' '), std::string::npos) << clear;
  drawings.resize(drawings.size() - 2);
  // The percentage is not the share of pictures written, as 1 of 21 would be nearly 5%.
  EXPECT_TRUE(drawings.front().starts_with("1 of 21 pictures, 0%, ")) << drawings.front();
  // 21 pictures 30 ms apart: drawn at pictures 1, 5, 9, 13, 17 and 21.
  EXPECT_EQ(drawings.size(), 6u);
  EXPECT_TRUE(drawings.back().starts_with("21 of 21 pictures, 100%, ")) << drawings.back();
  EXPECT_EQ(console.output, NarrowPath(OutputFolders(dir.path()).at(0)) + "\n");
}

// The percentage is an input like the two counts; ProgressLine is expected to show it, not to work
// it out.
struct ProgressCase {
  std::int64_t written, total, percent;
  std::chrono::milliseconds elapsed;
  const char* line;
};

std::ostream& operator<<(std::ostream& out, const ProgressCase& c) { return out << c.line; }

class AppProgressLine : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(AppProgressLine, SaysWrittenOfAllPercentRateAndTimeLeft) {
  const ProgressCase& c = GetParam();
  EXPECT_EQ(ProgressLine(c.written, c.total, c.percent, c.elapsed), c.line);
}

// The rate is rounded for show only: 10 pictures in 4 s are 2.5 a second, shown as 3, yet the
// 100000 left take 100000 / 2.5 = 40000 s, which is 11:06:40. In the first row 1944 / 57 gives 34
// s. With no time elapsed there is no rate to divide by, so the line ends after the percentage.
INSTANTIATE_TEST_SUITE_P(Table, AppProgressLine,
                         ::testing::Values(ProgressCase{57, 2001, 3, std::chrono::milliseconds(1000),
                                                        "57 of 2001 pictures, 3%, 57 pictures/s, 0:34 left"},
                                           ProgressCase{0, 11, 0, std::chrono::milliseconds(0), "0 of 11 pictures, 0%"},
                                           ProgressCase{10, 100010, 0, std::chrono::milliseconds(4000),
                                                        "10 of 100010 pictures, 0%, 3 pictures/s, 11:06:40 left"},
                                           ProgressCase{2001, 2001, 100, std::chrono::milliseconds(250),
                                                        "2001 of 2001 pictures, 100%, 8004 pictures/s, 0:00 left"}));

}  // namespace
