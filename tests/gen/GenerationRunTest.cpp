#include <filesystem>
#include <functional>
#include <regex>
#include <set>

#include "Files.h"
#include "GenerationRun.h"
#include "PictureFile.h"
#include "Random.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the window: a count text, the positions set, and whatever the
// test wants to happen while pending events run.
class FakeHost : public RunHost {
 public:
  explicit FakeHost(std::string text) : text(std::move(text)) {}
  std::string CountText() override { return text; }
  void SetProgressPosition(std::int64_t position) override { positions.push_back(position); }
  void ProcessMessages() override {
    ++eventCalls;
    if (onEvents) onEvents(eventCalls);
  }

  std::string text;
  std::vector<std::int64_t> positions;
  int eventCalls = 0;
  std::function<void(int)> onEvents;
};

// The output folders beside the executable, by name.
std::vector<fs::path> OutputFolders(const fs::path& dir) {
  std::vector<fs::path> folders;
  for (const FolderEntry& entry : ListFolder(dir)) {
    if (entry.isFolder && std::regex_match(entry.name, std::regex("[1-9][0-9]{0,8}output|0output"))) {
      folders.push_back(dir / PathOf(entry.name));
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// Checks that the folder holds exactly 0.bmp .. last.bmp, each complete.
void ExpectPictures(const fs::path& folder, int last) {
  std::set<std::string> names;
  for (const FolderEntry& entry : ListFolder(folder)) {
    names.insert(entry.name);
    EXPECT_EQ(entry.size, kPictureFileSize) << entry.name;
  }
  std::set<std::string> expected;
  for (int i = 0; i <= last; ++i) expected.insert(std::to_string(i) + ".bmp");
  EXPECT_EQ(names, expected) << NarrowPath(folder);
}

class GenRun : public ::testing::Test {
 protected:
  TempDir dir;
  std::string exe = dir / "Tintarama";
};

TEST_F(GenRun, DefaultCountFillsOneNewFolderAndMovesTheBar) {
  RandSeed = 0x12345678;
  FakeHost host("200");
  GenerateBitmaps(host, exe);

  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].filename(), "794365902output");
  ExpectPictures(folders[0], 200);

  const auto first = ReadBytes(NarrowPath(folders[0] / "0.bmp"));
  EXPECT_EQ(std::vector<unsigned char>(first.begin() + 54, first.begin() + 57),
            (std::vector<unsigned char>{0xF1, 0xD8, 0x79}));

  ASSERT_EQ(host.positions.size(), 202u);  // 0 at the start, then one per picture
  EXPECT_EQ(std::vector<std::int64_t>(host.positions.begin(), host.positions.begin() + 9),
            (std::vector<std::int64_t>{0, 0, 0, 1, 2, 2, 2, 3, 4}));
  EXPECT_EQ(host.positions[1 + 59], 29);
  EXPECT_EQ(host.positions.back(), 100);
  EXPECT_EQ(host.eventCalls, 201);
}

struct EndingCase {
  const char* text;
  int lastPicture;    // -1: none written
  const char* error;  // "" when the run ends quietly
};

std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << '"' << c.text << '"'; }

