/*
 * Draws a fixed series of colours, finds the picture tools installed on PATH and wraps each in a
 * TPeer whose Command builds an argument list. RunQuietly starts such a list as a child process
 * and waits for it to end. The tools are looked up when Peers is called; calling Command later
 * only prepares the arguments and, for two of the peers, an input file in workDir, so a caller can
 * do that before its clock starts. Check Missing before calling Command, which is empty for a
 * missing tool.
 */
#include "Peers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "Random.h"

namespace fs = std::filesystem;

extern char** environ;

std::vector<TColour> PictureColours(int last) {
  RandSeed = 0x12345678;
  // The result is dropped, but the draw moves the generator on, so the first red is the second
  // number after the seed.
  Random(999999999);  // the folder number
  std::vector<TColour> colours;
  for (int i = 0; i <= last; ++i) {
    // Separate declarators are evaluated left to right, which fixes the drawing order; as
    // arguments of a function call the order would be unspecified.
    const int red = Random(255), green = Random(255), blue = Random(255);
    colours.push_back({red, green, blue});
  }
  return colours;
}

std::string PicturePath(const fs::path& folder, int i) { return (folder / (std::to_string(i) + ".bmp")).string(); }

int RunQuietly(const std::vector<std::string>& argv, long* peakKiB) {
  std::vector<char*> args;
  // These pointers borrow the strings of argv, which must stay unchanged until the spawn below;
  // the list has to end with a null pointer.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Unlike posix_spawnp this does not search PATH, so the first argument must be a path to the
  // program.
  const int failed = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  // Leaves before peakKiB is written, so the caller's value stays as it was.
  if (failed) return -1;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (peakKiB) *peakKiB = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

std::string Rgb(const TColour& c) {
  return "rgb(" + std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue) + ")";
}

// Every file of that name on PATH, in PATH order.
std::vector<std::string> OnPath(const std::string& name) {
  std::vector<std::string> found;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  // An empty entry in PATH means the current directory: "/usr/bin::/bin" also tries "./name".
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) found.push_back(candidate);
  }
  return found;
}

TPeer ImageMagick(const std::vector<TColour>& colours) {
  // Debian's versioned name first: a plain "convert" may be something else.
  std::vector<std::string> found = OnPath("convert-im6.q16");
  for (const char* name : {"magick", "convert"})
    for (const std::string& path : OnPath(name)) found.push_back(path);
  if (found.empty()) return {"ImageMagick", "not installed (no convert)", {}};
  const std::string program = found.front();
  return {"ImageMagick", "", [program, &colours](const fs::path& folder) {
            const int last = static_cast<int>(colours.size()) - 1;
            std::vector<std::string> argv{program, "-size", "300x300"};
            for (int i = 0; i <= last; ++i) {
              argv.insert(argv.end(), {"xc:" + Rgb(colours[i]), "-type", "TrueColor"});
              // With three colours, 0.bmp and 1.bmp are written by -write and 2.bmp by the closing
              // output argument. +delete drops each written image, so they don't pile up in memory
              // or end up in the last output.
              if (i < last) argv.insert(argv.end(), {"-write", "BMP3:" + PicturePath(folder, i), "+delete"});
            }
            argv.push_back("BMP3:" + PicturePath(folder, last));
            return argv;
          }};
}

TPeer GraphicsMagick(const std::vector<TColour>& colours, const fs::path& workDir) {
  const std::vector<std::string> found = OnPath("gm");
  if (found.empty()) return {"GraphicsMagick", "not installed (no gm)", {}};
  const std::string program = found.front();
  return {"GraphicsMagick", "", [program, &colours, workDir](const fs::path& folder) {
            const int last = static_cast<int>(colours.size()) - 1;
            const fs::path script = workDir / "gm-batch.txt";
            std::ofstream out(script);
            for (int i = 0; i <= last; ++i)
              out << "convert -size 300x300 xc:" << Rgb(colours[i])
                  << " -type TrueColor BMP3:" << PicturePath(folder, i) << "\n";
            // The stream is closed as the lambda returns, so the script is complete on disk before
            // the caller can run the command.
            return std::vector<std::string>{program, "batch", "-echo", "off", "-stop-on-error", "on", script.string()};
          }};
}

TPeer Pillow(const std::vector<TColour>& colours, const fs::path& workDir) {
  std::optional<std::string> python;
  for (const std::string& candidate : OnPath("python3"))
    if (RunQuietly({candidate, "-c", "import PIL.Image"}) == 0) {
      python = candidate;
      break;
    }
  if (!python) return {"Pillow", "not installed (no python3 that imports PIL)", {}};
  return {"Pillow", "", [program = *python, &colours, workDir](const fs::path& folder) {
            const fs::path list = workDir / "pillow-colours.txt";
            std::ofstream out(list);
            for (const TColour& c : colours) out << c.Red << ' ' << c.Green << ' ' << c.Blue << '\n';
            // Under -c, sys.argv[1] is the colour list and sys.argv[2] the folder; the line
            // number, from 0, names the picture.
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

}  // namespace

std::vector<TPeer> Peers(const std::vector<TColour>& colours, const fs::path& workDir) {
  return {ImageMagick(colours), GraphicsMagick(colours, workDir), Pillow(colours, workDir)};
}
