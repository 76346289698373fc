// Checks the embedded program icon: the .ico structure byte by byte with a
// reader of our own, and the drawing as Qt decodes it.

#include "MainIconResource.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::array<int, 8> kExpectedSizes{128, 96, 72, 64, 48, 32, 24, 16};

class ByteReader {
 public:
  explicit ByteReader(const QByteArray& bytes) : bytes_(bytes) {}

  std::uint8_t u8(std::size_t offset) const {
    if (offset >= static_cast<std::size_t>(bytes_.size())) {
      throw std::out_of_range("read past the end of the icon file");
    }
    return static_cast<std::uint8_t>(bytes_[static_cast<qsizetype>(offset)]);
  }
  std::uint16_t u16(std::size_t offset) const { return static_cast<std::uint16_t>(u8(offset) | u8(offset + 1) << 8); }
  std::uint32_t u32(std::size_t offset) const {
    return static_cast<std::uint32_t>(u16(offset)) | static_cast<std::uint32_t>(u16(offset + 2)) << 16;
  }
  std::size_t size() const { return static_cast<std::size_t>(bytes_.size()); }

 private:
  const QByteArray& bytes_;
};

struct DirectoryEntry {
  int width = 0;
  int height = 0;
  int colourCount = 0;
  int reserved = 0;
  int planes = 0;
  int bitCount = 0;
  std::uint32_t bytesInRes = 0;
  std::uint32_t imageOffset = 0;
};

struct Directory {
  int reserved = 0;
  int type = 0;
  std::vector<DirectoryEntry> entries;
};

Directory readDirectory(const ByteReader& file) {
  Directory directory;
  directory.reserved = file.u16(0);
  directory.type = file.u16(2);
  const int count = file.u16(4);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
    DirectoryEntry entry;
    entry.width = file.u8(at) == 0 ? 256 : file.u8(at);
    entry.height = file.u8(at + 1) == 0 ? 256 : file.u8(at + 1);
    entry.colourCount = file.u8(at + 2);
    entry.reserved = file.u8(at + 3);
    entry.planes = file.u16(at + 4);
    entry.bitCount = file.u16(at + 6);
    entry.bytesInRes = file.u32(at + 8);
    entry.imageOffset = file.u32(at + 12);
    directory.entries.push_back(entry);
  }
  return directory;
}

struct InfoHeader {
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  int planes = 0;
  int bitCount = 0;
  std::uint32_t compression = 0;
};

// One image as stored, rows turned top to bottom.
struct StoredImage {
  InfoHeader header;
  bool startsLikePng = false;
  int size = 0;
  std::vector<QRgb> pixels;  // straight (not premultiplied) ARGB
  std::vector<bool> maskSet;

  QRgb pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

StoredImage readImage(const ByteReader& file, const DirectoryEntry& entry) {
  const std::size_t at = entry.imageOffset;
  StoredImage image;
  image.startsLikePng =
      file.u8(at) == 0x89 && file.u8(at + 1) == 'P' && file.u8(at + 2) == 'N' && file.u8(at + 3) == 'G';
  image.header.headerSize = file.u32(at);
  image.header.width = static_cast<std::int32_t>(file.u32(at + 4));
  image.header.height = static_cast<std::int32_t>(file.u32(at + 8));
  image.header.planes = file.u16(at + 12);
  image.header.bitCount = file.u16(at + 14);
  image.header.compression = file.u32(at + 16);
  if (image.startsLikePng || image.header.bitCount != 32) {
    return image;  // only 32-bit bitmaps are decoded here
  }

  const int size = entry.width;
  image.size = size;
  const std::size_t colourStart = at + image.header.headerSize;
  const std::size_t maskStart = colourStart + static_cast<std::size_t>(size * size * 4);
  const std::size_t maskRowBytes = static_cast<std::size_t>((size + 31) / 32 * 4);
  image.pixels.resize(static_cast<std::size_t>(size * size));
  image.maskSet.resize(static_cast<std::size_t>(size * size));
  for (int storedRow = 0; storedRow < size; ++storedRow) {
    const int y = size - 1 - storedRow;  // bottom-up
    for (int x = 0; x < size; ++x) {
      const std::size_t p = colourStart + static_cast<std::size_t>((storedRow * size + x) * 4);
      image.pixels[static_cast<std::size_t>(y * size + x)] =
          qRgba(file.u8(p + 2), file.u8(p + 1), file.u8(p), file.u8(p + 3));
      const std::uint8_t maskByte =
          file.u8(maskStart + static_cast<std::size_t>(storedRow) * maskRowBytes + static_cast<std::size_t>(x / 8));
      image.maskSet[static_cast<std::size_t>(y * size + x)] = (maskByte & (0x80 >> (x % 8))) != 0;
    }
  }
  return image;
}

QByteArray embeddedIconBytes() {
  QFile file(QString::fromLatin1(kMainIconResourcePath));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("the icon resource cannot be opened");
  }
  return file.readAll();
}

QImage decodedByQt(int imageIndex) {
  QImageReader reader(QString::fromLatin1(kMainIconResourcePath));
  if (!reader.jumpToImage(imageIndex)) {
    return {};
  }
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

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

TEST(MainIconFile, DirectoryListsEightImagesLargestFirst) {
  const QByteArray bytes = embeddedIconBytes();
  const ByteReader file(bytes);
  const Directory directory = readDirectory(file);

  EXPECT_EQ(directory.reserved, 0);
  EXPECT_EQ(directory.type, 1);
  ASSERT_EQ(directory.entries.size(), kExpectedSizes.size());

  std::uint32_t endOfPrevious = 6 + 16 * static_cast<std::uint32_t>(directory.entries.size());
  for (std::size_t i = 0; i < directory.entries.size(); ++i) {
    SCOPED_TRACE(i);
    const DirectoryEntry& entry = directory.entries[i];
    const int size = kExpectedSizes[i];
    EXPECT_EQ(entry.width, size);
    EXPECT_EQ(entry.height, size);
    EXPECT_EQ(entry.colourCount, 0);
    EXPECT_EQ(entry.reserved, 0);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitCount, 32);
    const std::uint32_t maskBytes = static_cast<std::uint32_t>((size + 31) / 32 * 4 * size);
    EXPECT_EQ(entry.bytesInRes, 40u + static_cast<std::uint32_t>(size * size * 4) + maskBytes);
    EXPECT_GE(entry.imageOffset, endOfPrevious) << "images overlap";
    EXPECT_LE(static_cast<std::size_t>(entry.imageOffset) + entry.bytesInRes, file.size());
    endOfPrevious = entry.imageOffset + entry.bytesInRes;
  }
}

TEST(MainIconResource, QtReadsEightImagesOfTheListedSizes) {
  QImageReader reader(QString::fromLatin1(kMainIconResourcePath));
  ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
  EXPECT_EQ(reader.format(), "ico");
  ASSERT_EQ(reader.imageCount(), static_cast<int>(kExpectedSizes.size()));
  for (std::size_t i = 0; i < kExpectedSizes.size(); ++i) {
    SCOPED_TRACE(i);
    const QImage image = decodedByQt(static_cast<int>(i));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kExpectedSizes[i], kExpectedSizes[i]));
    EXPECT_TRUE(image.hasAlphaChannel());
  }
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

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
