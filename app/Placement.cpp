/*
 * Centres a window, then clamps it: 1200 wide on a 1000-wide area at 0 gives -100, raised to a
 * desktop left of 0.
 */
#include "Placement.h"

#include <algorithm>

TPoint CentredPosition(const TBounds& workArea, const TSize& outerSize, const TPoint& desktopTopLeft) {
  const int left = workArea.Left + (workArea.Width - outerSize.Width) / 2;
  const int top = workArea.Top + (workArea.Height - outerSize.Height) / 2;
  return {std::max(left, desktopTopLeft.X), std::max(top, desktopTopLeft.Y)};
}
