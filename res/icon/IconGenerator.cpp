// Draws the program's icon (a four-band rainbow arch with a long shadow on a
// pale grey disc) and writes it as a Windows .ico file holding eight
// uncompressed 32-bit images.
//
// Usage: IconGenerator <output.ico>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// Bands from the outside in.
constexpr std::array<Rgb, 4> kBandColours{{
    {0xF2, 0x5F, 0x4C},  // coral red
    {0xFF, 0xB3, 0x00},  // amber
    {0x00, 0x96, 0x88},  // teal
    {0x48, 0x3D, 0x8B},  // dark slate blue
}};
constexpr Rgb kDiscGrey{0xEC, 0xEF, 0xF1};
constexpr Rgb kShadowGrey{0xC4, 0xCA, 0xD0};

// Arch measures in whole pixels, chosen per size so that the straight legs
// of every band start and end on pixel edges and stay crisp when small.
struct ArchLayout {
  int size;          // width and height of the image
  int bandWidth;     // width of each of the four bands
  int innerRadius;   // radius of the opening under the arch
  int legLength;     // how far the bands run straight down below the arc
  double roundness;  // 2 draws a round arc; more squares it off so that the
                     // bands of the smallest sizes meet the pixel grid
};

// Stored largest first, the order in which the icon lists its images.
constexpr std::array<ArchLayout, 8> kLayouts{{
    {128, 9, 10, 10, 2.0},
    {96, 7, 8, 8, 2.0},
    {72, 5, 6, 6, 2.0},
    {64, 4, 5, 5, 2.0},
    {48, 3, 4, 4, 2.0},
    {32, 2, 3, 3, 2.0},
    {24, 2, 2, 1, 2.5},
    {16, 1, 2, 2, 3.0},
}};

// Every pixel is split into kSubsamples x kSubsamples samples; the share of
// samples a shape covers gives the antialiased edge.
constexpr int kSubsamples = 16;

struct Pixel {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

// A square picture, rows top to bottom.
struct Picture {
  int size = 0;
  std::vector<Pixel> pixels;
};

class ArchShape {
 public:
  explicit ArchShape(const ArchLayout& layout)
      : centreX_(layout.size / 2.0),
        bandWidth_(layout.bandWidth),
        innerRadius_(layout.innerRadius),
        outerRadius_(layout.innerRadius + 4 * layout.bandWidth),
        legLength_(layout.legLength),
        roundness_(layout.roundness),
        // Centres the arch, arc top to leg ends, in the picture; an integer
        // centre keeps the leg ends on a pixel edge.
        centreY_(layout.size / 2 + (layout.innerRadius + 4 * layout.bandWidth - layout.legLength) / 2) {}

  // Index of the band (0 outermost) covering the point, or -1.
  int bandAt(double x, double y) const {
    const double dx = x - centreX_;
    const double dy = y - centreY_;
    double radius;
    if (dy <= 0.0) {
      radius = std::pow(std::pow(std::abs(dx), roundness_) + std::pow(std::abs(dy), roundness_), 1.0 / roundness_);
    } else if (dy <= legLength_) {
      radius = std::abs(dx);
    } else {
      return -1;
    }
    if (radius < innerRadius_ || radius > outerRadius_) {
      return -1;
    }
    const int band = static_cast<int>((outerRadius_ - radius) / bandWidth_);
    return std::min(band, 3);
  }

 private:
  double centreX_;
  double bandWidth_;
  double innerRadius_;
  double outerRadius_;
  double legLength_;
  double roundness_;
  double centreY_;
};

Picture drawIcon(const ArchLayout& layout) {
  const int size = layout.size;
  const int samplesPerRow = size * kSubsamples;
  const double sampleStep = 1.0 / kSubsamples;
  const double discCentre = size / 2.0;
  // A hair of margin on the larger sizes so the antialiased rim is not cut
  // by the image border.
  const double discRadius = size / 2.0 - size / 64.0;
  const ArchShape arch(layout);

  // Bands per sample; -1 where no band is.
  std::vector<int> bandOfSample(static_cast<std::size_t>(samplesPerRow) * samplesPerRow);
  for (int row = 0; row < samplesPerRow; ++row) {
    for (int column = 0; column < samplesPerRow; ++column) {
      bandOfSample[static_cast<std::size_t>(row) * samplesPerRow + column] =
          arch.bandAt((column + 0.5) * sampleStep, (row + 0.5) * sampleStep);
    }
  }

  // The long shadow: a sample is shaded when the arch lies anywhere up and
  // to the left of it on the 45 degree diagonal, i.e. when its upper-left
  // neighbour is arch or shaded itself.
  std::vector<bool> shaded(bandOfSample.size(), false);
  for (int row = 0; row < samplesPerRow; ++row) {
    for (int column = 0; column < samplesPerRow; ++column) {
      const std::size_t index = static_cast<std::size_t>(row) * samplesPerRow + column;
      const bool castFromUpperLeft =
          row > 0 && column > 0 && shaded[index - static_cast<std::size_t>(samplesPerRow) - 1];
      shaded[index] = bandOfSample[index] >= 0 || castFromUpperLeft;
    }
  }

  Picture picture;
  picture.size = size;
  picture.pixels.resize(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      int redSum = 0;
      int greenSum = 0;
      int blueSum = 0;
      for (int subRow = 0; subRow < kSubsamples; ++subRow) {
        for (int subColumn = 0; subColumn < kSubsamples; ++subColumn) {
          const int row = y * kSubsamples + subRow;
          const int column = x * kSubsamples + subColumn;
          const double dx = (column + 0.5) * sampleStep - discCentre;
          const double dy = (row + 0.5) * sampleStep - discCentre;
          if (dx * dx + dy * dy > discRadius * discRadius) {
            continue;
          }
          const std::size_t index = static_cast<std::size_t>(row) * samplesPerRow + column;
          const int band = bandOfSample[index];
          const Rgb colour = band >= 0       ? kBandColours[static_cast<std::size_t>(band)]
                             : shaded[index] ? kShadowGrey
                                             : kDiscGrey;
          ++covered;
          redSum += colour.red;
          greenSum += colour.green;
          blueSum += colour.blue;
        }
      }
      Pixel& pixel = picture.pixels[static_cast<std::size_t>(y) * size + x];
      if (covered == 0) {
        continue;  // fully transparent stays all zero
      }
      // Samples are opaque or empty, so the colour sums are already
      // weighted by coverage: divide by the covered count for straight alpha.
      const auto average = [covered](int sum) { return static_cast<std::uint8_t>((sum + covered / 2) / covered); };
      constexpr int kSamplesPerPixel = kSubsamples * kSubsamples;
      pixel.red = average(redSum);
      pixel.green = average(greenSum);
      pixel.blue = average(blueSum);
      pixel.alpha = static_cast<std::uint8_t>((covered * 255 + kSamplesPerPixel / 2) / kSamplesPerPixel);
    }
  }
  return picture;
}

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "IconGenerator") << " <output.ico>\n";
    return 2;
  }
  try {
    std::vector<Picture> pictures;
    for (const ArchLayout& layout : kLayouts) {
      pictures.push_back(drawIcon(layout));
    }
    writeFile(argv[1], encodeIcon(pictures));
  } catch (const std::exception& error) {
    std::cerr << "IconGenerator: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
