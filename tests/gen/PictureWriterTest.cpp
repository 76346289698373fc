// A picture as it reaches a file: the headers and the pixels in three
// writes, short writes completed, and every row of the surface stored.
#include <algorithm>
#include <cstdint>

#include "Bitmap.h"
#include "ByteSink.h"
#include "Picture.h"
#include "PictureFile.h"
#include "PictureHeader.h"
#include "TestSupport.h"

namespace {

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

}  // namespace
