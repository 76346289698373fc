// Where a window centred on the work area first appears.
#pragma once

#include <optional>

#include "Geometry.h"

// Top-left of a window of outerSize centred on workArea (halves cut), never
// left of or above the desktop's top-left corner.
TPoint CentredPosition(const TBounds& workArea, const TSize& outerSize, const TPoint& desktopTopLeft);

// What the screens are, as the front end finds them: the primary monitor's
// work area (nothing without a screen), and the top-left corner of the
// desktop that all monitors make up.
std::optional<TBounds> PrimaryWorkArea();
TPoint DesktopTopLeft();
