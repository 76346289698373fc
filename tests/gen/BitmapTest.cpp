#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "Bitmap.h"
#include "FileSink.h"
#include "OperatingSystem.h"
#include "Picture.h"
#include "PictureFile.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

const std::vector<unsigned char> kHeader = {
    0x42, 0x4D, 0xE6, 0x1E, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
    0x2C, 0x01, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB0, 0x1E,
    0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

struct ColourCase {
  int red, green, blue;
};

std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
  return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ')';
}

class GenPictureBytes : public ::testing::TestWithParam<ColourCase> {};

TEST_P(GenPictureBytes, HeaderIsFixedAndEveryPixelIsBlueGreenRed) {
  const ColourCase c = GetParam();
  TempDir dir;
  SaveOneColourPicture(dir / "0.bmp", static_cast<TColor>(c.red + c.green * 256 + c.blue * 65536));
  const auto bytes = ReadBytes(dir / "0.bmp");
  ASSERT_EQ(bytes.size(), kPictureFileSize);
  EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), bytes.begin()));
  std::size_t wrongPixels = 0;
  for (std::size_t at = 54; at < bytes.size(); at += 3) {
    wrongPixels += bytes[at] != c.blue || bytes[at + 1] != c.green || bytes[at + 2] != c.red;
  }
  EXPECT_EQ(wrongPixels, 0u);
}

INSTANTIATE_TEST_SUITE_P(Colours, GenPictureBytes,
                         ::testing::Values(ColourCase{0, 0, 0}, ColourCase{254, 254, 254}, ColourCase{1, 2, 3},
                                           ColourCase{121, 216, 241}));

TEST(GenPicture, NewSurfaceIsWhiteOnceBothSizesAreSet) {
  TBitmap bmp;
  bmp.SetWidth(300);
  EXPECT_TRUE(bmp.Pixels().empty());
  bmp.SetHeight(300);
  ASSERT_EQ(bmp.Pixels().size(), 270000u);
  EXPECT_TRUE(std::all_of(bmp.Pixels().begin(), bmp.Pixels().end(), [](auto b) { return b == 0xFF; }));
}

// A run makes picture after picture of one size, whose surfaces may share
// memory: each new one starts white, whatever the one before held.
TEST(GenPicture, EachNewSurfaceIsWhiteWhateverTheOneBeforeHeld) {
  for (int picture = 0; picture < 3; ++picture) {
    TBitmap bmp;
    bmp.SetWidth(300);
    bmp.SetHeight(300);
    const TBytes pixels = bmp.Pixels();
    ASSERT_EQ(pixels.size(), 270000u);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](auto b) { return b == 0xFF; })) << picture;
    bmp.Canvas().Brush.Color = 0x123456;
    bmp.Canvas().FillRect(TRect{0, 0, 300, 300});
    bmp.Canvas().Brush.Color = 0x000000;
    bmp.Canvas().FillRect(TRect{10, 20, 30, 40});
    EXPECT_EQ(bmp.Pixels()[0], 0x12);  // painted (blue first), so that the memory holds it
  }
}

TEST(GenPicture, ASurfaceTooLargeToHaveIsOutOfResources) {
  TBitmap bmp;
  bmp.SetWidth(INT32_MAX);
  EXPECT_ERROR(bmp.SetHeight(INT32_MAX), EOutOfResources, "Out of system resources");
  EXPECT_TRUE(bmp.Pixels().empty());
  EXPECT_EQ(bmp.Width() * bmp.Height(), 0);  // never a header that promises pixels it lacks
}

TEST(GenPicture, RowsArePaddedAndStoredBottomFirst) {
  TBitmap bmp;
  bmp.SetWidth(3);  // 9 bytes of pixels, padded to 12
  bmp.SetHeight(2);
  bmp.Canvas().Brush.Color = 0x030201;
  bmp.Canvas().FillRect(TRect{0, 1, 1, 2});  // the bottom row's first pixel only
  const std::vector<std::uint8_t> expected = {0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<std::uint8_t>(bmp.Pixels().begin(), bmp.Pixels().end()), expected);
}

TEST(GenPicture, PartialFillsTouchOnlyTheirRectangle) {
  TBitmap bmp;
  bmp.SetWidth(2);  // 6 bytes of pixels, padded to 8
  bmp.SetHeight(3);
  bmp.Canvas().Brush.Color = 0x000000;
  bmp.Canvas().FillRect(TRect{0, 0, 2, 3});
  bmp.Canvas().Brush.Color = 0x030201;
  bmp.Canvas().FillRect(TRect{0, 0, 2, 2});  // the top two rows
  bmp.Canvas().Brush.Color = 0x060504;
  bmp.Canvas().FillRect(TRect{1, -5, 9, 9});                            // the right column, clipped
  const std::vector<std::uint8_t> expected = {0, 0, 0, 6, 5, 4, 0, 0,   // bottom row
                                              3, 2, 1, 6, 5, 4, 0, 0,   // middle row
                                              3, 2, 1, 6, 5, 4, 0, 0};  // top row
  EXPECT_EQ(std::vector<std::uint8_t>(bmp.Pixels().begin(), bmp.Pixels().end()), expected);
}

