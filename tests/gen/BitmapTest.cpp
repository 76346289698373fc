// A picture's surface and its bytes: the fixed headers, the pixels blue,
// green, red, the rows padded and stored bottom first, new surfaces white,
// and fills inside their rectangle only.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "Bitmap.h"
#include "Picture.h"
#include "PictureFile.h"
#include "PictureHeader.h"
#include "TestSupport.h"

namespace {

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

}  // namespace
