#include "Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TINTARAMA_AVX2_FILL 1
#endif

#include "Errors.h"
#include "OperatingSystem.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;  // no colour table above 8 bits per pixel

void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int byte = 0; byte < 4; ++byte) at[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
}

// Writes a whole block: a short write is followed by writes of the rest, and
// a follow-up that takes nothing is an error (so a first write that takes
// nothing gets exactly one more try).
void WriteBlock(ByteSink& sink, std::span<const TBytes> pieces) {
  std::size_t size = 0;
  for (const TBytes& piece : pieces) size += piece.size();
  if (size == 0) return;
  std::size_t done = sink.WritePieces(pieces);
  std::vector<TBytes> rest;
  while (done < size) {
    // The pieces from `done` on.
    rest.clear();
    std::size_t skip = done;
    for (const TBytes& piece : pieces) {
      if (skip >= piece.size()) {
        skip -= piece.size();
        continue;
      }
      rest.push_back(piece.subspan(skip));
      skip = 0;
    }
    const std::size_t written = sink.WritePieces(rest);
    if (written == 0) throw EWriteError("Stream write error");
    done += written;
  }
}

void WriteBlock(ByteSink& sink, TBytes block) { WriteBlock(sink, std::span<const TBytes>(&block, 1)); }

// Repeats the first `filled` bytes at `at` up to `bytes`, copying what is done
// onto what follows and doubling each time: twice as fast as copying piece by
// piece.
void RepeatForward(std::uint8_t* at, std::size_t filled, std::size_t bytes) {
  for (std::size_t done = filled; done < bytes;) {
    const std::size_t chunk = std::min(done, bytes - done);
    std::memcpy(at + done, at, chunk);
    done += chunk;
  }
}

#ifdef TINTARAMA_AVX2_FILL
// Three 32-byte blocks hold a whole number of pixels; storing them over and
// over writes the memory once, where copying reads it too (1.7 us instead of
// 2.8 us for a picture here).
__attribute__((target("avx2"))) void RepeatPixelAvx2(std::uint8_t* at, std::size_t bytes, const std::uint8_t* pixel) {
  alignas(32) std::uint8_t pattern[96];
  for (std::size_t i = 0; i < sizeof pattern; i += 3) std::memcpy(pattern + i, pixel, 3);
  const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(pattern));
  const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(pattern + 32));
  const __m256i c = _mm256_load_si256(reinterpret_cast<const __m256i*>(pattern + 64));
  std::size_t done = 0;
  for (; done + sizeof pattern <= bytes; done += sizeof pattern) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + done), a);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + done + 32), b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + done + 64), c);
  }
  std::memcpy(at + done, pattern, bytes - done);
}
#endif

// Paints bytes (a multiple of 3) with the pixel, one after another.
void RepeatPixel(std::uint8_t* at, std::size_t bytes, const std::uint8_t* pixel) {
#ifdef TINTARAMA_AVX2_FILL
  if (__builtin_cpu_supports("avx2")) {
    RepeatPixelAvx2(at, bytes, pixel);
    return;
  }
#endif
  std::memcpy(at, pixel, 3);
  RepeatForward(at, 3, bytes);
}

// The system's text without trailing blanks, control characters or full stops.
std::string TrimmedErrorText(int errorCode) {
  std::string text = platform::ErrorText(errorCode);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
  return text;
}

}  // namespace

