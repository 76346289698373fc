// Where a run makes its folder: errors making it, and the executable's own
// folder used exactly, names outside any code page and paths beyond 260
// characters included.
#include <filesystem>

#include "Files.h"
#include "GenerationRun.h"
#include "GenerationRunSupport.h"
#include "Random.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// "EInOutError(<code>): <message>"
std::string InOutError(int code, const std::string& message) {
  return "EInOutError(" + std::to_string(code) + "): " + message;
}

TEST(GenInOutErrorTable, EachSystemCodeGivesItsRow) {
  for (const InOutCase& c : InOutTable()) {
    EXPECT_EQ(DescribeError(EInOutError(c.code, c.folder)), InOutError(c.code, c.message)) << c.code;
  }
}

// The seed makes the run draw 794365902, whose folder is already there. The run makes its folder
// before it resets the bar or writes a picture, so the error leaves both untouched.
TEST_F(GenRun, FolderErrorsStopBeforeAnythingIsWritten) {
  RandSeed = 0x12345678;
  fs::create_directory(dir.path() / "794365902output");
  FakeHost host("5");
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }),
            InOutError(kCodes.folderExists, "I/O error " + std::to_string(kCodes.folderExists)));
  EXPECT_TRUE(fs::is_empty(dir.path() / "794365902output"));
  EXPECT_TRUE(host.positions.empty());  // the bar is not reset

  // Here the executable's own folder is missing; the message names that folder with its closing
  // separator, not the output folder inside it.
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, dir / "gone/Tintarama"); }),
            InOutError(kCodes.pathNotFound, "Path not found - " + (dir / "gone/")));
}

TEST_F(GenRun, AFolderNameNoFolderMayHaveIsAnIOError) {
  // A code of 0 marks a system that has no invalid-name error to expect here.
  if (kCodes.invalidName == 0) GTEST_SKIP() << "any character but '/' and NUL may stand in a Linux file name";
  FakeHost host("5");
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, dir / "a?b/Tintarama"); }),
            InOutError(kCodes.invalidName, "I/O error " + std::to_string(kCodes.invalidName)));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Both the locked folder and the unprivileged user depend on the machine, so the test skips when
// either can't be had. The run's result is judged by the outcome's report alone.
TEST_F(GenRun, ADirectoryTheUserMayNotWriteIsDenied) {
  const std::string locked = FolderUserMayNotWrite(dir);
  if (locked.empty()) GTEST_SKIP() << "needs a folder this user may not write (TINTARAMA_TEST_LOCKED_FOLDER)";
  const Outcome outcome = AsUnprivilegedUser([&] {
    FakeHost host("5");
    GenerateBitmaps(host, NarrowPath(PathOf(locked) / "Tintarama"));
  });
  if (!outcome.ran) GTEST_SKIP() << outcome.whyNot;
  EXPECT_EQ(outcome.report, InOutError(kCodes.accessDenied, "File access denied"));
  EXPECT_TRUE(fs::is_empty(PathOf(locked)));
}

// The run opens names in its folder without needing to list it.
TEST_F(GenRun, AFolderItsUserMayNotListTakesThePicturesAllTheSame) {
  fs::permissions(dir.path(), fs::perms::all);
  const Outcome outcome = AsUnprivilegedUserWhoseFoldersAreUnlisted([&] {
    FakeHost host("2");
    GenerateBitmaps(host, exe);
  });
  if (!outcome.ran) GTEST_SKIP() << outcome.whyNot;
  EXPECT_EQ(outcome.report, "ok");
  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);
  ExpectPictures(folders[0], 2);
}

// Names outside any narrow code page, and a path far beyond 260 characters.
fs::path DeepFolder(const fs::path& base, const std::string& top) {
  fs::path deep = base / PathOf(top + " \xc3\xbc \xe6\x97\xa5\xe6\x9c\xac");
  // Each level adds 40 characters and a separator, 8 * 41 = 328 in all, so the path passes 260
  // whatever the base is, while each single name stays short.
  for (int level = 0; level < 8; ++level) deep /= std::string(40, static_cast<char>('a' + level));
  fs::create_directories(deep);
  return deep;
}

