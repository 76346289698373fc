// Where the bytes of a file go, and writing a block to it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

using TBytes = std::span<const std::uint8_t>;

// A write returns how many bytes it took (possibly fewer than asked; 0 means
// nothing could be written).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual std::size_t Write(const std::uint8_t* data, std::size_t size) = 0;
  // One write of the pieces back to back; this one joins them first, a file
  // takes them from where they lie.
  virtual std::size_t WritePieces(std::span<const TBytes> pieces);
};

// Writes a block, given as pieces that follow one another, whole: a short
// write is followed by writes of the rest, and a follow-up that takes nothing
// raises EWriteError (so a first write that takes nothing gets exactly one
// more try).
void WriteWhole(ByteSink& sink, std::span<const TBytes> pieces);
void WriteWhole(ByteSink& sink, TBytes block);
