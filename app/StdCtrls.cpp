#include "StdCtrls.h"

#include <algorithm>

// Labels are only drawn on the form.
bool TControl::CanFocus() const { return !dynamic_cast<const TLabel*>(this) && ShownAndEnabled(); }

// Held here, as a toolkit's bar clamps only what fits its own position type.
int TProgressBar::HeldToRange(std::int64_t position) {
  return static_cast<int>(std::clamp<std::int64_t>(position, Lowest, Highest));
}

void TProgressBar::SetPosition(std::int64_t position) { ShowPosition(HeldToRange(position)); }
