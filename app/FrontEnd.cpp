/*
 * InstallFrontEnd must run before FrontEnd(), which dereferences the pointer it stores.
 */
#include "FrontEnd.h"

namespace {

TFrontEnd* installed = nullptr;

}  // namespace

TFrontEnd& FrontEnd() { return *installed; }

void InstallFrontEnd(TFrontEnd& frontEnd) { installed = &frontEnd; }
