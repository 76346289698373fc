// Each image of the embedded program icon at each of its sizes: stored
// uncompressed with its mask, decoded alike by Qt, and drawn as designed
// (the arch's bands in order, its shadow to the lower right).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "IcoReader.h"

namespace {

enum class Hue { None, Coral, Amber, Teal, SlateBlue };

// Sorts a pixel into one of the four band colours by hue; greys, blends
// between bands and transparent pixels count as none.
Hue bandHue(QRgb argb) {
  const QColor colour = QColor::fromRgba(argb);
  if (qAlpha(argb) < 128 || colour.hsvSaturationF() < 0.3f) {
    return Hue::None;
  }
  const int hue = colour.hsvHue();
  if (hue < 20 || hue >= 340) {
    return Hue::Coral;
  }
  if (hue >= 30 && hue < 60) {
    return Hue::Amber;
  }
  if (hue >= 160 && hue < 200) {
    return Hue::Teal;
  }
  if (hue >= 225 && hue < 270) {
    return Hue::SlateBlue;
  }
  return Hue::None;
}

// Band colours met along a line of pixels, each run counted once.
template <typename PixelAt>
std::vector<Hue> bandsAlong(int length, PixelAt pixelAt) {
  std::vector<Hue> bands;
  for (int i = 0; i < length; ++i) {
    const Hue hue = bandHue(pixelAt(i));
    if (hue != Hue::None && (bands.empty() || bands.back() != hue)) {
      bands.push_back(hue);
    }
  }
  return bands;
}

class MainIconImage : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    bytes_ = embeddedIconBytes();
    const ByteReader file(bytes_);
    const Directory directory = readDirectory(file);
    ASSERT_GT(directory.entries.size(), static_cast<std::size_t>(GetParam()));
    entry_ = directory.entries[static_cast<std::size_t>(GetParam())];
    stored_ = readImage(file, entry_);
    size_ = kExpectedSizes[static_cast<std::size_t>(GetParam())];
  }

  QByteArray bytes_;
  DirectoryEntry entry_;
  StoredImage stored_;
  int size_ = 0;
};

TEST_P(MainIconImage, IsAnUncompressed32BitBitmapWithRoomForTheMask) {
  EXPECT_FALSE(stored_.startsLikePng);
  EXPECT_EQ(stored_.header.headerSize, 40u);
  EXPECT_EQ(stored_.header.width, size_);
  EXPECT_EQ(stored_.header.height, 2 * size_);
  EXPECT_EQ(stored_.header.planes, 1);
  EXPECT_EQ(stored_.header.bitCount, 32);
  EXPECT_EQ(stored_.header.compression, 0u);
}

TEST_P(MainIconImage, MaskIsSetExactlyWhereAlphaIsZero) {
  ASSERT_EQ(stored_.size, size_);
  int mismatches = 0;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      const bool transparent = qAlpha(stored_.pixel(x, y)) == 0;
      if (stored_.maskSet[static_cast<std::size_t>(y * size_ + x)] != transparent) {
        ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_P(MainIconImage, CornersAreTransparentAndCentreIsOpaque) {
  ASSERT_EQ(stored_.size, size_);
  const int last = size_ - 1;
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}}) {
    EXPECT_EQ(qAlpha(stored_.pixel(x, y)), 0) << x << "," << y;
    EXPECT_TRUE(stored_.maskSet[static_cast<std::size_t>(y * size_ + x)]) << x << "," << y;
  }
  EXPECT_EQ(qAlpha(stored_.pixel(size_ / 2, size_ / 2)), 255);
  // The disc fills nearly the whole square.
  const int nearEdge = size_ / 16;
  EXPECT_GT(qAlpha(stored_.pixel(size_ / 2, nearEdge)), 0);
  EXPECT_GT(qAlpha(stored_.pixel(nearEdge, size_ / 2)), 0);
}

TEST_P(MainIconImage, QtDecodesTheSamePixels) {
  ASSERT_EQ(stored_.size, size_);
  const QImage decoded = decodedByQt(GetParam()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(decoded.size(), QSize(size_, size_));
  int mismatches = 0;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      // Qt keeps colours premultiplied, rounding the translucent edge.
      const QRgb ours = qPremultiply(stored_.pixel(x, y));
      const QRgb theirs = decoded.pixel(x, y);
      const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
      if (qAlpha(ours) != qAlpha(theirs) || !near(qRed(ours), qRed(theirs)) || !near(qGreen(ours), qGreen(theirs)) ||
          !near(qBlue(ours), qBlue(theirs))) {
        ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_P(MainIconImage, ArchBandsRunCoralAmberTealSlateBlueFromTheOutside) {
  const QImage image = decodedByQt(GetParam());
  ASSERT_EQ(image.size(), QSize(size_, size_));
  const std::vector<Hue> outsideIn{Hue::Coral, Hue::Amber, Hue::Teal, Hue::SlateBlue};

  // Down the middle column: over the top of the arch, then its opening.
  const int middle = size_ / 2;
  EXPECT_EQ(bandsAlong(size_, [&](int y) { return image.pixel(middle, y); }), outsideIn);

  // Some row crosses both legs of the arch, whose bands mirror each other
  // around the opening (the two slate blue runs count as one).
  const std::vector<Hue> bothSides{Hue::Coral, Hue::Amber, Hue::Teal, Hue::SlateBlue,
                                   Hue::Teal,  Hue::Amber, Hue::Coral};
  bool foundRowThroughBothSides = false;
  for (int y = 0; y < size_ && !foundRowThroughBothSides; ++y) {
    foundRowThroughBothSides = bandsAlong(size_, [&](int x) { return image.pixel(x, y); }) == bothSides;
  }
  EXPECT_TRUE(foundRowThroughBothSides);
}

TEST_P(MainIconImage, ShadowFallsToTheLowerRightOfTheArch) {
  const QImage image = decodedByQt(GetParam());
  ASSERT_EQ(image.size(), QSize(size_, size_));

  struct Centroid {
    double x = 0;
    double y = 0;
    int count = 0;
    void add(int px, int py) {
      x += px;
      y += py;
      ++count;
    }
  };

  // The disc's own grey is the lightest opaque grey; clearly darker greys are shadow.
  int discValue = 0;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.alpha() == 255 && colour.hsvSaturationF() < 0.1f) {
        discValue = std::max(discValue, colour.value());
      }
    }
  }
  ASSERT_GT(discValue, 200) << "the disc should be a pale grey";

  Centroid arch;
  Centroid shadow;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (bandHue(image.pixel(x, y)) != Hue::None) {
        arch.add(x, y);
      } else if (colour.alpha() == 255 && colour.hsvSaturationF() < 0.1f && colour.value() < discValue - 16) {
        shadow.add(x, y);
      }
    }
  }
  ASSERT_GT(arch.count, 0);
  ASSERT_GT(shadow.count, size_ * size_ / 20) << "the shadow should be long, not a thin edge";
  EXPECT_GT(shadow.x / shadow.count, arch.x / arch.count);
  EXPECT_GT(shadow.y / shadow.count, arch.y / arch.count);
}

INSTANTIATE_TEST_SUITE_P(EverySize, MainIconImage, ::testing::Range(0, static_cast<int>(kExpectedSizes.size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Px" + std::to_string(kExpectedSizes[static_cast<std::size_t>(info.param)]);
                         });

}  // namespace
