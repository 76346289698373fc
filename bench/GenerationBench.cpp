// How close a generation run comes to the physical limit of writing the same
// bytes, and whether its memory stays flat as the count grows.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"
#include "GenerationRun.h"
#include "PhysicalLimit.h"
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

// Runs once into a fresh folder beside exe; returns microseconds per picture,
// and the CPU time per picture in cpuMicros when given. The pictures stay.
double TimeRun(const fs::path& workDir, int count, double* cpuMicros = nullptr) {
  const double cpuStart = ProcessCpuMicros();
  const auto start = Clock::now();
  SilentHost host(count);
  GenerateBitmaps(host, (workDir / "Tintarama").string());
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  if (cpuMicros) *cpuMicros = (ProcessCpuMicros() - cpuStart) / (count + 1);
  return micros / (count + 1);
}

}  // namespace

int main() {
  const fs::path workDir = fs::path(ExtractFilePath(ParamStr0())) / "bench-work";
  fs::remove_all(workDir);
  fs::create_directories(workDir);
  Randomize();
  std::printf("work folder: %s\n", workDir.c_str());

  // Emptying a folder of 20,000 files takes memory of its own: only afterwards.
  TimeRun(workDir, 200);
  const long peakAfter200 = PeakResidentKiB();
  TimeRun(workDir, 20000);
  const long peakAfter20000 = PeakResidentKiB();
  EmptyFolder(workDir);

  const std::vector<std::uint8_t> file = PictureFileBytes();  // prepared once

  constexpr int kCount = 2000;
  constexpr int kRounds = 11;
  std::vector<double> runTimes, limitTimes, runCpu(kRounds), limitCpu(kRounds);
  TimeLimit(workDir, kCount, file);  // warm-up
  int runRound = 0, limitRound = 0;
  TimeAlternately(
      kRounds,
      [&] {
        const double micros = TimeRun(workDir, kCount, &runCpu[runRound++]);
        EmptyFolder(workDir);
        return micros;
      },
      [&] { return TimeLimit(workDir, kCount, file, &limitCpu[limitRound++]); }, runTimes, limitTimes);
  fs::remove_all(workDir);

  const double run = Median(runTimes), limit = Median(limitTimes);
  std::printf("pictures per run: %d, rounds: %d\n", kCount + 1, kRounds);
  std::printf("run:   %.1f us per picture (median)\n", run);
  std::printf("limit: %.1f us per picture (median)\n", limit);
  std::printf("cpu time: run %.1f us, limit %.1f us per picture (medians), ratio %.2f\n", Median(runCpu),
              Median(limitCpu), Median(runCpu) / Median(limitCpu));
  std::printf("peak resident memory after 200 pictures: %ld KiB, after 20,000: %ld KiB\n", peakAfter200,
              peakAfter20000);
  std::printf("ratio run/limit: %.2f\n", run / limit);
  return 0;
}
