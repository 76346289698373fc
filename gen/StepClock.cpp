/*
 * Reports the time from process start to a named step.
 */
#include "StepClock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

void ClockStep(const char* step) {
  // Looked up on the first call only; later calls test the kept pointer.
  static const char* const started = std::getenv("TINTARAMA_STEP_CLOCK");
  if (!started) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const double millis = (std::chrono::duration<double, std::nano>(now).count() - std::strtod(started, nullptr)) / 1e6;
  std::fprintf(stderr, "step %.3f %s\n", millis, step);
}
