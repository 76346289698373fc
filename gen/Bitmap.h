// The picture object: a pixel surface in its pixel format, painted with one
// colour and written as an uncompressed Windows BMP.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ByteSink.h"
#include "OperatingSystem.h"

// Bits 0-7 red, 8-15 green, 16-23 blue.
using TColor = std::uint32_t;

// Direct colour, three bytes a pixel (blue, green, red), no palette: the one
// format the surface and the writer know.
enum class TPixelFormat { pf24bit };

int BitsPerPixel(TPixelFormat format);

struct TRect {
  int Left, Top, Right, Bottom;  // Right and Bottom are exclusive.
};

class TBitmap;

struct TBrush {
  TColor Color = 0xFFFFFF;
};

class TCanvas {
 public:
  TBrush Brush;
  // Paints the rectangle, clipped to the picture, with Brush.Color.
  void FillRect(const TRect& rect);

 private:
  friend class TBitmap;
  explicit TCanvas(TBitmap& owner) : owner_(owner) {}
  TBitmap& owner_;
};

class TBitmap {
 public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  TPixelFormat PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(TPixelFormat format) { pixelFormat_ = format; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The surface comes into being, all white, once both sizes are non-zero;
  // raises EOutOfResources when its memory can't be had.
  void SetWidth(int width);
  void SetHeight(int height);
  TCanvas& Canvas() { return canvas_; }

  // Bottom row first, blue-green-red, rows padded to 4 bytes; empty while
  // the picture has no surface.
  TBytes Pixels() const;
  std::size_t RowLength() const;

  // Writes the complete BMP file to the sink in three blocks (14, 40 and the
  // pixel bytes); raises EWriteError when a follow-up write takes nothing.
  void SaveToSink(ByteSink& sink) const;
  // Creates or replaces the file and writes it; raises EFCreateError, or
  // EWriteError when a write or the closing fails. The file is closed on
  // every path.
  void SaveToFile(const std::string& path) const;
  // The same for a name in a folder held open.
  void SaveToFile(const platform::FolderHandle& folder, const std::string& name) const;

 private:
  friend class TCanvas;
  void Resize();
  void Fill(const TRect& rect, TColor color);
  void PaintPending() const;
  std::vector<TBytes> PixelBlock() const;

  TPixelFormat pixelFormat_ = TPixelFormat::pf24bit;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<std::uint8_t[]> pixels_;
  std::size_t pixelBytes_ = 0;
  // A picture of one colour: a new surface (white, padding bytes 0xFF) or one
  // filled whole (padding 0). Its rows are painted only when something reads
  // them; a file takes a few rows over and over.
  struct TUniform {
    TColor Color;
    std::uint8_t Padding;
  };
  mutable std::optional<TUniform> pending_;
  TCanvas canvas_;
};
