// A generation run of the real program as a user starts it, against the
// physical limit of writing the same bytes. bench/app.sh starts the program
// on a desktop, types the count and leaves the pointer resting on Generate;
// each round this bench clicks there through the X server (XTest: a press,
// a hand's pause, the release) and times from the release until the last
// file is whole, then writes the same files itself. The pointer stays on
// the button throughout, as a hand leaves it.
// Usage: tintarama_app_bench APP_DIR PROGRAM_PID COUNT ROUNDS  (with DISPLAY set)
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PhysicalLimit.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "app bench: %s\n", what.c_str());
  std::exit(1);
}

// CPU time of all the program's threads so far, in microseconds (the
// scheduler's own count, finer than the tick-based figures of /proc/PID/stat).
double ProgramCpuMicros(const std::string& pid) {
  double nanos = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + pid + "/task")) {
    std::ifstream schedstat(task.path() / "schedstat");
    double onCpu = 0;
    if (schedstat >> onCpu) nanos += onCpu;
  }
  return nanos / 1e3;
}

long ProgramPeakResidentKiB(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

class TClicker {
 public:
  TClicker() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) Fail("no X display (DISPLAY unset?)");
    xcb_test_get_version_reply_t* version =
        xcb_test_get_version_reply(connection_, xcb_test_get_version(connection_, 2, 2), nullptr);
    if (!version) Fail("the X server has no XTEST extension");
    std::free(version);
  }
  ~TClicker() { xcb_disconnect(connection_); }

  void Press() { Send(XCB_BUTTON_PRESS); }
  void Release() { Send(XCB_BUTTON_RELEASE); }

 private:
  // Button 1 where the pointer is; the server has it once the round trip returns.
  void Send(std::uint8_t type) {
    xcb_test_fake_input(connection_, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  xcb_connection_t* connection_;
};

// The program's runs, each in a new folder of APP_DIR.
class TProgramRuns {
 public:
  TProgramRuns(fs::path dir, std::string pid, int count)
      : dir_(std::move(dir)), pid_(std::move(pid)), count_(count), inotify_(::inotify_init1(IN_CLOEXEC)) {
    if (inotify_ < 0 || ::inotify_add_watch(inotify_, dir_.c_str(), IN_CREATE) < 0)
      Fail("cannot watch " + dir_.string());
  }
  ~TProgramRuns() { ::close(inotify_); }

  // Microseconds per picture from the click until the last file is whole.
  double TimeClick() {
    const double cpuStart = ProgramCpuMicros(pid_);
    clicker_.Press();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const auto start = Clock::now();
    clicker_.Release();
    const fs::path folder = NewFolder();
    const fs::path last = folder / (std::to_string(count_) + ".bmp");
    const std::uintmax_t size = PictureFileBytes().size();
    // Looked for once a millisecond: a look costs the run nothing measurable,
    // where a watch on the folder would wake this bench for every file.
    struct stat facts {};
    while (::stat(last.c_str(), &facts) != 0 || static_cast<std::uintmax_t>(facts.st_size) != size) {
      if (Clock::now() - start > std::chrono::minutes(10)) Fail("the run did not finish");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    cpu.push_back((ProgramCpuMicros(pid_) - cpuStart) / (count_ + 1));
    // The run sets the bar once more and returns; then its folder can go.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fs::remove_all(folder);
    return micros / (count_ + 1);
  }

  std::vector<double> cpu;

 private:
  fs::path NewFolder() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
      if (got <= 0) Fail("lost the watch on " + dir_.string());
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = event->len ? event->name : "";
        if ((event->mask & IN_ISDIR) && name.size() > 6 && name.ends_with("output")) return dir_ / name;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  fs::path dir_;
  std::string pid_;
  int count_;
  int inotify_;
  TClicker clicker_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) Fail("usage: tintarama_app_bench APP_DIR PROGRAM_PID COUNT ROUNDS");
  const fs::path dir = argv[1];
  const std::string pid = argv[2];
  const int count = std::atoi(argv[3]), rounds = std::atoi(argv[4]);
  TProgramRuns program(dir, pid, count);
  const std::vector<std::uint8_t> file = PictureFileBytes();
  std::vector<double> limitCpu;
  const auto timeLimit = [&] {
    double cpu = 0;
    const double micros = TimeLimit(dir, count, file, &cpu);
    limitCpu.push_back(cpu);
    return micros;
  };

  // Warm-up: the program's fonts and backing store, the folder's blocks.
  program.TimeClick();
  timeLimit();
  program.cpu.clear();
  limitCpu.clear();
  std::vector<double> appTimes, limitTimes;
  TimeAlternately(
      rounds, [&] { return program.TimeClick(); }, timeLimit, appTimes, limitTimes);

  std::vector<double> byRound;
  for (std::size_t round = 0; round < appTimes.size(); ++round) {
    byRound.push_back(appTimes[round] / limitTimes[round]);
    if (std::getenv("TINTARAMA_BENCH_ROUNDS"))
      std::printf("round %zu: app %.1f, limit %.1f us per picture\n", round + 1, appTimes[round], limitTimes[round]);
  }
  const double app = Median(appTimes), limit = Median(limitTimes);
  std::printf("pictures per click: %d, rounds: %d (a real click on Generate, the pointer left on it; Xvfb, icewm)\n",
              count + 1, rounds);
  std::printf("app:   %.1f us per picture (median)\n", app);
  std::printf("limit: %.1f us per picture (median)\n", limit);
  std::printf("cpu time (all threads): app %.1f us, limit %.1f us per picture (medians), ratio %.2f\n",
              Median(program.cpu), Median(limitCpu), Median(program.cpu) / Median(limitCpu));
  std::printf("peak resident memory of the program: %ld KiB\n", ProgramPeakResidentKiB(pid));
  std::printf("ratio of the medians: %.2f\n", app / limit);
  // Each round's run against the limit timed next to it, so that the disk's
  // slower and faster spells cancel out.
  std::printf("ratio app/limit: %.2f (median of the rounds)\n", Median(byRound));
  return 0;
}
