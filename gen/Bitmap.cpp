#include "Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "Errors.h"
#include "OperatingSystem.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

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
void WriteBlock(ByteSink& sink, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  std::size_t done = sink.Write(data, size);
  while (done < size) {
    const std::size_t written = sink.Write(data + done, size - done);
    if (written == 0) throw EWriteError("Stream write error");
    done += written;
  }
}

class FileSink final : public ByteSink {
 public:
  explicit FileSink(platform::FileHandle file) : file_(file) {}
  ~FileSink() override { platform::CloseFile(file_); }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    return platform::WriteToFile(file_, data, size);
  }

 private:
  platform::FileHandle file_;
};

// The system's text without trailing blanks, control characters or full stops.
std::string TrimmedErrorText(int errorCode) {
  std::string text = platform::ErrorText(errorCode);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
  return text;
}

}  // namespace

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
  whitePending_ = false;
  if (width_ <= 0 || height_ <= 0) return;
  try {
    const std::size_t rowLength = RowLength();
    if (static_cast<std::size_t>(height_) > static_cast<std::size_t>(PTRDIFF_MAX) / rowLength) throw std::bad_alloc();
    const std::size_t bytes = rowLength * static_cast<std::size_t>(height_);
    pixels_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    pixelBytes_ = bytes;
    whitePending_ = true;
  } catch (const std::bad_alloc&) {
    width_ = height_ = 0;
    throw EOutOfResources("Out of system resources");
  }
}

void TBitmap::PaintPendingWhite() const {
  if (!whitePending_) return;
  std::memset(pixels_.get(), 0xFF, pixelBytes_);
  whitePending_ = false;
}

std::span<const std::uint8_t> TBitmap::Pixels() const {
  PaintPendingWhite();
  return {pixels_.get(), pixelBytes_};
}

void TBitmap::Fill(const TRect& rect, TColor color) {
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
  const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
  if (pixelBytes_ == 0 || left >= right || top >= bottom) return;

  const std::size_t rowLength = RowLength();
  const bool wholePicture = left == 0 && top == 0 && right == width_ && bottom == height_;
  if (wholePicture) {
    whitePending_ = false;
  } else {
    PaintPendingWhite();
  }

  const std::uint8_t pixel[3] = {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                                 static_cast<std::uint8_t>(color)};
  const std::size_t spanBytes = static_cast<std::size_t>(right - left) * 3;
  // Rows are stored bottom row first, so the rectangle's lowest row comes first.
  std::uint8_t* const first = pixels_.get() + static_cast<std::size_t>(height_ - bottom) * rowLength + left * 3;
  for (std::size_t at = 0; at < spanBytes; at += 3) std::memcpy(first + at, pixel, 3);

  if (left == 0 && right == width_) {
    // Whole rows lie back to back: copy what is done onto what follows, doubling
    // each time, which is twice as fast as copying row by row.
    std::memset(first + spanBytes, 0, rowLength - spanBytes);  // row padding
    const std::size_t total = static_cast<std::size_t>(bottom - top) * rowLength;
    for (std::size_t done = rowLength; done < total;) {
      const std::size_t chunk = std::min(done, total - done);
      std::memcpy(first + done, first, chunk);
      done += chunk;
    }
    return;
  }
  for (int row = 1; row < bottom - top; ++row) std::memcpy(first + static_cast<std::size_t>(row) * rowLength, first, spanBytes);
}

void TBitmap::SaveToSink(ByteSink& sink) const {
  const std::uint32_t imageSize = static_cast<std::uint32_t>(RowLength() * static_cast<std::size_t>(std::max(height_, 0)));
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;  // no colour table above 8 bits per pixel

  std::array<std::uint8_t, kFileHeaderSize> fileHeader{};
  fileHeader[0] = 'B';
  fileHeader[1] = 'M';
  PutU32(&fileHeader[2], pixelOffset + imageSize);
  PutU32(&fileHeader[10], pixelOffset);

  std::array<std::uint8_t, kInfoHeaderSize> infoHeader{};
  PutU32(&infoHeader[0], kInfoHeaderSize);
  PutU32(&infoHeader[4], static_cast<std::uint32_t>(width_));
  PutU32(&infoHeader[8], static_cast<std::uint32_t>(height_));  // positive: bottom row first
  PutU16(&infoHeader[12], 1);
  PutU16(&infoHeader[14], 24);
  PutU32(&infoHeader[20], imageSize);  // compression 0: uncompressed

  WriteBlock(sink, fileHeader.data(), fileHeader.size());
  WriteBlock(sink, infoHeader.data(), infoHeader.size());
  const auto pixels = Pixels();
  WriteBlock(sink, pixels.data(), pixels.size());
}

void TBitmap::SaveToFile(const std::string& path) const {
  platform::FileHandle file;
  if (const int error = platform::CreateFileExclusive(path, file); error != 0) {
    throw EFCreateError("Cannot create file \"" + platform::AbsolutePath(path) + "\". " + TrimmedErrorText(error));
  }
  FileSink sink(file);  // closes the file however the writing ends
  SaveToSink(sink);
}
