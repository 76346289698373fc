// Memory kept from one block to the next of the same use in a thread: a run
// makes picture after picture, and a fresh block of a picture's size every
// time has its pages handed out and taken back by the system every time
// (under wine: a change of the mappings and page faults per picture).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class TReusedBlock {
 public:
  // A block of at least bytes, its contents undefined: the kept one when it
  // is large enough. Taken, it is no longer kept, so that a nested use of the
  // same kind gets one of its own.
  std::unique_ptr<std::uint8_t[]> Take(std::size_t bytes) {
    if (block_ && bytes_ >= bytes) return std::move(block_);
    return std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
  }

  // Keeps a block of bytes for the next Take, unless it is larger than a few
  // pictures.
  void Keep(std::unique_ptr<std::uint8_t[]> block, std::size_t bytes) {
    if (!block || bytes > kMostKeptBytes) return;
    block_ = std::move(block);
    bytes_ = bytes;
  }

 private:
  static constexpr std::size_t kMostKeptBytes = std::size_t(4) << 20;
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t bytes_ = 0;
};