// No program file is put in the folder: the run needs only the folder part of the path it is
// given.
TEST_F(GenRun, ExecutableDirectoryIsUsedExactly) {
  const fs::path deep = DeepFolder(dir.path(), "Bilder");
  ASSERT_GT(NarrowPath(deep).size(), 260u);
  FakeHost host("2");
  GenerateBitmaps(host, NarrowPath(deep / "Tintarama"));
  const auto folders = OutputFolders(deep);
  ASSERT_EQ(folders.size(), 1u);
  ExpectPictures(folders[0], 2);
}

const char kNoExecutablePath[] = "EInOutError(0): The program's own path cannot be read, so no folder was made";

// Never the current folder in place of the executable's.
TEST_F(GenRun, NoExecutablePathStopsTheRunBeforeAnythingIsWritten) {
  const auto previous = fs::current_path();
  fs::current_path(dir.path());
  FakeHost host("2");
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, ""); }), kNoExecutablePath);
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_TRUE(host.positions.empty());
}

// A copy of these tests in a folder deeper than the system lets a program
// read its own path, started by a relative path from a folder above it, runs
// a generation.
TEST(GenExecutablePath, APathThatCantBeReadWholeWritesNothing) {
  if (const std::string reportTo = EnvironmentVariable("TINTARAMA_TEST_RUN_FROM_UNREADABLE_PATH"); !reportTo.empty()) {
    FakeHost host("2");
    const std::string seen = ParamStr0();
    WriteBytes(reportTo, seen.empty() ? ErrorOf([&] { GenerateBitmaps(host, seen); }) : "read whole: " + seen);
    return;
  }
  const std::string self = ParamStr0();
  TempDir dir;
  std::string whyNot;
  const auto deep = EnterFolderBeyondLongestPath(dir, whyNot);
  if (!deep) GTEST_SKIP() << whyNot;
  const std::string copy = deep->bottom + "/copy";
  fs::copy_file(PathOf(self), copy);
  const std::string report = dir / "report.txt";
  const Outcome run = RunProgram(copy, {"--gtest_filter=GenExecutablePath.APathThatCantBeReadWholeWritesNothing"},
                                 "TINTARAMA_TEST_RUN_FROM_UNREADABLE_PATH", report);
  ASSERT_TRUE(run.ran) << run.whyNot;
  ASSERT_EQ(run.report, "0");
  const auto seen = ReadBytes(report);
  EXPECT_EQ(std::string(seen.begin(), seen.end()), kNoExecutablePath);
  // Nothing written where it was started, nor beside it.
  for (const std::string& folder : {std::string("."), deep->bottom}) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1u) << folder;  // the way down, or the copy
  }
}

TEST(GenExecutablePath, IsTheWholePathEvenBeyond260Characters) {
  // In the copy started below: report what the program sees, nothing else.
  if (const std::string reportTo = EnvironmentVariable("TINTARAMA_TEST_REPORT_EXECUTABLE_PATH"); !reportTo.empty()) {
    WriteBytes(reportTo, ParamStr0());
    return;
  }
  const std::string self = ParamStr0();
  ASSERT_TRUE(fs::is_regular_file(PathOf(self))) << self;
  TempDir dir;
  const fs::path copy = DeepFolder(dir.path(), "Programme") / PathOf(self).filename();
  fs::copy_file(PathOf(self), copy);
  const std::string report = dir / "report.txt";
  const Outcome run =
      RunProgram(NarrowPath(copy), {"--gtest_filter=GenExecutablePath.IsTheWholePathEvenBeyond260Characters"},
                 "TINTARAMA_TEST_REPORT_EXECUTABLE_PATH", report);
  if (!run.ran) GTEST_SKIP() << run.whyNot;
  ASSERT_EQ(run.report, "0");
  const auto seen = ReadBytes(report);
  EXPECT_EQ(std::string(seen.begin(), seen.end()), NarrowPath(copy));
  EXPECT_GT(seen.size(), 260u);
}

}  // namespace