struct FillCase {
  int width, height;
  TRect rect;
};

std::ostream& operator<<(std::ostream& out, const FillCase& c) {
  return out << c.width << 'x' << c.height << " fill (" << c.rect.Left << ',' << c.rect.Top << ")-(" << c.rect.Right
             << ',' << c.rect.Bottom << ')';
}

class GenFillPixels : public ::testing::TestWithParam<FillCase> {};

// Every pixel inside the rectangle has the brush colour, every other one is
// still white, whichever way the fill paints the rows.
TEST_P(GenFillPixels, InsideTheRectangleOnlyAndInEveryPixel) {
  const FillCase c = GetParam();
  TBitmap bmp;
  bmp.SetWidth(c.width);
  bmp.SetHeight(c.height);
  bmp.Canvas().Brush.Color = 0x030201;
  bmp.Canvas().FillRect(c.rect);
  const auto pixels = bmp.Pixels();
  std::size_t wrongPixels = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const bool inside = x >= c.rect.Left && x < c.rect.Right && y >= c.rect.Top && y < c.rect.Bottom;
      const std::uint8_t* pixel = &pixels[static_cast<std::size_t>(c.height - 1 - y) * bmp.RowLength() + x * 3];
      const std::vector<std::uint8_t> expected =
          inside ? std::vector<std::uint8_t>{3, 2, 1} : std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF};
      wrongPixels += !std::equal(expected.begin(), expected.end(), pixel);
    }
  }
  EXPECT_EQ(wrongPixels, 0u);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, GenFillPixels,
                         ::testing::Values(FillCase{300, 300, {0, 0, 300, 300}},  // the run's picture
                                           FillCase{32, 3, {0, 0, 32, 3}},        // rows of 96 bytes
                                           FillCase{4, 10, {0, 2, 4, 10}},        // lower rows, no padding
                                           FillCase{40, 40, {0, 10, 40, 11}},     // one row
                                           FillCase{300, 300, {0, 0, 300, 1}},    // the top row
                                           FillCase{7, 5, {0, 1, 7, 5}},          // padded rows
                                           FillCase{1, 1, {0, 0, 1, 1}},          // one padded pixel
                                           FillCase{33, 9, {2, 3, 31, 9}}));      // inside the edges

TEST(GenPicture, ReplacesALongerFileCompletely) {
  TempDir dir;
  WriteBytes(dir / "0.bmp", std::string(kPictureFileSize * 2, 'x'));
  SaveOneColourPicture(dir / "0.bmp", 0x010203);
  const auto bytes = ReadBytes(dir / "0.bmp");
  ASSERT_EQ(bytes.size(), kPictureFileSize);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'x'), 0);
}

// Takes at most `chunk` bytes a call and nothing once `capacity` is reached.
class LimitedSink : public ByteSink {
 public:
  LimitedSink(std::size_t capacity, std::size_t chunk) : capacity_(capacity), chunk_(chunk) {}
  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    calls.push_back(size);
    const std::size_t taken = std::min({size, chunk_, capacity_ - bytes.size()});
    bytes.insert(bytes.end(), data, data + taken);
    return taken;
  }
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> calls;

 private:
  std::size_t capacity_, chunk_;
};

TEST(GenPictureWriter, WritesThreeBlocksAndCompletesShortWrites) {
  TBitmap bmp;
  bmp.SetWidth(300);
  bmp.SetHeight(300);
  LimitedSink whole(SIZE_MAX / 2, SIZE_MAX / 2);
  bmp.SaveToSink(whole);
  EXPECT_EQ(whole.calls, (std::vector<std::size_t>{14, 40, 270000}));

  LimitedSink trickle(SIZE_MAX / 2, 100000);
  bmp.SaveToSink(trickle);
  EXPECT_EQ(trickle.calls, (std::vector<std::size_t>{14, 40, 270000, 170000, 70000}));
  EXPECT_EQ(trickle.bytes, whole.bytes);
}

