// Where start-up time goes, step by step. Where the environment variable
// TINTARAMA_STEP_CLOCK holds the steady clock's reading in nanoseconds at the
// moment the process was started (the start-up bench sets it), each step
// writes "step <milliseconds since then> <name>" to standard error;
// otherwise a step costs one test of a flag.
#pragma once

void ClockStep(const char* step);
