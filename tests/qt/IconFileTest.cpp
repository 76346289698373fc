// The icon reader of the shell: the program's own icon comes out exactly as
// Qt's image reader decodes it, and anything it doesn't take is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <functional>

#include "IconFile.h"

namespace {

const QString kMainIcon = QStringLiteral(":/icons/MAINICON.ico");

TEST(QtIconFile, ReadsTheProgramIconAsQtDoes) {
  QFile file(kMainIcon);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::optional<QList<QImage>> images = ReadIconImages(file.readAll());
  ASSERT_TRUE(images.has_value());

  QImageReader reader(kMainIcon);
  ASSERT_EQ(images->size(), reader.imageCount());
  for (int index = 0; index < images->size(); ++index) {
    ASSERT_TRUE(reader.jumpToImage(index));
    // Qt's reader premultiplies, which rounds the colour of translucent
    // pixels; ours keeps the stored values, so compare premultiplied.
    const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(images->at(index).format(), QImage::Format_ARGB32);
    EXPECT_EQ(images->at(index).convertToFormat(QImage::Format_ARGB32_Premultiplied), expected) << "image " << index;
  }
  EXPECT_EQ(IconFromFile(kMainIcon).availableSizes().size(), images->size());
}

// The window system takes a window's icon unpremultiplied: the icon hands
// over the stored pixels as they are, translucent edges included.
TEST(QtIconFile, IconHoldsTheStoredPixelsUnchanged) {
  QFile file(kMainIcon);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::optional<QList<QImage>> images = ReadIconImages(file.readAll());
  ASSERT_TRUE(images.has_value());
  const QIcon icon = IconFromFile(kMainIcon);
  for (const QImage& image : *images) {
    const QImage held = icon.pixmap(image.size()).toImage();
    EXPECT_EQ(held.format(), QImage::Format_ARGB32) << image.width();
    EXPECT_EQ(held, image) << image.width();
  }
}

// The first icon holds only the sizes up to the widest asked for, each as
// the whole icon holds it.
TEST(QtIconFile, TheSmallSizesAloneAreTheWholeIconsSmallSizes) {
  const QIcon whole = IconFromFile(kMainIcon);
  const QIcon small = IconFromFile(kMainIcon, 64);
  QList<QSize> expected;
  for (const QSize& size : whole.availableSizes())
    if (size.width() <= 64) expected.append(size);
  ASSERT_FALSE(expected.isEmpty());
  ASSERT_LT(expected.size(), whole.availableSizes().size());
  EXPECT_EQ(small.availableSizes(), expected);
  for (const QSize& size : expected)
    EXPECT_EQ(small.pixmap(size).toImage(), whole.pixmap(size).toImage()) << size.width();
}

// One 2 x 2 image of 32 bits per pixel with its mask, as the program's icon stores them.
QByteArray TinyIcon() {
  QByteArray file(6 + 16 + 40 + 2 * 2 * 4 + 2 * 4, '\0');
  auto* data = reinterpret_cast<uchar*>(file.data());
  qToLittleEndian<quint16>(1, data + 2);        // type: icon
  qToLittleEndian<quint16>(1, data + 4);        // one image
  data[6] = data[7] = 2;                        // 2 x 2
  qToLittleEndian<quint16>(32, data + 6 + 6);   // bits per pixel
  qToLittleEndian<quint32>(56, data + 6 + 8);   // bytes
  qToLittleEndian<quint32>(22, data + 6 + 12);  // offset
  uchar* header = data + 22;
  qToLittleEndian<quint32>(40, header);
  qToLittleEndian<qint32>(2, header + 4);
  qToLittleEndian<qint32>(4, header + 8);  // colour rows and mask rows
  qToLittleEndian<quint16>(1, header + 12);
  qToLittleEndian<quint16>(32, header + 14);
  const uchar bottomLeft[4] = {0x10, 0x20, 0x30, 0xFF};  // blue, green, red, alpha
  std::memcpy(header + 40, bottomLeft, 4);
  return file;
}

TEST(QtIconFile, StoredRowsGoBottomUp) {
  const std::optional<QList<QImage>> images = ReadIconImages(TinyIcon());
  ASSERT_TRUE(images.has_value());
  ASSERT_EQ(images->size(), 1);
  EXPECT_EQ(images->front().size(), QSize(2, 2));
  EXPECT_EQ(images->front().pixel(0, 1), qRgba(0x30, 0x20, 0x10, 0xFF));
  EXPECT_EQ(images->front().pixel(0, 0), qRgba(0, 0, 0, 0));
}

struct Damage {
  const char* what;
  std::function<void(QByteArray&)> apply;
};

class QtIconFileRefuses : public ::testing::TestWithParam<Damage> {};

TEST_P(QtIconFileRefuses, WhatItCannotRead) {
  QByteArray file = TinyIcon();
  GetParam().apply(file);
  EXPECT_FALSE(ReadIconImages(file).has_value()) << GetParam().what;
}

void Put16(QByteArray& file, int at, quint16 value) { qToLittleEndian(value, file.data() + at); }
void Put32(QByteArray& file, int at, quint32 value) { qToLittleEndian(value, file.data() + at); }

INSTANTIATE_TEST_SUITE_P(
    Table, QtIconFileRefuses,
    ::testing::Values(Damage{"empty", [](QByteArray& f) { f.clear(); }},
                      Damage{"a cursor file", [](QByteArray& f) { Put16(f, 2, 2); }},
                      Damage{"no images", [](QByteArray& f) { Put16(f, 4, 0); }},
                      Damage{"more images listed than present", [](QByteArray& f) { Put16(f, 4, 2); }},
                      Damage{"image beyond the end", [](QByteArray& f) { Put32(f, 6 + 12, 1000); }},
                      Damage{"a PNG image", [](QByteArray& f) { f.replace(22, 4, "\x89PNG"); }},
                      Damage{"24 bits per pixel", [](QByteArray& f) { Put16(f, 22 + 14, 24); }},
                      Damage{"compressed", [](QByteArray& f) { Put32(f, 22 + 16, 3); }},
                      Damage{"height without the mask", [](QByteArray& f) { Put32(f, 22 + 8, 2); }},
                      Damage{"pixels cut short", [](QByteArray& f) { f.truncate(22 + 40 + 8); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return "case" + std::to_string(info.index); });

}  // namespace