// A sink that takes one block at a time gets the pieces joined: one picture
// after another, each file holds its own bytes only.
TEST(GenPictureWriter, PicturesOneAfterAnotherEachGetTheirOwnBytes) {
  for (const TColor colour : {TColor(0x0000FF), TColor(0x00FF00), TColor(0xFF0000)}) {
    LimitedSink sink(SIZE_MAX / 2, SIZE_MAX / 2);
    WriteOneColourPicture(sink, colour);
    ASSERT_EQ(sink.bytes.size(), kPictureFileSize);
    const std::uint8_t stored[] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)};
    bool same = true;
    for (std::size_t at = kHeader.size(); at < kPictureFileSize; ++at)
      same = same && sink.bytes[at] == stored[(at - 54) % 3];
    EXPECT_TRUE(same) << std::hex << colour;
  }
}

TEST(GenPictureWriter, FollowUpWriteThatTakesNothingIsAnError) {
  TBitmap bmp;
  bmp.SetWidth(300);
  bmp.SetHeight(300);
  LimitedSink full(1000, SIZE_MAX / 2);
  EXPECT_ERROR(bmp.SaveToSink(full), EWriteError, "Stream write error");
  // Header blocks whole, then the pixel block cut at 1000 bytes, tried once more.
  EXPECT_EQ(full.calls, (std::vector<std::size_t>{14, 40, 270000, 270000 - 946}));
  EXPECT_EQ(full.bytes.size(), 1000u);
}

struct SurfaceCase {
  int width, height;
  bool filled;  // one colour over all; otherwise the new white surface
};

std::ostream& operator<<(std::ostream& out, const SurfaceCase& c) {
  return out << c.width << 'x' << c.height << (c.filled ? " filled" : " white");
}

class GenPictureFile : public ::testing::TestWithParam<SurfaceCase> {};

// A picture of one colour reaches its file without its surface being painted
// first; the bytes must be those of the surface all the same, padding included
// (0xFF on a new surface, 0 after a fill), also when the file takes them in
// small parts.
TEST_P(GenPictureFile, HoldsEveryRowOfTheSurface) {
  const SurfaceCase c = GetParam();
  TBitmap bmp;
  bmp.SetWidth(c.width);
  bmp.SetHeight(c.height);
  std::vector<std::uint8_t> row(bmp.RowLength(), c.filled ? 0 : 0xFF);
  if (c.filled) {
    for (int x = 0; x < c.width; ++x) std::copy_n("\x03\x02\x01", 3, row.begin() + x * 3);  // blue, green, red
    bmp.Canvas().Brush.Color = 0x030201;
    bmp.Canvas().FillRect(TRect{0, 0, c.width, c.height});
  }
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < c.height; ++y) pixels.insert(pixels.end(), row.begin(), row.end());

  TempDir dir;
  bmp.SaveToFile(dir / "0.bmp");
  LimitedSink trickle(SIZE_MAX / 2, 1000);
  bmp.SaveToSink(trickle);

  const auto bytes = ReadBytes(dir / "0.bmp");
  ASSERT_EQ(bytes.size(), 54 + pixels.size());
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), bytes.begin() + 54));
  EXPECT_EQ(trickle.bytes, bytes);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), bmp.Pixels().begin(), bmp.Pixels().end()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GenPictureFile,
                         ::testing::ValuesIn(std::vector<SurfaceCase>{
                             {300, 300, true},
                             {300, 300, false},  // the run's picture; unpadded rows
                             {7, 5, true},
                             {7, 5, false},  // padded rows
                             {1, 1, true},
                             {1, 1, false},  // one padded pixel
                             {5, 130, true},
                             {5, 130, false},  // rows that don't share out evenly
                             {2, 1000, true},
                             {33, 64, false}}));

// The creation message for a path and the system's code.
std::string CreateFailure(const std::string& path, int code) {
  return "Cannot create file \"" + path + "\". " + SystemErrorText(code);
}

TEST(GenPictureFileErrors, CreationFailuresNameTheAbsolutePathAndTheSystemText) {
  TempDir dir;
  fs::create_directory(PathOf(dir / "taken.bmp"));
  EXPECT_ERROR(SaveOneColourPicture(dir / "missing/0.bmp", 0), EFCreateError,
               CreateFailure(dir / "missing/0.bmp", kCodes.pathNotFound));
  EXPECT_ERROR(SaveOneColourPicture(dir / "taken.bmp", 0), EFCreateError,
               CreateFailure(dir / "taken.bmp", kCodes.nameIsFolder));
  EXPECT_FALSE(fs::exists(PathOf(dir / "missing")));

  // A relative name is reported as the absolute path it stands for.
  const auto previous = fs::current_path();
  fs::current_path(dir.path());
  EXPECT_ERROR(SaveOneColourPicture((fs::path("missing") / "1.bmp").make_preferred().string(), 0), EFCreateError,
               CreateFailure(dir / "missing/1.bmp", kCodes.pathNotFound));
  fs::current_path(previous);
}

