// Draws the arch, its shadow and the disc at one size: each pixel is split
// into samples, and the share of samples each colour covers gives its colour
// and its coverage (alpha).

#include "ArchDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace icon {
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

// Every pixel is split into kSubsamples x kSubsamples samples; the share of
// samples a shape covers gives the antialiased edge.
constexpr int kSubsamples = 16;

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

}  // namespace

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

}  // namespace icon
