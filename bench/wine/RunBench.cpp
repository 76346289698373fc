// A generation run of the real Tintarama.exe under wine, from the click to
// the last file, against the least a Win32 program must do for the same
// files: the bare writes (the limit), and a minimal window that also sets a
// progress bar and handles pending messages after every picture (the floor
// of any windowed writer on this system; with the program's manifest, its
// bar is drawn in the same visual style). The program and the floor are each
// started twice a round: as a user does, by a click of the pointer through
// the X server on the button of the focused window, the pointer left resting
// there; and by a posted click (the floor: directly) with the pointer away.
// All take turns in one wine prefix, each writing a fresh folder beside the
// program.
// Usage: tintarama_wine_run_bench PROGRAM COUNT ROUNDS XDOTOOL
//   PROGRAM is a Tintarama.exe in a folder of its own; XDOTOOL the Windows
//   path of the X server's test-input tool.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "LimitAndFloor.h"
#include "ProgramUnderTest.h"
#include "RunBenchSupport.h"

using namespace wine_bench;

namespace {

// The ratio taken within each round, where the two turns ran close to each
// other, so that the machine's slower and faster spells cancel out.
double MedianRatio(const std::vector<double>& over, const std::vector<double>& under) {
  std::vector<double> ratios;
  for (std::size_t round = 0; round < over.size(); ++round) ratios.push_back(over[round] / under[round]);
  return Median(ratios);
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 5) Fail("usage: tintarama_wine_run_bench PROGRAM COUNT ROUNDS XDOTOOL");
  const int count = _wtoi(argv[2]), rounds = _wtoi(argv[3]);
  if (count < 1 || rounds < 1) Fail("COUNT and ROUNDS must be at least 1");
  UseXdotool(argv[4]);
  const std::vector<unsigned char> file = PictureFile();
  TProgramUnderTest program(argv[1]);
  TFloorWindow floor;

  // Turns in a rotating order, so that none always follows the same other;
  // the first round warms the caches and is not counted.
  std::vector<double> app, appClicked, limit, floorTimes, floorClicked;
  const auto turn = [](std::vector<double>& times, const std::function<double()>& run) {
    return [&times, run](bool keep) {
      const double t = run();
      if (keep) times.push_back(t);
    };
  };
  const std::function<void(bool)> turns[] = {
      turn(appClicked, [&] { return program.TimeRun(count, true); }),
      turn(floorClicked, [&] { return floor.TimeClickedRun(program.Dir(), count, file); }),
      turn(app, [&] { return program.TimeRun(count, false); }),
      turn(limit, [&] { return TimeLimit(program.Dir(), count, file); }),
      turn(floorTimes, [&] { return floor.TimeRun(program.Dir(), count, file); }),
  };
  constexpr int kTurns = sizeof turns / sizeof turns[0];
  for (int round = 0; round <= rounds; ++round)
    for (int at = 0; at < kTurns; ++at) turns[(round + at) % kTurns](round > 0);

  const auto us = [](const std::vector<double>& times) { return Median(times) * 1e6; };
  std::printf("pictures per run: %d, rounds: %d after a warm-up (wine, Xvfb, icewm)\n", count + 1, rounds);
  std::printf("win-app, pointer on the button:    %.1f us per picture (median)\n", us(appClicked));
  std::printf(
      "win-floor, pointer on the button:  %.1f us per picture (median; a bare window with a bar and a button)\n",
      us(floorClicked));
  std::printf("win-app:    %.1f us per picture (median; a posted click, the pointer away)\n", us(app));
  std::printf("limit:      %.1f us per file (median)\n", us(limit));
  std::printf("win-floor:  %.1f us per picture (median; a bare window with a bar, one pass of the queue)\n",
              us(floorTimes));
  std::printf("ratio win-floor/limit: %.2f\n", us(floorTimes) / us(limit));
  std::printf("ratio win-app/limit: %.2f\n", us(app) / us(limit));
  std::printf("ratio win-app/limit, by round: %.2f (median)\n", MedianRatio(app, limit));
  std::printf("ratio win-app/floor, by round: %.2f (median; a posted click, the pointer away)\n",
              MedianRatio(app, floorTimes));
  std::printf("ratio win-app/floor, pointer on the button: %.2f (median of the rounds' ratios)\n",
              MedianRatio(appClicked, floorClicked));
  return 0;
}
