#include "Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "BmpFormat.h"
#include "Errors.h"
#include "FileSink.h"
#include "ReusedBlock.h"
#include "SolidFill.h"

namespace {

TStoredPixel StoredPixel(TColor color) {
  return {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
          static_cast<std::uint8_t>(color)};
}

// The surface of the last picture that went, kept for the next one.
thread_local TReusedBlock spareSurface;

}  // namespace

void TCanvas::FillRect(const TRect& rect) { owner_.Fill(rect, Brush.Color); }

TBitmap::TBitmap() : canvas_(*this) {}

TBitmap::~TBitmap() { spareSurface.Keep(std::move(pixels_), pixelBytes_); }

void TBitmap::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  Resize();
}

void TBitmap::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Resize();
}

int BitsPerPixel(TPixelFormat /*format*/) { return 24; }

std::size_t TBitmap::RowLength() const { return BmpRowLength(width_, BitsPerPixel(pixelFormat_)); }

void TBitmap::Resize() {
  spareSurface.Keep(std::move(pixels_), pixelBytes_);
  pixelBytes_ = 0;
  pending_.reset();
  if (width_ <= 0 || height_ <= 0) return;
  try {
    const std::size_t rowLength = RowLength();
    if (static_cast<std::size_t>(height_) > static_cast<std::size_t>(PTRDIFF_MAX) / rowLength) throw std::bad_alloc();
    const std::size_t bytes = rowLength * static_cast<std::size_t>(height_);
    pixels_ = spareSurface.Take(bytes);
    pixelBytes_ = bytes;
    pending_ = TUniform{0xFFFFFF, 0xFF};
  } catch (const std::bad_alloc&) {
    width_ = height_ = 0;
    throw EOutOfResources("Out of system resources");
  }
}

void TBitmap::PaintPending() const {
  if (!pending_) return;
  PaintRows(pixels_.get(), static_cast<std::size_t>(height_), static_cast<std::size_t>(width_), RowLength(),
            StoredPixel(pending_->Color), pending_->Padding);
  pending_.reset();
}

TBytes TBitmap::Pixels() const {
  PaintPending();
  return {pixels_.get(), pixelBytes_};
}

void TBitmap::Fill(const TRect& rect, TColor color) {
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
  const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
  if (pixelBytes_ == 0 || left >= right || top >= bottom) return;

  if (left == 0 && top == 0 && right == width_ && bottom == height_) {
    pending_ = TUniform{color, 0};
    return;
  }
  PaintPending();

  const std::size_t rowLength = RowLength();
  const TStoredPixel pixel = StoredPixel(color);
  // Rows are stored bottom row first, so the rectangle's lowest row comes first.
  std::uint8_t* const first = pixels_.get() + static_cast<std::size_t>(height_ - bottom) * rowLength + left * 3;
  if (left == 0 && right == width_) {
    PaintRows(first, static_cast<std::size_t>(bottom - top), static_cast<std::size_t>(width_), rowLength, pixel, 0);
    return;
  }
  const std::size_t spanBytes = static_cast<std::size_t>(right - left) * 3;
  RepeatPixel(first, spanBytes, pixel);
  for (int row = 1; row < bottom - top; ++row)
    std::memcpy(first + static_cast<std::size_t>(row) * rowLength, first, spanBytes);
}

// The pixel bytes as pieces for one write. A picture of one colour has only
// a few of its rows painted, given over and over (at most 64 pieces): the file
// gets the same bytes without the whole surface being painted first. The
// kernel copies such pieces fastest when they lie at the same place within a
// 64-byte line as where they land in the file: pieces of 16 rows are a whole
// number of lines long (rows are a multiple of 4 bytes), and they are painted
// at the file's offset of the pixels within a line.
std::vector<TBytes> TBitmap::PixelBlock() const {
  if (pixelBytes_ == 0) return {};
  if (!pending_) return {TBytes(pixels_.get(), pixelBytes_)};
  constexpr std::size_t kLine = 64, kMaxPieces = 64;
  const std::size_t height = static_cast<std::size_t>(height_), rowLength = RowLength();
  const std::size_t rowsPerPiece = std::min(height, ((height + kMaxPieces - 1) / kMaxPieces + 15) / 16 * 16);
  const std::size_t pieceBytes = rowsPerPiece * rowLength;
  std::uint8_t* piece = pixels_.get();
  const std::size_t shift = (kBmpPixelOffset + kLine - reinterpret_cast<std::uintptr_t>(piece) % kLine) % kLine;
  if (shift + pieceBytes <= pixelBytes_) piece += shift;
  PaintRows(piece, rowsPerPiece, static_cast<std::size_t>(width_), rowLength, StoredPixel(pending_->Color),
            pending_->Padding);
  std::vector<TBytes> pieces;
  pieces.reserve((height + rowsPerPiece - 1) / rowsPerPiece);
  for (std::size_t row = 0; row < height; row += rowsPerPiece)
    pieces.emplace_back(piece, std::min(rowsPerPiece, height - row) * rowLength);
  return pieces;
}

void TBitmap::SaveToSink(ByteSink& sink) const {
  WriteBmp(sink, BitsPerPixel(pixelFormat_), width_, height_, PixelBlock());
}

namespace {

void SaveToNewSink(const TBitmap& bitmap, FileSink& sink) {
  bitmap.SaveToSink(sink);
  sink.Close();  // where a delayed write shows that it failed; the sink closes the file on any other way out
}

}  // namespace

void TBitmap::SaveToFile(const std::string& path) const {
  FileSink sink(path);
  SaveToNewSink(*this, sink);
}

void TBitmap::SaveToFile(const platform::FolderHandle& folder, const std::string& name) const {
  FileSink sink(folder, name);
  SaveToNewSink(*this, sink);
}
