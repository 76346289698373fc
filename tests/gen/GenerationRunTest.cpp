#include <filesystem>
#include <functional>
#include <regex>

#include "GenerationRun.h"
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
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_directory() && std::regex_match(entry.path().filename().string(), std::regex("[1-9][0-9]{0,8}output|0output"))) {
      folders.push_back(entry.path());
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// Checks that the folder holds exactly 0.bmp .. last.bmp, each complete.
void ExpectPictures(const fs::path& folder, int last) {
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(entry.file_size(), 270054u) << entry.path();
  }
  EXPECT_EQ(files, static_cast<std::size_t>(last + 1)) << folder;
  for (int i = 0; i <= last; ++i) EXPECT_TRUE(fs::exists(folder / (std::to_string(i) + ".bmp"))) << i;
}

class GenerationRun : public ::testing::Test {
 protected:
  TempDir dir;
  std::string exe = dir / "Tintarama";
};

TEST_F(GenerationRun, DefaultCountFillsOneNewFolderAndMovesTheBar) {
  RandSeed = 0x12345678;
  FakeHost host("200");
  GenerateBitmaps(host, exe);

  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].filename(), "794365902output");
  ExpectPictures(folders[0], 200);

  const auto first = ReadBytes((folders[0] / "0.bmp").string());
  EXPECT_EQ(std::vector<unsigned char>(first.begin() + 54, first.begin() + 57), (std::vector<unsigned char>{0xF1, 0xD8, 0x79}));

  ASSERT_EQ(host.positions.size(), 202u);  // 0 at the start, then one per picture
  EXPECT_EQ(std::vector<std::int64_t>(host.positions.begin(), host.positions.begin() + 9),
            (std::vector<std::int64_t>{0, 0, 0, 1, 2, 2, 2, 3, 4}));
  EXPECT_EQ(host.positions[1 + 59], 29);
  EXPECT_EQ(host.positions.back(), 100);
  EXPECT_EQ(host.eventCalls, 201);
}

struct EndingCase {
  const char* text;
  int lastPicture;           // -1: none written
  const char* error;         // "" when the run ends quietly
};

std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << '"' << c.text << '"'; }

class RunEndings : public GenerationRun, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RunEndings, WritesExactlyTheExpectedPictures) {
  const EndingCase c = GetParam();
  FakeHost host(c.text);
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }), c.error[0] ? std::string(c.error) : "no error");
  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);  // the folder stays, even when empty
  ExpectPictures(folders[0], c.lastPicture);
  ASSERT_FALSE(host.positions.empty());
  EXPECT_EQ(host.positions.front(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RunEndings,
    ::testing::Values(EndingCase{"abc", -1, "EConvertError: ''abc'' is not a valid integer value"},
                      EndingCase{"", -1, "EConvertError: '''' is not a valid integer value"},
                      EndingCase{"12 ", -1, "EConvertError: ''12 '' is not a valid integer value"},
                      EndingCase{"-1", -1, ""}, EndingCase{"-5", -1, ""}, EndingCase{"$FFFFFFFF", -1, ""},
                      EndingCase{"0", 0, "EInvalidOp: Invalid floating point operation"},
                      EndingCase{"1", 1, ""}, EndingCase{"  12", 12, ""}, EndingCase{"x1F", 31, ""},
                      EndingCase{"+5", 5, ""}, EndingCase{"007", 7, ""}));

TEST_F(GenerationRun, NegativeCountLeavesTheBarAtZero) {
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

class EditDuringRun : public GenerationRun, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditDuringRun, ChangesOnlyTheDivisorOrEndsTheRun) {
  const EditCase c = GetParam();
  FakeHost host("10");
  host.onEvents = [&](int call) {
    if (call == 3) host.text = c.newText;  // after picture 2
  };
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }), c.error[0] ? std::string(c.error) : "no error");
  ExpectPictures(OutputFolders(dir.path()).at(0), c.lastPicture);
  EXPECT_EQ(host.positions.back(), c.lastPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditDuringRun,
    ::testing::Values(EditCase{"0", 3, "EZeroDivide: Floating point division by zero", 20},
                      EditCase{"x", 3, "EConvertError: ''x'' is not a valid integer value", 20},
                      EditCase{"5", 10, "", 200}, EditCase{"1000", 10, "", 1}, EditCase{"-4", 10, "", -250}));

TEST_F(GenerationRun, ANestedRunCompletesBeforeTheOuterRunGoesOn) {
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
  const auto picture1 = ReadBytes((outerFolder / "1.bmp").string());
  EXPECT_EQ(std::vector<unsigned char>(picture1.begin() + 54, picture1.begin() + 57),
            (std::vector<unsigned char>{static_cast<unsigned char>(blue), static_cast<unsigned char>(green),
                                        static_cast<unsigned char>(red)}));
  // The bar ends with the outer run's own last value.
  EXPECT_EQ(host.positions.back(), 100);
}

TEST_F(GenerationRun, FolderErrorsStopBeforeAnythingIsWritten) {
  RandSeed = 0x12345678;
  fs::create_directory(dir.path() / "794365902output");
  FakeHost host("5");
  EXPECT_ERROR(GenerateBitmaps(host, exe), EInOutError, "I/O error 17");
  EXPECT_TRUE(fs::is_empty(dir.path() / "794365902output"));
  EXPECT_TRUE(host.positions.empty());  // the bar is not reset

  EXPECT_ERROR(GenerateBitmaps(host, dir / "gone/Tintarama"), EInOutError, "Path not found - " + (dir / "gone/"));
}

TEST_F(GenerationRun, ADirectoryTheUserMayNotWriteIsDenied) {
  fs::create_directory(dir.path() / "locked");
  fs::permissions(dir.path() / "locked", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string report = InChildProcess(
      [&] {
        FakeHost host("5");
        GenerateBitmaps(host, dir / "locked/Tintarama");
      },
      /*asUnprivileged=*/true);
  EXPECT_EQ(report, "EInOutError: File access denied");
  EXPECT_TRUE(fs::is_empty(dir.path() / "locked"));
}

TEST_F(GenerationRun, ExecutableDirectoryIsUsedByteForByte) {
  // Names outside any narrow code page, and a path far beyond 260 characters.
  fs::path deep = dir.path() / "Bilder \xc3\xbc \xe6\x97\xa5\xe6\x9c\xac";
  for (int level = 0; level < 8; ++level) deep /= std::string(40, static_cast<char>('a' + level));
  fs::create_directories(deep);
  ASSERT_GT(deep.string().size(), 260u);
  FakeHost host("2");
  GenerateBitmaps(host, (deep / "Tintarama").string());
  const auto folders = OutputFolders(deep);
  ASSERT_EQ(folders.size(), 1u);
  ExpectPictures(folders[0], 2);
}

TEST(Progress, RoundsInExtendedPrecisionTiesToEven) {
  struct Case {
    std::int64_t i;
    std::int32_t d;
    std::int64_t position;
  };
  const Case cases[] = {{59, 200, 29}, {1, 200, 0}, {3, 200, 2}, {5, 200, 2}, {200, 200, 100}, {1, 8, 12},
                        {3, 8, 38},    {5, -1, -500}, {2147483647, 1, 214748364700}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPosition(c.i, c.d), c.position) << c.i << " / " << c.d;
  EXPECT_ERROR(ProgressPosition(0, 0), EInvalidOp, "Invalid floating point operation");
  EXPECT_ERROR(ProgressPosition(7, 0), EZeroDivide, "Floating point division by zero");
}

}  // namespace
