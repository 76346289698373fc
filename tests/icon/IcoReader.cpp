/*
 * Takes the embedded .ico icon apart by fixed little-endian offsets: the directory gives each
 * image's imageOffset, and readImage decodes the header, colours and mask found there. A read past
 * the end throws from ByteReader instead of returning a value. decodedByQt reaches the same
 * resource through Qt's own reader, which gives the tests an independent result to compare with.
 */
#include "IcoReader.h"

#include <QFile>
#include <QImageReader>
#include <QString>

#include "MainIconResource.h"

Directory readDirectory(const ByteReader& file) {
  Directory directory;
  directory.reserved = file.u16(0);
  directory.type = file.u16(2);
  const int count = file.u16(4);
  for (int i = 0; i < count; ++i) {
    // Six header bytes come first, then 16 per entry, so entry 2 starts at 38.
    const std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
    DirectoryEntry entry;
    // One byte cannot hold 256, so the format writes it as 0.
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
  // This return leaves size at 0 and the vectors empty, so callers check size before they call
  // pixel().
  if (image.startsLikePng || image.header.bitCount != 32) {
    return image;  // only 32-bit bitmaps are decoded here
  }

  const int size = entry.width;
  image.size = size;
  const std::size_t colourStart = at + image.header.headerSize;
  const std::size_t maskStart = colourStart + static_cast<std::size_t>(size * size * 4);
  // Mask rows hold one bit per pixel, padded to four bytes: 24 pixels take 4 bytes, 48 take 8.
  const std::size_t maskRowBytes = static_cast<std::size_t>((size + 31) / 32 * 4);
  image.pixels.resize(static_cast<std::size_t>(size * size));
  image.maskSet.resize(static_cast<std::size_t>(size * size));
  for (int storedRow = 0; storedRow < size; ++storedRow) {
    const int y = size - 1 - storedRow;  // bottom-up
    for (int x = 0; x < size; ++x) {
      const std::size_t p = colourStart + static_cast<std::size_t>((storedRow * size + x) * 4);
      // Colours are stored as blue, green, red, alpha, hence the order of offsets below.
      image.pixels[static_cast<std::size_t>(y * size + x)] =
          qRgba(file.u8(p + 2), file.u8(p + 1), file.u8(p), file.u8(p + 3));
      const std::uint8_t maskByte =
          file.u8(maskStart + static_cast<std::size_t>(storedRow) * maskRowBytes + static_cast<std::size_t>(x / 8));
      // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the row's second byte.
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
