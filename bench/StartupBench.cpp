// Start-up time as the display sees it: from just before the process is
// started until the X server reports its top-level window mapped, read from
// the root window's substructure events (no polling). The program and a bare
// Qt window with the same controls take turns; afterwards each is started
// once more to read its resident memory when idle. With --wine both are
// Windows programs, started through wine (whose process is the program's).
// With --steps the program alone is started ROUNDS times with its step clock
// on (gen/StepClock.h), and the median time of each step is printed; with
// --wine-steps for a Windows program (its steady clock: the raw monotonic one).
// Usage: tintarama_startup_bench [--wine] PROGRAM BARE_WINDOW  (with DISPLAY set)
//        tintarama_startup_bench --steps|--wine-steps PROGRAM [ROUNDS]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PhysicalLimit.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "startup bench: %s\n", what.c_str());
  std::exit(1);
}

class TDisplayWatch {
 public:
  explicit TDisplayWatch(std::string launcher)
      : launcher_(std::move(launcher)), connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) Fail("no X display (DISPLAY unset?)");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask));
    pidAtom_ = Atom("_NET_WM_PID");
  }
  ~TDisplayWatch() { xcb_disconnect(connection_); }

  // Starts program and returns milliseconds until a top-level window of it is
  // mapped; the process keeps running and its id goes to pid. With a
  // stepsFile, its step clock is on and writes there.
  double TimeUntilMapped(const std::string& program, pid_t& pid, const char* stepsFile = nullptr) {
    Drain();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, stepsFile ? stepsFile : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    if (!launcher_.empty()) argv.push_back(launcher_.data());
    argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    std::vector<char*> environment(environ, environ + EnvironmentSize());
    timespec raw{};
    clock_gettime(CLOCK_MONOTONIC_RAW, &raw);
    const double startNanos = launcher_ == "wine"
                                  ? raw.tv_sec * 1e9 + raw.tv_nsec
                                  : std::chrono::duration<double, std::nano>(start.time_since_epoch()).count();
    std::string stepClock = "TINTARAMA_STEP_CLOCK=" + std::to_string(static_cast<long long>(startNanos));
    if (stepsFile) environment.push_back(stepClock.data());
    environment.push_back(nullptr);
    if (posix_spawnp(&pid, argv.front(), &quiet, nullptr, argv.data(), environment.data()) != 0)
      Fail("cannot start " + program);
    posix_spawn_file_actions_destroy(&quiet);

    const auto deadline = start + std::chrono::seconds(20);
    for (;;) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(connection_), std::free);
      if (!event) {
        if (xcb_connection_has_error(connection_)) Fail("lost the X connection");
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) Fail(program + " ended before showing a window");
        if (Clock::now() > deadline) Fail(program + " showed no window within 20 s");
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&wait, 1, 50);
        continue;
      }
      if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
      const auto stop = Clock::now();
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      // The clock has stopped; now make sure the window is this process's own.
      if (map->event == root_ && !map->override_redirect && WindowPid(map->window) == pid)
        return std::chrono::duration<double, std::milli>(stop - start).count();
    }
  }

 private:
  xcb_atom_t Atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr),
        std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }

  pid_t WindowPid(xcb_window_t window) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return -1;
    return static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
  }

  static std::size_t EnvironmentSize() {
    std::size_t size = 0;
    while (environ[size]) ++size;
    return size;
  }

  void Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  std::string launcher_;  // empty, or the program that starts the one timed
  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};

// Ends the program and lets the machine settle (the X server frees what the
// program left behind), so that the next start does not pay for it.
void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// Started once more and left alone for a second before reading its memory.
long IdleResidentKiB(TDisplayWatch& display, const std::string& program) {
  pid_t pid = 0;
  display.TimeUntilMapped(program, pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long kib = ProcessStatusKiB(pid, "VmRSS");
  Stop(pid);
  return kib;
}

std::string Listed(const std::vector<double>& values) {
  std::string text;
  for (double value : values) {
    if (!text.empty()) text += ' ';
    text += std::to_string(static_cast<int>(value + 0.5));
  }
  return text;
}

}  // namespace

