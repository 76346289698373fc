#include "ByteSink.h"

#include <vector>

#include "Errors.h"

namespace {

std::size_t TotalSize(std::span<const TBytes> pieces) {
  std::size_t size = 0;
  for (const TBytes& piece : pieces) size += piece.size();
  return size;
}

}  // namespace

std::size_t ByteSink::WritePieces(std::span<const TBytes> pieces) {
  if (pieces.size() == 1) return Write(pieces.front().data(), pieces.front().size());
  std::vector<std::uint8_t> joined;
  joined.reserve(TotalSize(pieces));
  for (const TBytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
  return Write(joined.data(), joined.size());
}

void WriteWhole(ByteSink& sink, std::span<const TBytes> pieces) {
  const std::size_t size = TotalSize(pieces);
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

void WriteWhole(ByteSink& sink, TBytes block) { WriteWhole(sink, std::span<const TBytes>(&block, 1)); }
