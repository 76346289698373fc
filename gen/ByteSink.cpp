#include "ByteSink.h"

#include <utility>
#include <vector>

#include "Errors.h"

namespace {

std::size_t TotalSize(std::span<const TBytes> pieces) {
  std::size_t size = 0;
  for (const TBytes& piece : pieces) size += piece.size();
  return size;
}

// The most a joined block keeps for the next write: a few pictures' worth.
constexpr std::size_t kKeptJoinBytes = std::size_t(4) << 20;

}  // namespace

std::size_t ByteSink::WritePieces(std::span<const TBytes> pieces) {
  if (pieces.size() == 1) return Write(pieces.front().data(), pieces.front().size());
  // The block is joined in memory kept for the next one: a fresh block of a
  // picture's size every time has its pages handed out and taken back by the
  // system each time (under wine: page faults and mappings changed per picture).
  thread_local std::vector<std::uint8_t> spare;
  std::vector<std::uint8_t> joined = std::move(spare);  // a nested write finds none to share
  joined.clear();
  joined.reserve(TotalSize(pieces));
  for (const TBytes& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
  const std::size_t written = Write(joined.data(), joined.size());
  if (joined.capacity() <= kKeptJoinBytes) spare = std::move(joined);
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
