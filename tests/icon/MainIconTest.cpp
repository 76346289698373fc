// Checks the embedded program icon: the .ico structure byte by byte with a
// reader of our own, and the drawing as Qt decodes it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "IcoReader.h"
#include "MainIconResource.h"

namespace {

TEST(MainIconFile, DirectoryListsEightImagesLargestFirst) {
  const QByteArray bytes = embeddedIconBytes();
  const ByteReader file(bytes);
  const Directory directory = readDirectory(file);

  EXPECT_EQ(directory.reserved, 0);
  EXPECT_EQ(directory.type, 1);
  // Stops here on a mismatch, since the loop indexes kExpectedSizes by entry.
  ASSERT_EQ(directory.entries.size(), kExpectedSizes.size());

  // Image data may begin only after the directory, at 6 + 16 * 8 = 134 for eight entries. From
  // then on this holds the end of the image before, so the images must also be stored in directory
  // order.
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
    // An entry's byte count covers header, colours and mask: for size 24 that is 40 + 2304 + 96 =
    // 2440.
    const std::uint32_t maskBytes = static_cast<std::uint32_t>((size + 31) / 32 * 4 * size);
    EXPECT_EQ(entry.bytesInRes, 40u + static_cast<std::uint32_t>(size * size * 4) + maskBytes);
    EXPECT_GE(entry.imageOffset, endOfPrevious) << "images overlap";
    // Widened before adding, so that on a 64-bit build a huge offset cannot wrap round and pass.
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
    // A failed decode comes back as a null image, so it is caught before size and alpha are looked
    // at.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kExpectedSizes[i], kExpectedSizes[i]));
    EXPECT_TRUE(image.hasAlphaChannel());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // QGuiApplication picks its platform plugin when constructed, so the variable has to be set
  // before that. Offscreen lets the tests run without a display, and a value already in the
  // environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
