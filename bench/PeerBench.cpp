// What a user would otherwise reach for to make the same pictures: each tool,
// when installed, writes the same 2,001 single-colour 24-bit BMP files into a
// fresh folder on the same file system, in one process, taking turns with the
// physical limit. Nothing is installed here; a missing tool is skipped.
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

namespace {

// The highest picture index, not the number of pictures: the loops run from 0 to kCount inclusive,
// so 2,001 files are written and averages divide by kCount + 1.
constexpr int kCount = 2000;
constexpr int kRounds = 5;
// A 54-byte header and 300 x 300 pixels of 3 bytes: 54 + 270,000. A row of 900 bytes is already a
// multiple of 4, so BMP adds no padding. TimePeer compares against this, so it must change with
// the picture size in the commands below.
constexpr std::uintmax_t kPictureBytes = 270054;

// Microseconds per picture for one run of the peer; the folder is checked and removed.
double TimePeer(const TPeer& peer, const fs::path& workDir) {
  const fs::path folder = workDir / "peer";
  fs::remove_all(folder);
  fs::create_directory(folder);
  const std::vector<std::string> argv = peer.Command(folder);  // prepared before the clock starts
  const auto start = std::chrono::steady_clock::now();
  const bool ok = RunQuietly(argv) == 0;
  const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::error_code error;
  if (!ok || fs::file_size(PicturePath(folder, kCount), error) != kPictureBytes) {
    std::fprintf(stderr, "%s did not write the %d pictures of %ju bytes\n", peer.Name.c_str(), kCount + 1,
                 kPictureBytes);
    std::exit(1);
  }
  fs::remove_all(folder);
  return micros / (kCount + 1);
}

}  // namespace

int main() {
  const fs::path workDir = fs::path(ExtractFilePath(ParamStr0())) / "peer-bench-work";
  fs::remove_all(workDir);
  fs::create_directories(workDir);

  const std::vector<TColour> colours = PictureColours(kCount);
  const std::vector<std::uint8_t> file = PictureFileBytes();
  const std::vector<TPeer> peers = Peers(colours, workDir);

  std::printf("peers writing the same %d pictures, median of %d rounds alternating with the limit:\n", kCount + 1,
              kRounds);
  for (const TPeer& peer : peers) {
    if (!peer.Missing.empty()) {
      std::printf("  %s: skipped, %s\n", peer.Name.c_str(), peer.Missing.c_str());
      continue;
    }
    TimePeer(peer, workDir);  // warm-up
    std::vector<double> peerTimes, limitTimes;
    TimeAlternately(
        kRounds, [&] { return TimePeer(peer, workDir); }, [&] { return TimeLimit(workDir, kCount, file); }, peerTimes,
        limitTimes);
    const double peerMedian = Median(peerTimes), limitMedian = Median(limitTimes);
    std::printf("  %s: %.1f us per picture, limit %.1f us\n", peer.Name.c_str(), peerMedian, limitMedian);
    std::printf("ratio %s/limit: %.2f\n", peer.Name.c_str(), peerMedian / limitMedian);
  }
  fs::remove_all(workDir);
  return 0;
}
