// One generation run: a new numbered folder beside the executable, filled
// with count + 1 single-colour pictures while the window shows progress.
#pragma once

#include <cstdint>
#include <string>

// What a run needs from its window.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // The count field's current text (UTF-8), exactly as the user left it.
  virtual std::string CountText() = 0;
  // Any integer; the window shows it clamped to 0..100.
  virtual void SetProgressPosition(std::int64_t position) = 0;
  // Lets every pending window event run; a nested run may happen inside.
  virtual void ProcessMessages() = 0;
  // The run's folder (ending in a separator) has just been made.
  virtual void FolderMade(const std::string& /*folder*/) {}
};

// Runs the whole generation for the executable at executablePath. Errors
// leave as exceptions derived from Exception; nothing is caught here.
void GenerateBitmaps(RunHost& host, const std::string& executablePath);
// The same run making its folder in parentFolder, which is empty or ends in
// a separator.
void GenerateBitmapsIn(RunHost& host, const std::string& parentFolder);

// The progress shown after picture i with divisor d: Round(i / d * 100) in
// 64-bit-significand precision, ties to even. Raises EInvalidOp (0 / 0) or
// EZeroDivide (i / 0).
std::int64_t ProgressPosition(std::int64_t i, std::int32_t d);
