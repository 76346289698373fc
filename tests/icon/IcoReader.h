// The embedded program icon read back: its .ico structure byte by byte with
// a reader of our own, and its images as Qt decodes them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

// The sizes of the icon's images, in the order it lists them.
inline constexpr std::array<int, 8> kExpectedSizes{128, 96, 72, 64, 48, 32, 24, 16};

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

Directory readDirectory(const ByteReader& file);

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

StoredImage readImage(const ByteReader& file, const DirectoryEntry& entry);

QByteArray embeddedIconBytes();

QImage decodedByQt(int imageIndex);