class GenRunEndings : public GenRun, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(GenRunEndings, WritesExactlyTheExpectedPictures) {
  const EndingCase c = GetParam();
  FakeHost host(c.text);
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }), c.error[0] ? std::string(c.error) : "no error");
  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);  // the folder stays, even when empty
  ExpectPictures(folders[0], c.lastPicture);
  ASSERT_FALSE(host.positions.empty());
  EXPECT_EQ(host.positions.front(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, GenRunEndings,
                         ::testing::Values(EndingCase{"abc", -1, "EConvertError: ''abc'' is not a valid integer value"},
                                           EndingCase{"", -1, "EConvertError: '''' is not a valid integer value"},
                                           EndingCase{"12 ", -1, "EConvertError: ''12 '' is not a valid integer value"},
                                           EndingCase{"-1", -1, ""}, EndingCase{"-5", -1, ""},
                                           EndingCase{"$FFFFFFFF", -1, ""},
                                           EndingCase{"0", 0, "EInvalidOp: Invalid floating point operation"},
                                           EndingCase{"1", 1, ""}, EndingCase{"  12", 12, ""},
                                           EndingCase{"x1F", 31, ""}, EndingCase{"+5", 5, ""},
                                           EndingCase{"007", 7, ""}));

TEST_F(GenRun, NegativeCountLeavesTheBarAtZero) {
  FakeHost host("-1");
  GenerateBitmaps(host, exe);
  EXPECT_EQ(host.positions, (std::vector<std::int64_t>{0}));
  EXPECT_EQ(host.eventCalls, 0);
}

struct EditCase {
  const char* newText;
  int lastPicture;
  const char* error;
  std::int64_t lastPosition;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << "edited to \"" << c.newText << '"'; }

class GenEditDuringRun : public GenRun, public ::testing::WithParamInterface<EditCase> {};

TEST_P(GenEditDuringRun, ChangesOnlyTheDivisorOrEndsTheRun) {
  const EditCase c = GetParam();
  FakeHost host("10");
  host.onEvents = [&](int call) {
    if (call == 3) host.text = c.newText;  // after picture 2
  };
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }), c.error[0] ? std::string(c.error) : "no error");
  ExpectPictures(OutputFolders(dir.path()).at(0), c.lastPicture);
  EXPECT_EQ(host.positions.back(), c.lastPosition);
}

INSTANTIATE_TEST_SUITE_P(Edits, GenEditDuringRun,
                         ::testing::Values(EditCase{"0", 3, "EZeroDivide: Floating point division by zero", 20},
                                           EditCase{"x", 3, "EConvertError: ''x'' is not a valid integer value", 20},
                                           EditCase{"5", 10, "", 200}, EditCase{"1000", 10, "", 1},
                                           EditCase{"-4", 10, "", -250}));

TEST_F(GenRun, ANestedRunCompletesBeforeTheOuterRunGoesOn) {
  RandSeed = 0x12345678;
  FakeHost host("3");
  fs::path innerFolder;
  host.onEvents = [&](int call) {
    if (call != 1) return;  // after the outer run's first picture
    const auto before = OutputFolders(dir.path());
    GenerateBitmaps(host, exe);
    const auto after = OutputFolders(dir.path());
    ASSERT_EQ(after.size(), 2u);
    innerFolder = after[0] == before[0] ? after[1] : after[0];
    ExpectPictures(innerFolder, 3);
    ExpectPictures(before[0], 0);  // the outer run has written only its first picture
  };
  GenerateBitmaps(host, exe);

  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 2u);
  for (const auto& folder : folders) ExpectPictures(folder, 3);

  // One shared sequence: outer folder, outer picture 0, inner folder and its
  // four pictures, then the outer run's remaining pictures.
  RandSeed = 0x12345678;
  const fs::path outerFolder = dir.path() / (std::to_string(Random(999999999)) + "output");
  for (int draw = 0; draw < 3; ++draw) Random(255);
  EXPECT_EQ(innerFolder.filename(), std::to_string(Random(999999999)) + "output");
  for (int draw = 0; draw < 12; ++draw) Random(255);
  const int red = Random(255), green = Random(255), blue = Random(255);
  ASSERT_TRUE(fs::is_directory(outerFolder));
  const auto picture1 = ReadBytes(NarrowPath(outerFolder / "1.bmp"));
  EXPECT_EQ(std::vector<unsigned char>(picture1.begin() + 54, picture1.begin() + 57),
            (std::vector<unsigned char>{static_cast<unsigned char>(blue), static_cast<unsigned char>(green),
                                        static_cast<unsigned char>(red)}));
  // The bar ends with the outer run's own last value.
  EXPECT_EQ(host.positions.back(), 100);
}

// "EInOutError(<code>): <message>"
std::string InOutError(int code, const std::string& message) {
  return "EInOutError(" + std::to_string(code) + "): " + message;
}

TEST(GenInOutErrorTable, EachSystemCodeGivesItsRow) {
  for (const InOutCase& c : InOutTable()) {
    EXPECT_EQ(DescribeError(EInOutError(c.code, c.folder)), InOutError(c.code, c.message)) << c.code;
  }
}

