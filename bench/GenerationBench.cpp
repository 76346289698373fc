// How close a generation run comes to the physical limit of writing the same
// bytes, and whether its memory stays flat as the count grows.
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Files.h"
#include "GenerationRun.h"
#include "Random.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

class SilentHost : public RunHost {
 public:
  explicit SilentHost(int count) : text_(std::to_string(count)) {}
  std::string CountText() override { return text_; }
  void SetProgressPosition(std::int64_t) override {}
  void ProcessMessages() override {}

 private:
  std::string text_;
};

long PeakResidentKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs once into a fresh folder beside exe; returns microseconds per picture.
double TimeRun(const fs::path& workDir, int count) {
  const auto start = Clock::now();
  SilentHost host(count);
  GenerateBitmaps(host, (workDir / "Tintarama").string());
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  for (const auto& entry : fs::directory_iterator(workDir)) fs::remove_all(entry.path());
  return micros / (count + 1);
}

// The least any writer of these files must do: open, three writes, close.
double TimeLimit(const fs::path& workDir, int count, const std::vector<std::uint8_t>& file) {
  const fs::path folder = workDir / "limit";
  const auto start = Clock::now();
  fs::create_directory(folder);
  for (int i = 0; i <= count; ++i) {
    const std::string path = (folder / (std::to_string(i) + ".bmp")).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, file.data(), 14) != 14 || ::write(fd, file.data() + 14, 40) != 40 ||
        ::write(fd, file.data() + 54, file.size() - 54) != static_cast<ssize_t>(file.size() - 54)) {
      std::perror("limit writer");
      std::exit(1);
    }
    ::close(fd);
  }
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  fs::remove_all(folder);
  return micros / (count + 1);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main() {
  const fs::path workDir = fs::path(ExtractFilePath(ParamStr0())) / "bench-work";
  fs::remove_all(workDir);
  fs::create_directories(workDir);
  Randomize();
  std::cout << "work folder: " << workDir.string() << "\n";

  TimeRun(workDir, 200);
  const long peakAfter200 = PeakResidentKiB();
  TimeRun(workDir, 20000);
  const long peakAfter20000 = PeakResidentKiB();

  // The same bytes as a picture file, prepared once for the limit writer.
  std::vector<std::uint8_t> file;
  {
    class Collect : public ByteSink {
     public:
      explicit Collect(std::vector<std::uint8_t>& out) : out_(out) {}
      std::size_t Write(const std::uint8_t* data, std::size_t size) override {
        out_.insert(out_.end(), data, data + size);
        return size;
      }
      std::vector<std::uint8_t>& out_;
    } collect(file);
    TBitmap bmp;
    bmp.SetPixelFormat(TPixelFormat::pf24bit);
    bmp.SetWidth(300);
    bmp.SetHeight(300);
    bmp.Canvas().Brush.Color = 0x123456;
    bmp.Canvas().FillRect(TRect{0, 0, 300, 300});
    bmp.SaveToSink(collect);
  }

  constexpr int kCount = 2000;
  constexpr int kRounds = 11;
  std::vector<double> runTimes, limitTimes;
  TimeLimit(workDir, kCount, file);  // warm-up
  for (int round = 0; round < kRounds; ++round) {
    // Alternate which side goes first, so that neither always inherits the
    // other's freed memory or a drift in the machine's load.
    if (round % 2 == 0) {
      runTimes.push_back(TimeRun(workDir, kCount));
      limitTimes.push_back(TimeLimit(workDir, kCount, file));
    } else {
      limitTimes.push_back(TimeLimit(workDir, kCount, file));
      runTimes.push_back(TimeRun(workDir, kCount));
    }
  }
  fs::remove_all(workDir);

  const double run = Median(runTimes), limit = Median(limitTimes);
  std::printf("pictures per run: %d, rounds: %d\n", kCount + 1, kRounds);
  std::printf("run:   %.1f us per picture (median)\n", run);
  std::printf("limit: %.1f us per picture (median)\n", limit);
  std::printf("peak resident memory after 200 pictures: %ld KiB, after 20,000: %ld KiB\n", peakAfter200,
              peakAfter20000);
  std::printf("ratio run/limit: %.2f\n", run / limit);
  return 0;
}
