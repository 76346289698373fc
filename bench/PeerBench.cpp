// What a user would otherwise reach for to make the same pictures: each tool,
// when installed, writes the same 2,001 single-colour 24-bit BMP files into a
// fresh folder on the same file system, in one process, taking turns with the
// physical limit. Nothing is installed here; a missing tool is skipped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Files.h"
#include "PhysicalLimit.h"
#include "Random.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

// The highest picture index, not the number of pictures: the loops run from 0 to kCount inclusive,
// so 2,001 files are written and averages divide by kCount + 1.
constexpr int kCount = 2000;
constexpr int kRounds = 5;
// A 54-byte header and 300 x 300 pixels of 3 bytes: 54 + 270,000. A row of 900 bytes is already a
// multiple of 4, so BMP adds no padding. TimePeer compares against this, so it must change with
// the picture size in the commands below.
constexpr std::uintmax_t kPictureBytes = 270054;

struct TColour {
  int Red, Green, Blue;
};

// The colours a run would draw, from a fixed seed so every tool gets the same.
std::vector<TColour> PictureColours() {
  // RandSeed is shared by all calls of Random, so it is set right before the draws; any other draw
  // in between would shift the colours.
  RandSeed = 0x12345678;
  // The result is dropped, but the draw has to stay: it moves the sequence on by one step before
  // the first colour.
  Random(999999999);  // the folder number
  std::vector<TColour> colours;
  for (int i = 0; i <= kCount; ++i) {
    // Declarators in one declaration are evaluated from left to right, so red is drawn first, then
    // green, then blue. As plain function arguments the calls would have no fixed order.
    const int red = Random(255), green = Random(255), blue = Random(255);
    colours.push_back({red, green, blue});
  }
  return colours;
}

std::string Rgb(const TColour& c) {
  return "rgb(" + std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue) + ")";
}

// Every file of that name on PATH, in PATH order.
std::vector<std::string> OnPath(const std::string& name) {
  std::vector<std::string> found;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  // An empty entry in PATH means the current directory, so for gm a PATH of /usr/bin::/bin tries
  // /usr/bin/gm, ./gm and /bin/gm. An unset PATH reads as empty text and finds nothing.
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) found.push_back(candidate);
  }
  return found;
}

