#include "StartupFailure.h"

// A window program has no terminal to write to.
void EchoStartupFailure(const std::u16string& /*text*/) {}

// The system's box needs nothing of the program.
bool StartupFailureBoxCanShow() { return true; }
