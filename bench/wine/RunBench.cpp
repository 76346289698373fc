// A generation run of the real Tintarama.exe under wine, from the click to
// the last file, against the least a Win32 program must do for the same
// files: the bare writes (the limit), and a minimal window that also sets a
// progress bar and handles pending messages after every picture (the floor
// of any windowed writer on this system; with the program's manifest, its
// bar is drawn in the same visual style). All three take turns in one wine
// prefix, each writing a fresh folder beside the program.
// Usage: tintarama_wine_run_bench PROGRAM COUNT ROUNDS
//   PROGRAM is a Tintarama.exe in a folder of its own.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "LimitAndFloor.h"
#include "ProgramUnderTest.h"
#include "RunBenchSupport.h"

using namespace wine_bench;

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 4) Fail("usage: tintarama_wine_run_bench PROGRAM COUNT ROUNDS");
  const int count = _wtoi(argv[2]), rounds = _wtoi(argv[3]);
  const std::vector<unsigned char> file = PictureFile();
  TProgramUnderTest program(argv[1]);
  TFloorWindow floor;

  // Turns in a rotating order, so that none always follows the same other;
  // the first round warms the caches and is not counted.
  std::vector<double> app, limit, floorTimes;
  const std::function<void(bool)> turns[] = {
      [&](bool keep) {
        const double t = program.TimeRun(count);
        if (keep) app.push_back(t);
      },
      [&](bool keep) {
        const double t = TimeLimit(program.Dir(), count, file);
        if (keep) limit.push_back(t);
      },
      [&](bool keep) {
        const double t = floor.TimeRun(program.Dir(), count, file);
        if (keep) floorTimes.push_back(t);
      },
  };
  for (int round = 0; round <= rounds; ++round)
    for (int turn = 0; turn < 3; ++turn) turns[(round + turn) % 3](round > 0);

  const double appMedian = Median(app) * 1e6, limitMedian = Median(limit) * 1e6, floorMedian = Median(floorTimes) * 1e6;
  std::printf("pictures per run: %d, rounds: %d after a warm-up (wine, Xvfb)\n", count + 1, rounds);
  std::printf("win-app:    %.1f us per picture (median)\n", appMedian);
  std::printf("limit:      %.1f us per file (median)\n", limitMedian);
  std::printf("win-floor:  %.1f us per picture (median; a bare window with a bar, one pass of the queue)\n",
              floorMedian);
  std::printf("ratio win-floor/limit: %.2f\n", floorMedian / limitMedian);
  std::printf("ratio win-app/limit: %.2f\n", appMedian / limitMedian);
  // The same ratio taken within each round, where the two turns ran next to
  // each other, so that the machine's slower and faster spells cancel out.
  std::vector<double> appOverLimit, appOverFloor;
  for (std::size_t round = 0; round < app.size(); ++round) {
    appOverLimit.push_back(app[round] / limit[round]);
    appOverFloor.push_back(app[round] / floorTimes[round]);
  }
  std::printf("ratio win-app/limit, by round: %.2f (median)\n", Median(appOverLimit));
  std::printf("ratio win-app/floor, by round: %.2f (median)\n", Median(appOverFloor));
  return 0;
}
