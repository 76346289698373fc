// Stores the pictures as a Windows .ico file: the directory of the images,
// then each image as a BITMAPINFOHEADER, its BGRA rows and its mask.

#include "IcoFile.h"

#include <cstddef>
#include <fstream>
#include <stdexcept>

namespace icon {
namespace {

class LittleEndianWriter {
 public:
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
  }
  void append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

constexpr std::uint32_t kBitmapInfoHeaderSize = 40;

// One icon image: BITMAPINFOHEADER, BGRA rows bottom-up, then the 1-bit AND
// mask (set where fully transparent), also bottom-up, rows padded to 32 bits.
std::vector<std::uint8_t> encodeImage(const Picture& picture) {
  const int size = picture.size;
  const std::uint32_t maskRowBytes = static_cast<std::uint32_t>((size + 31) / 32 * 4);
  const std::uint32_t colourBytes = static_cast<std::uint32_t>(size * size * 4);
  const std::uint32_t maskBytes = maskRowBytes * static_cast<std::uint32_t>(size);

  LittleEndianWriter out;
  out.u32(kBitmapInfoHeaderSize);
  out.u32(static_cast<std::uint32_t>(size));      // biWidth
  out.u32(static_cast<std::uint32_t>(2 * size));  // biHeight covers colour rows and mask rows
  out.u16(1);                                     // biPlanes
  out.u16(32);                                    // biBitCount
  out.u32(0);                                     // biCompression: BI_RGB
  out.u32(colourBytes + maskBytes);               // biSizeImage
  out.u32(0);                                     // biXPelsPerMeter
  out.u32(0);                                     // biYPelsPerMeter
  out.u32(0);                                     // biClrUsed
  out.u32(0);                                     // biClrImportant

  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const Pixel& pixel = picture.pixels[static_cast<std::size_t>(y) * size + x];
      out.u8(pixel.blue);
      out.u8(pixel.green);
      out.u8(pixel.red);
      out.u8(pixel.alpha);
    }
  }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < size; ++x) {
      if (picture.pixels[static_cast<std::size_t>(y) * size + x].alpha == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    out.append(row);
  }
  return out.bytes();
}

}  // namespace

std::vector<std::uint8_t> encodeIcon(const std::vector<Picture>& pictures) {
  constexpr std::uint32_t kDirectorySize = 6;
  constexpr std::uint32_t kEntrySize = 16;

  std::vector<std::vector<std::uint8_t>> images;
  for (const Picture& picture : pictures) {
    images.push_back(encodeImage(picture));
  }

  LittleEndianWriter out;
  out.u16(0);  // reserved
  out.u16(1);  // type: icon
  out.u16(static_cast<std::uint16_t>(images.size()));
  std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = pictures[i].size;
    if (size < 1 || size > 256) {
      throw std::invalid_argument("icon image sizes must lie between 1 and 256");
    }
    out.u8(static_cast<std::uint8_t>(size % 256));  // 0 stands for 256
    out.u8(static_cast<std::uint8_t>(size % 256));
    out.u8(0);    // colours in palette: none
    out.u8(0);    // reserved
    out.u16(1);   // planes
    out.u16(32);  // bits per pixel
    out.u32(static_cast<std::uint32_t>(images[i].size()));
    out.u32(offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) {
    out.append(image);
  }
  return out.bytes();
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace icon