// The program started rounds times with its step clock on: the median of
// each step, and the time until its window was mapped.
int PrintSteps(const std::string& program, int rounds, bool wine) {
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  TDisplayWatch display(wine ? "wine" : "");
  const std::string file = "/tmp/tintarama-steps-" + std::to_string(::getpid());
  std::vector<std::string> order;
  std::vector<std::vector<double>> times;
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms the caches
    pid_t pid = 0;
    const double mapped = display.TimeUntilMapped(program, pid, file.c_str());
    Stop(pid);
    if (round == 0) continue;
    std::ifstream steps(file);
    std::vector<std::pair<std::string, double>> seen;
    for (std::string word, name; steps >> word;) {
      double millis = 0;
      if (word != "step" || !(steps >> millis) || !std::getline(steps, name)) continue;
      seen.emplace_back(name.substr(1), millis);
    }
    seen.emplace_back("mapped", mapped);
    for (const auto& [name, millis] : seen) {
      std::size_t at = 0;
      while (at < order.size() && order[at] != name) ++at;
      if (at == order.size()) {
        order.push_back(name);
        times.emplace_back();
      }
      times[at].push_back(millis);
    }
  }
  std::remove(file.c_str());
  std::printf("start-up by step, median of %d starts (ms since the process was started; +ms since the step before):\n",
              rounds);
  double before = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const double at = Median(times[i]);
    std::printf("  %8.1f  +%6.1f  %s\n", at, at - before, order[i].c_str());
    before = at;
  }
  return 0;
}

int main(int argc, char* argv[]) {
  const bool wineSteps = argc >= 3 && std::strcmp(argv[1], "--wine-steps") == 0;
  if (argc >= 3 && (wineSteps || std::strcmp(argv[1], "--steps") == 0))
    return PrintSteps(argv[2], argc > 3 ? std::atoi(argv[3]) : 11, wineSteps);
  const bool wine = argc == 4 && std::strcmp(argv[1], "--wine") == 0;
  if (argc != 3 && !wine) Fail("usage: tintarama_startup_bench [--wine] PROGRAM BARE_WINDOW");
  const std::string program = argv[argc - 2], bare = argv[argc - 1];
  const char* const bareName = wine ? "bare Win32 window" : "bare Qt window";
  const char* const ratioName = wine ? "win-startup/bare-win32" : "startup/bare-qt";
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  TDisplayWatch display(wine ? "wine" : "");

  const auto timeStart = [&](const std::string& path) {
    pid_t pid = 0;
    const double millis = display.TimeUntilMapped(path, pid);
    Stop(pid);
    return millis;
  };
  timeStart(program);  // warm-up: the files and the font caches into memory
  timeStart(bare);

  constexpr int kRounds = 12;  // even: each goes first as often as the other
  std::vector<double> programTimes, bareTimes;
  TimeAlternately(
      kRounds, [&] { return timeStart(program); }, [&] { return timeStart(bare); }, programTimes, bareTimes);
  const long programKiB = IdleResidentKiB(display, program);
  const long bareKiB = IdleResidentKiB(display, bare);

  const double programMedian = Median(programTimes), bareMedian = Median(bareTimes);
  std::printf("window mapped after start, median of %d alternating rounds (Xvfb, no window manager):\n", kRounds);
  std::printf("  %-15s %.1f ms (%s)\n", "program:", programMedian, Listed(programTimes).c_str());
  std::printf("  %-15s %.1f ms (%s)\n", (bareName + std::string(":")).c_str(), bareMedian, Listed(bareTimes).c_str());
  std::printf("idle resident memory: program %ld KiB, %s %ld KiB\n", programKiB, bareName, bareKiB);
  std::printf("ratio %s: %.2f\n", ratioName, programMedian / bareMedian);
  return 0;
}
