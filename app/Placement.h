// Where a window centred on the work area first appears.
#pragma once

#include "Geometry.h"

// Top-left of a window of outerSize centred on workArea (halves cut), never
// left of or above the desktop's top-left corner.
TPoint CentredPosition(const TBounds& workArea, const TSize& outerSize, const TPoint& desktopTopLeft);
