/*
 * Joins scattered pieces for sinks that take one block at a time, and repeats short writes until
 * everything is out. WriteWhole calls the virtual WritePieces, whose version here ends in the
 * sink's own Write. The joining buffer is per thread and passes between calls through Take and
 * Keep.
 */
#include "ByteSink.h"

#include <cstring>
#include <utility>
#include <vector>

#include "Errors.h"
#include "ReusedBlock.h"

namespace {

std::size_t TotalSize(std::span<const TBytes> pieces) {
  std::size_t size = 0;
  for (const TBytes& piece : pieces) size += piece.size();
  return size;
}

// The block the last pieces were joined in, kept for the next ones.
thread_local TReusedBlock spareJoin;

}  // namespace

std::size_t ByteSink::WritePieces(std::span<const TBytes> pieces) {
  if (pieces.size() == 1) return Write(pieces.front().data(), pieces.front().size());
  const std::size_t size = TotalSize(pieces);
  std::unique_ptr<std::uint8_t[]> joined = spareJoin.Take(size);
  std::size_t at = 0;
  for (const TBytes& piece : pieces) {
    // An empty piece may hold a null pointer, which memcpy must not get even for 0 bytes.
    if (piece.empty()) continue;
    std::memcpy(joined.get() + at, piece.data(), piece.size());
    at += piece.size();
  }
  const std::size_t written = Write(joined.get(), size);
  spareJoin.Keep(std::move(joined), size);
  return written;
}

void WriteWhole(ByteSink& sink, std::span<const TBytes> pieces) {
  const std::size_t size = TotalSize(pieces);
  if (size == 0) return;
  std::size_t done = sink.WritePieces(pieces);
  std::vector<TBytes> rest;
  while (done < size) {
    // The pieces from `done` on.
    rest.clear();
    // For pieces of 14 and 40 bytes with 20 done, the first is dropped, skip falls to 6, and the
    // second resumes at its byte 6.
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
