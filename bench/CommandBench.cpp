// The command run from a script, timed as a script runs it, from its start
// to its exit: 2,001 pictures against the physical limit of writing the same
// bytes (open, three writes, close per file), its peak memory for 201 and for
// 20,001 pictures, and one picture (--count 0) against the fastest of the
// peers making one picture, each a whole command too.
// Usage: tintarama_command_bench COMMAND
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"
#include "Peers.h"
#include "PhysicalLimit.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCount = 2000;
constexpr int kRounds = 11;
constexpr int kOneRounds = 21;
constexpr std::uintmax_t kPictureBytes = 270054;

// Runs argv quietly and returns its microseconds from start to exit; the
// picture last.bmp in folder must be whole afterwards.
double TimeCommand(const std::vector<std::string>& argv, const fs::path& folder, int last, long* peakKiB = nullptr) {
  const auto start = Clock::now();
  const int status = RunQuietly(argv, peakKiB);
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  // --count 0 writes 0.bmp and then ends as the window's run does, with its error.
  const int expected = argv.size() > 2 && argv[1] == "--count" && argv[2] == "0" ? 1 : 0;
  bool whole = false;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename() == std::to_string(last) + ".bmp" && entry.file_size() == kPictureBytes) whole = true;
  if (status != expected || !whole) {
    std::fprintf(stderr, "%s ended with %d, not %d, or did not write %d.bmp whole\n", argv[0].c_str(), status, expected,
                 last);
    std::exit(1);
  }
  return micros;
}

// The command's run of count + 1 pictures into a fresh folder, removed again.
double TimeCli(const std::string& command, const fs::path& workDir, int count, long* peakKiB = nullptr) {
  const fs::path folder = workDir / "cli";
  fs::create_directory(folder);
  const double micros =
      TimeCommand({command, "--count", std::to_string(count), "--into", folder.string()}, folder, count, peakKiB);
  fs::remove_all(folder);
  return micros;
}

double TimePeer(const TPeer& peer, const fs::path& workDir) {
  const fs::path folder = workDir / "peer";
  fs::create_directory(folder);
  const std::vector<std::string> argv = peer.Command(folder);  // prepared before the clock starts
  const double micros = TimeCommand(argv, folder, 0);
  fs::remove_all(folder);
  return micros;
}

// The ratio taken within each round, where both turns ran close together.
double MedianRatio(const std::vector<double>& over, const std::vector<double>& under) {
  std::vector<double> ratios;
  for (std::size_t round = 0; round < over.size(); ++round) ratios.push_back(over[round] / under[round]);
  return Median(ratios);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tintarama_command_bench COMMAND\n");
    return 2;
  }
  const std::string command = fs::absolute(argv[1]).string();
  const fs::path workDir = fs::path(ExtractFilePath(ParamStr0())) / "command-bench-work";
  fs::remove_all(workDir);
  fs::create_directories(workDir);
  const std::vector<std::uint8_t> file = PictureFileBytes();

  long peak200 = 0, peak20000 = 0;
  TimeCli(command, workDir, 200, &peak200);
  TimeCli(command, workDir, 20000, &peak20000);
  std::printf("command's peak memory: %ld KiB for 201 pictures, %ld KiB for 20001\n", peak200, peak20000);

  std::vector<double> cliTimes, limitTimes;
  TimeLimit(workDir, kCount, file);  // warm-up
  TimeAlternately(
      kRounds, [&] { return TimeCli(command, workDir, kCount) / (kCount + 1); },
      [&] { return TimeLimit(workDir, kCount, file); }, cliTimes, limitTimes);
  std::printf("the command, %d pictures from start to exit: %.1f us per picture, limit %.1f us (medians of %d)\n",
              kCount + 1, Median(cliTimes), Median(limitTimes), kRounds);
  std::printf("ratio cli/limit: %.3f\n", MedianRatio(cliTimes, limitTimes));

  // One picture, each a whole command.
  const std::vector<TColour> colours = PictureColours(0);
  double fastest = 0;
  std::string fastestName;
  std::vector<double> oneTimes;
  for (const TPeer& peer : Peers(colours, workDir)) {
    if (!peer.Missing.empty()) {
      std::printf("  %s: skipped, %s\n", peer.Name.c_str(), peer.Missing.c_str());
      continue;
    }
    TimePeer(peer, workDir);  // warm-up
    std::vector<double> peerTimes, cliOne;
    TimeAlternately(
        kOneRounds, [&] { return TimePeer(peer, workDir); }, [&] { return TimeCli(command, workDir, 0); }, peerTimes,
        cliOne);
    oneTimes.insert(oneTimes.end(), cliOne.begin(), cliOne.end());
    const double median = Median(peerTimes);
    std::printf("  %s, one picture: %.2f ms\n", peer.Name.c_str(), median / 1000);
    if (fastestName.empty() || median < fastest) {
      fastest = median;
      fastestName = peer.Name;
    }
  }
  fs::remove_all(workDir);
  if (fastestName.empty()) {
    std::printf("ratio cli-one/fastest-peer: skipped, no peer installed\n");
    return 0;
  }
  const double one = Median(oneTimes);
  std::printf("the command, one picture (--count 0) from start to exit: %.2f ms; fastest peer %s: %.2f ms\n",
              one / 1000, fastestName.c_str(), fastest / 1000);
  std::printf("ratio cli-one/fastest-peer: %.2f\n", one / fastest);
  return 0;
}