TEST_F(GenRun, FolderErrorsStopBeforeAnythingIsWritten) {
  RandSeed = 0x12345678;
  fs::create_directory(dir.path() / "794365902output");
  FakeHost host("5");
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }),
            InOutError(kCodes.folderExists, "I/O error " + std::to_string(kCodes.folderExists)));
  EXPECT_TRUE(fs::is_empty(dir.path() / "794365902output"));
  EXPECT_TRUE(host.positions.empty());  // the bar is not reset

  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, dir / "gone/Tintarama"); }),
            InOutError(kCodes.pathNotFound, "Path not found - " + (dir / "gone/")));
}

TEST_F(GenRun, AFolderNameNoFolderMayHaveIsAnIOError) {
  if (kCodes.invalidName == 0) GTEST_SKIP() << "any character but '/' and NUL may stand in a Linux file name";
  FakeHost host("5");
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, dir / "a?b/Tintarama"); }),
            InOutError(kCodes.invalidName, "I/O error " + std::to_string(kCodes.invalidName)));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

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

// Names outside any narrow code page, and a path far beyond 260 characters.
fs::path DeepFolder(const fs::path& base, const std::string& top) {
  fs::path deep = base / PathOf(top + " \xc3\xbc \xe6\x97\xa5\xe6\x9c\xac");
  for (int level = 0; level < 8; ++level) deep /= std::string(40, static_cast<char>('a' + level));
  fs::create_directories(deep);
  return deep;
}

TEST_F(GenRun, ExecutableDirectoryIsUsedExactly) {
  const fs::path deep = DeepFolder(dir.path(), "Bilder");
  ASSERT_GT(NarrowPath(deep).size(), 260u);
  FakeHost host("2");
  GenerateBitmaps(host, NarrowPath(deep / "Tintarama"));
  const auto folders = OutputFolders(deep);
  ASSERT_EQ(folders.size(), 1u);
  ExpectPictures(folders[0], 2);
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
  const Outcome run = RunProgram(NarrowPath(copy), {"--gtest_filter=GenExecutablePath.*"},
                                 "TINTARAMA_TEST_REPORT_EXECUTABLE_PATH", report);
  if (!run.ran) GTEST_SKIP() << run.whyNot;
  ASSERT_EQ(run.report, "0");
  const auto seen = ReadBytes(report);
  EXPECT_EQ(std::string(seen.begin(), seen.end()), NarrowPath(copy));
  EXPECT_GT(seen.size(), 260u);
}

TEST(GenProgress, RoundsInExtendedPrecisionTiesToEven) {
  struct Case {
    std::int64_t i;
    std::int32_t d;
    std::int64_t position;
  };
  const Case cases[] = {{59, 200, 29}, {1, 200, 0},     {3, 200, 2},
                        {5, 200, 2},   {200, 200, 100}, {1, 8, 12},
                        {3, 8, 38},    {5, -1, -500},   {2147483647, 1, 214748364700}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPosition(c.i, c.d), c.position) << c.i << " / " << c.d;
  EXPECT_ERROR(ProgressPosition(0, 0), EInvalidOp, "Invalid floating point operation");
  EXPECT_ERROR(ProgressPosition(7, 0), EZeroDivide, "Floating point division by zero");
}

// Code elsewhere in the process (Windows starts threads this way) may leave the
// x87 unit at 53 bits, where 59 / 200 * 100 would round to 30.
TEST(GenProgress, HoldsWhenTheFloatingPointUnitWasSetToDoublePrecision) {
  std::uint16_t saved = 0, after = 0;
  asm volatile("fnstcw %0" : "=m"(saved));
  const std::uint16_t doublePrecision = static_cast<std::uint16_t>((saved & ~0x0300) | 0x0200);
  asm volatile("fldcw %0" : : "m"(doublePrecision));
  const std::int64_t position = ProgressPosition(59, 200);
  asm volatile("fnstcw %0" : "=m"(after));
  asm volatile("fldcw %0" : : "m"(saved));
  EXPECT_EQ(position, 29);
  EXPECT_EQ(after, doublePrecision);  // left as it was found
}

}  // namespace