TEST(GenPictureFileErrors, ANameNoFileMayHaveIsRefused) {
  if (kCodes.invalidName == 0) GTEST_SKIP() << "any character but '/' and NUL may stand in a Linux file name";
  TempDir dir;
  EXPECT_ERROR(SaveOneColourPicture(dir / "a?b.bmp", 0), EFCreateError,
               CreateFailure(dir / "a?b.bmp", kCodes.invalidName));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(GenPictureFileErrors, AFileHeldOpenByAnotherWriterIsLeftUntouched) {
  TempDir dir;
  const std::string path = dir / "0.bmp";
  WriteBytes(path, "precious");
  {
    const auto holder = HoldExclusively(path);
    EXPECT_ERROR(SaveOneColourPicture(path, 0), EFCreateError, CreateFailure(path, kCodes.heldByAnother));
  }
  const auto bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "precious");
}

TEST(GenPictureFileErrors, AReadOnlyFileIsLeftUntouched) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  const std::string path = dir / "0.bmp";
  const Outcome outcome = AsUnprivilegedUser([&] {
    WriteBytes(path, "old");
    fs::permissions(PathOf(path), fs::perms::owner_read);
    SaveOneColourPicture(path, 0);
  });
  if (!outcome.ran) GTEST_SKIP() << outcome.whyNot;
  EXPECT_EQ(outcome.report, "EFCreateError: " + CreateFailure(path, kCodes.accessDenied));
  const auto bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
  fs::permissions(PathOf(path), fs::perms::owner_all);  // so that the folder can go
}

TEST(GenPictureFileErrors, AFullDiskRaisesWriteError) {
  const std::string device = FullDevice();
  if (device.empty()) GTEST_SKIP() << "no device here on which every write fails for lack of space";
  EXPECT_ERROR(SaveOneColourPicture(device, 0), EWriteError, "Stream write error");
}

// A file system that reports the failure of delayed writes only when the file
// is closed: every write arrives, the close fails, and the picture is not
// reported as saved.
TEST(GenPictureFileErrors, AFailedCloseRaisesWriteError) {
  TempDir dir;
  std::string whyNot;
  const auto folder = MountFolderWhoseCloseFails(dir, whyNot);
  if (!folder) GTEST_SKIP() << whyNot;
  const std::string path = folder->path() + "/0.bmp";
  EXPECT_ERROR(SaveOneColourPicture(path, 0x010203), EWriteError, "Stream write error");
  EXPECT_EQ(fs::file_size(PathOf(path)), kPictureFileSize);  // only the close failed
}

// The same fault on any system: the handle closed before the sink closes it
// makes the sink's close fail for real. The failed close has closed the
// handle all the same: neither it nor the sink's end closes the handle again,
// which may by then belong to the next file.
TEST(GenPictureFileErrors, AFailedCloseIsAWriteErrorAndNeverClosesTwice) {
  TempDir dir;
  platform::FileHandle file;
  ASSERT_EQ(platform::CreateFileExclusive(dir / "0.bmp", file), 0);
  std::optional<FileSink> sink(std::in_place, file);
  platform::FileHandle sameFile = file;
  ASSERT_TRUE(platform::CloseFile(sameFile));
  EXPECT_ERROR(sink->Close(), EWriteError, "Stream write error");

  platform::FileHandle next;
  ASSERT_EQ(platform::CreateFileExclusive(dir / "1.bmp", next), 0);
  sink->Close();  // already closed: nothing happens
  sink.reset();
  const std::uint8_t byte = 7;
  const TBytes piece(&byte, 1);
  EXPECT_EQ(platform::WriteToFile(next, std::span<const TBytes>(&piece, 1)), 1u);
  EXPECT_TRUE(platform::CloseFile(next));
  EXPECT_EQ(ReadBytes(dir / "1.bmp"), std::vector<unsigned char>{7});
}

TEST(GenPictureFileErrors, AFileSizeLimitLeavesAClosedShorterFile) {
  TempDir dir;
  const std::string path = dir / "0.bmp";
  constexpr std::size_t kLimit = 102400;  // 100 blocks of 1 KiB, as a shell's ulimit -f sets it
  const Outcome outcome = UnderFileSizeLimit(kLimit, [&] { SaveOneColourPicture(path, 0x010203); });
  if (!outcome.ran) GTEST_SKIP() << outcome.whyNot;
  EXPECT_EQ(outcome.report, "EWriteError: Stream write error");
  const auto bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), kLimit);
  EXPECT_TRUE(std::equal(kHeader.begin(), kHeader.end(), bytes.begin()));
  std::size_t wrongBytes = 0;
  for (std::size_t at = 54; at < bytes.size(); ++at) wrongBytes += bytes[at] != (at - 54) % 3 + 1;
  EXPECT_EQ(wrongBytes, 0u);       // the pixels as far as the limit let them go
  EXPECT_TRUE(NobodyHolds(path));  // closed
}

}  // namespace