std::size_t ByteSink::WritePieces(std::span<const TBytes> pieces) {
  if (pieces.size() == 1) return Write(pieces.front().data(), pieces.front().size());
  std::size_t size = 0;
  for (const TBytes& piece : pieces) size += piece.size();
  std::vector<std::uint8_t> joined;
  joined.reserve(size);
  for (const TBytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
  return Write(joined.data(), joined.size());
}

std::size_t TFileSink::Write(const std::uint8_t* data, std::size_t size) {
  const TBytes block(data, size);
  return WritePieces(std::span<const TBytes>(&block, 1));
}

std::size_t TFileSink::WritePieces(std::span<const TBytes> pieces) {
  if (pieces.size() > 1 && !platform::kWritesPieces) return ByteSink::WritePieces(pieces);  // joined
  return platform::WriteToFile(file_, pieces);
}

void TFileSink::Close() {
  if (!platform::CloseFile(file_)) throw EWriteError("Stream write error");
}

void TCanvas::FillRect(const TRect& rect) { owner_.Fill(rect, Brush.Color); }

TBitmap::TBitmap() : canvas_(*this) {}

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

std::size_t TBitmap::RowLength() const {
  // Rows of 24-bit pixels are padded to a multiple of 4 bytes.
  return ((static_cast<std::size_t>(std::max(width_, 0)) * 24 + 31) / 32) * 4;
}

void TBitmap::Resize() {
  pixels_.reset();
  pixelBytes_ = 0;
  pending_.reset();
  if (width_ <= 0 || height_ <= 0) return;
  try {
    const std::size_t rowLength = RowLength();
    if (static_cast<std::size_t>(height_) > static_cast<std::size_t>(PTRDIFF_MAX) / rowLength) throw std::bad_alloc();
    const std::size_t bytes = rowLength * static_cast<std::size_t>(height_);
    pixels_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    pixelBytes_ = bytes;
    pending_ = TUniform{0xFFFFFF, 0xFF};
  } catch (const std::bad_alloc&) {
    width_ = height_ = 0;
    throw EOutOfResources("Out of system resources");
  }
}

// Paints whole rows from `at` on: the colour across, then the padding.
void TBitmap::PaintRows(std::uint8_t* at, std::size_t rows, TColor color, std::uint8_t padding) const {
  const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                                 static_cast<std::uint8_t>(color)};
  const std::size_t rowLength = RowLength(), spanBytes = static_cast<std::size_t>(width_) * 3;
  if (spanBytes == rowLength) {
    // Rows without padding lie back to back: one run of pixels.
    RepeatPixel(at, rows * rowLength, pixel);
    return;
  }
  RepeatPixel(at, spanBytes, pixel);
  std::memset(at + spanBytes, padding, rowLength - spanBytes);
  RepeatForward(at, rowLength, rows * rowLength);
}

void TBitmap::PaintPending() const {
  if (!pending_) return;
  PaintRows(pixels_.get(), static_cast<std::size_t>(height_), pending_->Color, pending_->Padding);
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
  // Rows are stored bottom row first, so the rectangle's lowest row comes first.
  std::uint8_t* const first = pixels_.get() + static_cast<std::size_t>(height_ - bottom) * rowLength + left * 3;
  if (left == 0 && right == width_) {
    PaintRows(first, static_cast<std::size_t>(bottom - top), color, 0);
    return;
  }
  const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                                 static_cast<std::uint8_t>(color)};
  const std::size_t spanBytes = static_cast<std::size_t>(right - left) * 3;
  RepeatPixel(first, spanBytes, pixel);
  for (int row = 1; row < bottom - top; ++row) std::memcpy(first + static_cast<std::size_t>(row) * rowLength, first, spanBytes);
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
  const std::size_t shift = (kPixelOffset + kLine - reinterpret_cast<std::uintptr_t>(piece) % kLine) % kLine;
  if (shift + pieceBytes <= pixelBytes_) piece += shift;
  PaintRows(piece, rowsPerPiece, pending_->Color, pending_->Padding);
  std::vector<TBytes> pieces;
  pieces.reserve((height + rowsPerPiece - 1) / rowsPerPiece);
  for (std::size_t row = 0; row < height; row += rowsPerPiece)
    pieces.emplace_back(piece, std::min(rowsPerPiece, height - row) * rowLength);
  return pieces;
}

void TBitmap::SaveToSink(ByteSink& sink) const {
  const std::uint32_t imageSize = static_cast<std::uint32_t>(RowLength() * static_cast<std::size_t>(std::max(height_, 0)));

  std::array<std::uint8_t, kFileHeaderSize> fileHeader{};
  fileHeader[0] = 'B';
  fileHeader[1] = 'M';
  PutU32(&fileHeader[2], static_cast<std::uint32_t>(kPixelOffset) + imageSize);
  PutU32(&fileHeader[10], kPixelOffset);

  std::array<std::uint8_t, kInfoHeaderSize> infoHeader{};
  PutU32(&infoHeader[0], kInfoHeaderSize);
  PutU32(&infoHeader[4], static_cast<std::uint32_t>(width_));
  PutU32(&infoHeader[8], static_cast<std::uint32_t>(height_));  // positive: bottom row first
  PutU16(&infoHeader[12], 1);
  PutU16(&infoHeader[14], 24);
  PutU32(&infoHeader[20], imageSize);  // compression 0: uncompressed

  WriteBlock(sink, fileHeader);
  WriteBlock(sink, infoHeader);
  WriteBlock(sink, PixelBlock());
}

void TBitmap::SaveToFile(const std::string& path) const {
  platform::FileHandle file;
  if (const int error = platform::CreateFileExclusive(path, file); error != 0) {
    throw EFCreateError("Cannot create file \"" + platform::AbsolutePath(path) + "\". " + TrimmedErrorText(error));
  }
  TFileSink sink(file);  // closes the file however the writing ends
  SaveToSink(sink);
  sink.Close();  // where a delayed write shows that it failed
}
