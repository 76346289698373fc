// The physical limit a picture writer is measured against, and small
// measuring helpers shared by the benchmarks.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The bytes of one picture file, made once.
std::vector<std::uint8_t> PictureFileBytes();

// Writes picture files the least costly way: open, three writes, close.
class TLimitWriter {
 public:
  explicit TLimitWriter(const std::vector<std::uint8_t>& file);
  void Write(const std::string& path) const;

 private:
  std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes_;
  std::size_t size_;
};

// Writes count + 1 copies of file into a fresh folder below workDir the least
// costly way (open, three writes, close), removes the folder again and
// returns microseconds per file; the CPU time per file goes to cpuMicros
// when given.
double TimeLimit(const std::filesystem::path& workDir, int count, const std::vector<std::uint8_t>& file,
                 double* cpuMicros = nullptr);

// Removes everything below dir.
void EmptyFolder(const std::filesystem::path& dir);

// Times a and b rounds times each, alternating which goes first, so that
// neither always inherits the other's freed memory or a drift in the load.
void TimeAlternately(int rounds, const std::function<double()>& a, const std::function<double()>& b,
                     std::vector<double>& aTimes, std::vector<double>& bTimes);

double Median(std::vector<double> values);
// CPU time the process has used so far, user and system, all threads, in
// microseconds: less disturbed than the clock on a busy machine.
double ProcessCpuMicros();
long PeakResidentKiB();
// A figure in KiB of another process's /proc/PID/status ("VmRSS", "VmHWM");
// -1 when it has none.
long ProcessStatusKiB(long pid, const std::string& field);