// Runs argv quietly and returns whether it exited with 0.
bool RunQuietly(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers borrow the text of argv, which therefore has to stay unchanged until the process
  // is started. The cast only fits the signature of posix_spawn.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument must already be a path, as OnPath
  // delivers it. It returns an error number instead of setting errno, and after a failure there is
  // no child to wait for.
  const int failed = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Command is left empty when Missing has text, and calling an empty std::function throws, so main
// looks at Missing first.
struct TPeer {
  std::string Name;
  std::string Missing;  // why it can't run; empty when it can
  // The command that writes every picture into the given folder.
  std::function<std::vector<std::string>(const fs::path& folder)> Command;
};

std::string PicturePath(const fs::path& folder, int i) { return (folder / (std::to_string(i) + ".bmp")).string(); }

TPeer ImageMagick(const std::vector<TColour>& colours) {
  // Debian's versioned name first: a plain "convert" may be something else.
  std::vector<std::string> found = OnPath("convert-im6.q16");
  for (const char* name : {"magick", "convert"})
    for (const std::string& path : OnPath(name)) found.push_back(path);
  if (found.empty()) return {"ImageMagick", "not installed (no convert)", {}};
  const std::string program = found.front();
  // The closure copies program but only refers to colours, so the vector must outlive the peer;
  // main declares it before the peers for that reason.
  return {"ImageMagick", "", [program, &colours](const fs::path& folder) {
            std::vector<std::string> argv{program, "-size", "300x300"};
            for (int i = 0; i <= kCount; ++i) {
              // Without TrueColor a picture of a single colour could be stored with a palette, and
              // the file would not have the 24-bit size that TimePeer expects.
              argv.insert(argv.end(), {"xc:" + Rgb(colours[i]), "-type", "TrueColor"});
              // Each picture is written and dropped before the next is made, so they don't pile up
              // in memory. The last one gets no -write, because the command line has to end in an
              // output file, which is added after the loop.
              if (i < kCount) argv.insert(argv.end(), {"-write", "BMP3:" + PicturePath(folder, i), "+delete"});
            }
            argv.push_back("BMP3:" + PicturePath(folder, kCount));
            return argv;
          }};
}

TPeer GraphicsMagick(const std::vector<TColour>& colours, const fs::path& workDir) {
  const std::vector<std::string> found = OnPath("gm");
  if (found.empty()) return {"GraphicsMagick", "not installed (no gm)", {}};
  const std::string program = found.front();
  return {"GraphicsMagick", "", [program, &colours, workDir](const fs::path& folder) {
            const fs::path script = workDir / "gm-batch.txt";
            // The stream is local to the closure, so its destructor flushes and closes the script
            // on return, before TimePeer starts gm to read it.
            std::ofstream out(script);
            for (int i = 0; i <= kCount; ++i)
              out << "convert -size 300x300 xc:" << Rgb(colours[i])
                  << " -type TrueColor BMP3:" << PicturePath(folder, i) << "\n";
            return std::vector<std::string>{program, "batch", "-echo", "off", "-stop-on-error", "on", script.string()};
          }};
}

TPeer Pillow(const std::vector<TColour>& colours, const fs::path& workDir) {
  std::optional<std::string> python;
  // Having python3 is not enough: each candidate is asked to import PIL, and the first that exits
  // with 0 is used for the timed runs as well.
  for (const std::string& candidate : OnPath("python3"))
    if (RunQuietly({candidate, "-c", "import PIL.Image"})) {
      python = candidate;
      break;
    }
  if (!python) return {"Pillow", "not installed (no python3 that imports PIL)", {}};
  return {"Pillow", "", [program = *python, &colours, workDir](const fs::path& folder) {
            const fs::path list = workDir / "pillow-colours.txt";
            std::ofstream out(list);
            // One line per picture: the script numbers its files by line, so the order of colours
            // decides which file gets which colour.
            for (const TColour& c : colours) out << c.Red << ' ' << c.Green << ' ' << c.Blue << '\n';
            const std::string script =
                "import sys\n"
                "from PIL import Image\n"
                "folder = sys.argv[2]\n"
                "for i, line in enumerate(open(sys.argv[1])):\n"
                "    c = tuple(int(v) for v in line.split())\n"
                "    Image.new('RGB', (300, 300), c).save(f'{folder}/{i}.bmp', 'BMP')\n";
            return std::vector<std::string>{program, "-c", script, list.string(), folder.string()};
          }};
}

// Microseconds per picture for one run of the peer; the folder is checked and removed.
double TimePeer(const TPeer& peer, const fs::path& workDir) {
  const fs::path folder = workDir / "peer";
  // An earlier run that ended early may have left files here; old pictures would make the size
  // check pass and turn creating files into overwriting them.
  fs::remove_all(folder);
  fs::create_directory(folder);
  const std::vector<std::string> argv = peer.Command(folder);  // prepared before the clock starts
  const auto start = std::chrono::steady_clock::now();
  // The time covers the whole life of the process, including its start and its loading of
  // libraries, spread over all pictures.
  const bool ok = RunQuietly(argv);
  const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::error_code error;
  // The last picture stands for the whole run. If it is missing, file_size sets error and returns
  // the largest uintmax_t, which differs from kPictureBytes, so one comparison covers both a
  // missing file and a wrong size.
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
  // The peers' folder and the limit's folder both lie below this one, so both sides write to the
  // same file system.
  const fs::path workDir = fs::path(ExtractFilePath(ParamStr0())) / "peer-bench-work";
  fs::remove_all(workDir);
  fs::create_directories(workDir);

  const std::vector<TColour> colours = PictureColours();
  const std::vector<std::uint8_t> file = PictureFileBytes();
  const std::vector<TPeer> peers{ImageMagick(colours), GraphicsMagick(colours, workDir), Pillow(colours, workDir)};

  std::printf("peers writing the same %d pictures, median of %d rounds alternating with the limit:\n", kCount + 1,
              kRounds);
  for (const TPeer& peer : peers) {
    if (!peer.Missing.empty()) {
      std::printf("  %s: skipped, %s\n", peer.Name.c_str(), peer.Missing.c_str());
      continue;
    }
    // The result is dropped: this run brings the tool and its libraries into the file cache, so
    // that the first timed round does not pay for it.
    TimePeer(peer, workDir);  // warm-up
    std::vector<double> peerTimes, limitTimes;
    // The limit is timed anew for each peer, so both medians in a ratio come from the same stretch
    // of time and machine load.
    TimeAlternately(
        kRounds, [&] { return TimePeer(peer, workDir); }, [&] { return TimeLimit(workDir, kCount, file); }, peerTimes,
        limitTimes);
    const double peerMedian = Median(peerTimes), limitMedian = Median(limitTimes);
    std::printf("  %s: %.1f us per picture, limit %.1f us\n", peer.Name.c_str(), peerMedian, limitMedian);
    // A peer at 50 us against a limit of 20 us prints 2.50; the nearer to 1, the less the tool
    // adds to the bare writing.
    std::printf("ratio %s/limit: %.2f\n", peer.Name.c_str(), peerMedian / limitMedian);
  }
  fs::remove_all(workDir);
  return 0;
}
