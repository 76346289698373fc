/*
 * Measures how fast picture files can be written when their bytes are ready beforehand, and
 * supplies the timing and memory readings the benchmarks share. PictureFileBytes captures one
 * picture in memory, TLimitWriter keeps an aligned copy of it, and TimeLimit writes that copy
 * again and again under numbered names. TimeAlternately collects samples of two contestants in
 * turn, and Median reduces such samples to one figure.
 */
#include "PhysicalLimit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "Picture.h"

namespace fs = std::filesystem;

std::vector<std::uint8_t> PictureFileBytes() {
  // A sink that keeps everything in memory. It returns the full size to tell the writer that all
  // bytes were taken.
  class Collect : public ByteSink {
   public:
    explicit Collect(std::vector<std::uint8_t>& out) : out_(out) {}
    std::size_t Write(const std::uint8_t* data, std::size_t size) override {
      out_.insert(out_.end(), data, data + size);
      return size;
    }

   private:
    std::vector<std::uint8_t>& out_;
  };
  std::vector<std::uint8_t> file;
  Collect collect(file);
  WriteOneColourPicture(collect, 0x123456);
  return file;
}

// aligned_alloc wants a size that is a multiple of the alignment, so the length is rounded up:
// 270,054 bytes become 270,080. size_ keeps the true length, and the padding is not written.
TLimitWriter::TLimitWriter(const std::vector<std::uint8_t>& file)
    // The bytes begin on a 64-byte line, as the file does: each lies at the
    // same place within a line as where it lands, which the kernel copies
    // fastest.
    : bytes_(static_cast<std::uint8_t*>(std::aligned_alloc(64, (file.size() + 63) / 64 * 64)), &std::free),
      size_(file.size()) {
  std::memcpy(bytes_.get(), file.data(), file.size());
}

void TLimitWriter::Write(const std::string& path) const {
  const std::uint8_t* const bytes = bytes_.get();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // The pieces are the 14-byte BMP file header, the 40-byte info header and the pixels. The file
  // must hold at least 54 bytes, or size_ - 54 wraps around. A short write counts as a failure and
  // ends the program.
  if (fd < 0 || ::write(fd, bytes, 14) != 14 || ::write(fd, bytes + 14, 40) != 40 ||
      ::write(fd, bytes + 54, size_ - 54) != static_cast<ssize_t>(size_ - 54)) {
    std::perror("limit writer");
    std::exit(1);
  }
  ::close(fd);
}

double TimeLimit(const fs::path& workDir, int count, const std::vector<std::uint8_t>& file, double* cpuMicros) {
  // Copying the bytes happens before both clocks start, so it is not charged to the files.
  const TLimitWriter writer(file);
  const fs::path folder = workDir / "limit";
  const double cpuStart = ProcessCpuMicros();
  const auto start = std::chrono::steady_clock::now();
  fs::create_directory(folder);
  for (int i = 0; i <= count; ++i) writer.Write((folder / (std::to_string(i) + ".bmp")).string());
  const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  if (cpuMicros) *cpuMicros = (ProcessCpuMicros() - cpuStart) / (count + 1);
  // Both clocks have been read by now: making the folder is part of the measured time, removing it
  // is not.
  fs::remove_all(folder);
  return micros / (count + 1);
}

void EmptyFolder(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

// Three rounds run a b, b a, a b. Results are appended, so vectors that start empty hold the same
// round at the same index.
void TimeAlternately(int rounds, const std::function<double()>& a, const std::function<double()>& b,
                     std::vector<double>& aTimes, std::vector<double>& bTimes) {
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      aTimes.push_back(a());
      bTimes.push_back(b());
    } else {
      bTimes.push_back(b());
      aTimes.push_back(a());
    }
  }
}

// Takes a copy because sorting reorders it. There must be at least one value. 9, 1, 5 gives 5; 4,
// 1, 3, 2 gives the mean of 2 and 3, which is 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double ProcessCpuMicros() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

long PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // Linux reports this figure in KiB already.
  return usage.ru_maxrss;
}

// The name must open the line and be followed by a colon, so a longer field name does not match.
// strtol skips the blanks and stops before the unit. A process that is gone has no file to read
// and also gives -1.
long ProcessStatusKiB(long pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return -1;
}
