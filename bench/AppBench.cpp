// A generation run of the real program as a user starts it, against the
// least a Qt window must do for the same files (the bare window's run: the
// floor) and the physical limit of writing them. bench/app.sh starts both
// windows on a desktop and types the count into each; each round this bench
// moves the pointer onto a window's button, clicks it through the X server
// (XTest: a press, a hand's pause, the release) and times from the release
// until the last file is whole, the pointer left resting on the button; then
// it writes the same files itself.
// Usage: tintarama_app_bench DIR COUNT ROUNDS PROGRAM_PID X Y FLOOR_PID X Y  (with DISPLAY set)
//   DIR holds both programs; X Y: the middle of a window's button on the screen.
#include <poll.h>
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
#include <functional>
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

  void MoveTo(int x, int y) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(y), 0);
    Sync();
  }
  void Press() { Button(XCB_BUTTON_PRESS); }
  void Release() { Button(XCB_BUTTON_RELEASE); }

 private:
  // Button 1 where the pointer is.
  void Button(std::uint8_t type) {
    xcb_test_fake_input(connection_, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
  }
  // The server has what was sent once a round trip returns.
  void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  xcb_connection_t* connection_;
};

// A window's runs, each in a new folder of DIR.
class TWindowRuns {
 public:
  TWindowRuns(fs::path dir, int count, std::string pid, int x, int y)
      : dir_(std::move(dir)),
        count_(count),
        pid_(std::move(pid)),
        x_(x),
        y_(y),
        pictureSize_(PictureFileBytes().size()),
        inotify_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (inotify_ < 0 || ::inotify_add_watch(inotify_, dir_.c_str(), IN_CREATE) < 0)
      Fail("cannot watch " + dir_.string());
  }
  ~TWindowRuns() { ::close(inotify_); }

  // Microseconds per picture from the click until the last file is whole.
  double TimeClick() {
    clicker_.MoveTo(x_, y_);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double cpuStart = ProgramCpuMicros(pid_);
    Drain();  // the folders of the other turns
    clicker_.Press();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const auto start = Clock::now();
    clicker_.Release();
    const fs::path folder = NewFolder();
    const fs::path last = folder / (std::to_string(count_) + ".bmp");
    // Looked for once a millisecond: a look costs the run nothing measurable,
    // where a watch on the folder would wake this bench for every file.
    struct stat facts {};
    while (::stat(last.c_str(), &facts) != 0 || static_cast<std::uintmax_t>(facts.st_size) != pictureSize_) {
      if (Clock::now() - start > std::chrono::minutes(10)) Fail("the run did not finish: no whole " + last.string());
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
  void Drain() {
    alignas(inotify_event) char buffer[4096];
    while (::read(inotify_, buffer, sizeof buffer) > 0) {
    }
  }

  fs::path NewFolder() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      pollfd watch{inotify_, POLLIN, 0};
      if (::poll(&watch, 1, 60000) != 1) Fail("no new folder in " + dir_.string() + " after a click");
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
  int count_;
  std::string pid_;
  int x_, y_;
  std::uintmax_t pictureSize_;
  int inotify_;
  TClicker clicker_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 10) Fail("usage: tintarama_app_bench DIR COUNT ROUNDS PROGRAM_PID X Y FLOOR_PID X Y");
  const fs::path dir = argv[1];
  const int count = std::atoi(argv[2]), rounds = std::atoi(argv[3]);
  TWindowRuns program(dir, count, argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
  TWindowRuns floor(dir, count, argv[7], std::atoi(argv[8]), std::atoi(argv[9]));
  const std::vector<std::uint8_t> file = PictureFileBytes();
  std::vector<double> app, floorTimes, limit, limitCpu;
  // Turns in a rotating order, so that none always follows the same other;
  // the first round warms the caches and is not counted.
  const std::function<void(bool)> turns[] = {
      [&](bool keep) {
        const double micros = program.TimeClick();
        if (keep) app.push_back(micros);
      },
      [&](bool keep) {
        const double micros = floor.TimeClick();
        if (keep) floorTimes.push_back(micros);
      },
      [&](bool keep) {
        double cpu = 0;
        const double micros = TimeLimit(dir, count, file, &cpu);
        if (keep) limit.push_back(micros), limitCpu.push_back(cpu);
      },
  };
  for (int round = 0; round <= rounds; ++round) {
    if (round == 1) program.cpu.clear(), floor.cpu.clear();
    for (int turn = 0; turn < 3; ++turn) turns[(round + turn) % 3](round > 0);
  }

  // Each ratio is taken within each round, where the turns ran next to each
  // other, so that the disk's slower and faster spells cancel out.
  std::vector<double> appOverLimit, floorOverLimit, appOverFloor;
  for (std::size_t round = 0; round < app.size(); ++round) {
    appOverLimit.push_back(app[round] / limit[round]);
    floorOverLimit.push_back(floorTimes[round] / limit[round]);
    appOverFloor.push_back(app[round] / floorTimes[round]);
    if (std::getenv("TINTARAMA_BENCH_ROUNDS"))
      std::printf("round %zu: app %.1f, floor %.1f, limit %.1f us per picture\n", round + 1, app[round],
                  floorTimes[round], limit[round]);
  }
  std::printf(
      "pictures per click: %d, rounds: %d after a warm-up (Xvfb, icewm; a real click on the button, the "
      "pointer left on it)\n",
      count + 1, rounds);
  std::printf("app:   %.1f us per picture (median)\n", Median(app));
  std::printf("floor: %.1f us per picture (median; a bare Qt window: Qt's bar, one pass of pending events)\n",
              Median(floorTimes));
  std::printf("limit: %.1f us per picture (median)\n", Median(limit));
  std::printf("cpu time (the window's threads): app %.1f, floor %.1f, limit %.1f us per picture (medians)\n",
              Median(program.cpu), Median(floor.cpu), Median(limitCpu));
  std::printf("peak resident memory of the program: %ld KiB\n", ProcessStatusKiB(std::atol(argv[4]), "VmHWM"));
  std::printf("ratio floor/limit: %.2f (median of the rounds)\n", Median(floorOverLimit));
  std::printf("ratio app/floor: %.2f (median of the rounds)\n", Median(appOverFloor));
  std::printf("ratio app/limit: %.2f (median of the rounds)\n", Median(appOverLimit));
  return 0;
}
