// A generation run as the window starts it: the folder it makes, the
// pictures it writes, the bar it moves, how a count text ends it, an edit
// while it runs, and a run nested in another.
#include <filesystem>
#include <functional>

#include "GenerationRun.h"
#include "GenerationRunSupport.h"
#include "Random.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The seed fixes every draw, so the folder's number and the first colour can be written out. Count
// 200 gives 201 pictures, 0 to 200.
TEST_F(GenRun, DefaultCountFillsOneNewFolderAndMovesTheBar) {
  RandSeed = 0x12345678;
  FakeHost host("200");
  GenerateBitmaps(host, exe);

  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].filename(), "794365902output");
  ExpectPictures(folders[0], 200);

  // The pixels follow the 54 header bytes as blue, green, red: F1 D8 79 is red 121, green 216,
  // blue 241.
  const auto first = ReadBytes(NarrowPath(folders[0] / "0.bmp"));
  EXPECT_EQ(std::vector<unsigned char>(first.begin() + 54, first.begin() + 57),
            (std::vector<unsigned char>{0xF1, 0xD8, 0x79}));

  ASSERT_EQ(host.positions.size(), 202u);  // 0 at the start, then one per picture
  // Picture i sets i / 200 * 100, and halves go to the even neighbour: picture 1 turns 0.5 into 0,
  // picture 3 turns 1.5 into 2, picture 5 turns 2.5 into 2.
  EXPECT_EQ(std::vector<std::int64_t>(host.positions.begin(), host.positions.begin() + 9),
            (std::vector<std::int64_t>{0, 0, 0, 1, 2, 2, 2, 3, 4}));
  // Exactly 29.5 would go to the even 30; the 29 pins a floating-point result that falls just
  // short of the half.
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
  // ErrorOf gives "no error" for a run that returns normally, which the table writes as an empty
  // string.
  EXPECT_EQ(ErrorOf([&] { GenerateBitmaps(host, exe); }), c.error[0] ? std::string(c.error) : "no error");
  const auto folders = OutputFolders(dir.path());
  ASSERT_EQ(folders.size(), 1u);  // the folder stays, even when empty
  ExpectPictures(folders[0], c.lastPicture);
  // The bar is set to 0 before the count text can fail, so even "abc" leaves one position.
  ASSERT_FALSE(host.positions.empty());
  EXPECT_EQ(host.positions.front(), 0);
}

// A count n writes pictures 0 to n, so a negative one writes none and ends quietly; $FFFFFFFF
// reads as -1. With "0", picture 0 is already saved when 0 / 0 raises the error.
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

// The last picture number is fixed when the run starts, but the text is read again for each
// picture's position. An edit therefore changes the divisor, and stops the run early only by
// raising an error.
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

// Picture 2 of 10 has set 20 before the edit. Picture 3 is saved before its position is worked
// out, so it exists even when the new text fails. Otherwise picture 10 sets the last value: 10 / 5
// * 100 = 200, 10 / 1000 * 100 = 1, 10 / -4 * 100 = -250.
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
    // The inner run shares this host and its counter, so its own events arrive as calls 2 to 5 and
    // start no further run.
    if (call != 1) return;  // after the outer run's first picture
    const auto before = OutputFolders(dir.path());
    GenerateBitmaps(host, exe);
    const auto after = OutputFolders(dir.path());
    ASSERT_EQ(after.size(), 2u);
    // The list is sorted by name, so the new folder may come before or after the outer one.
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
  // Separate declarators are evaluated left to right, so the draws come as red, green, blue; three
  // Random calls as arguments of one function would leave that order open.
  const int red = Random(255), green = Random(255), blue = Random(255);
  ASSERT_TRUE(fs::is_directory(outerFolder));
  const auto picture1 = ReadBytes(NarrowPath(outerFolder / "1.bmp"));
  EXPECT_EQ(std::vector<unsigned char>(picture1.begin() + 54, picture1.begin() + 57),
            (std::vector<unsigned char>{static_cast<unsigned char>(blue), static_cast<unsigned char>(green),
                                        static_cast<unsigned char>(red)}));
  // The bar ends with the outer run's own last value.
  EXPECT_EQ(host.positions.back(), 100);
}

}  // namespace
