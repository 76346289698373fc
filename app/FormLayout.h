// Scaling at load: the form's font keeps its point size on a screen of
// another resolution, and where the height T of "0" in the font actually used
// is not the designed one, every edge is scaled by T / designed T; labels
// then fit their text and single-line fields their font.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "FormDescription.h"
#include "Geometry.h"

// value * numerator / denominator, rounded half away from zero.
int MulDivRounded(int value, int numerator, int denominator);

// The font height (negative: character height) for a screen of screenDpi.
int ScaledFontHeight(const TWindowSettings& settings, int screenDpi);

// The edges of bounds times multiplier / divider, each rounded; width and
// height follow as the differences.
TBounds ScaleBounds(const TBounds& bounds, int multiplier, int divider);

// What the front end measured in the font it chose.
struct TFontMeasure {
  int TextHeight = 13;  // of "0"
  // Whether sizes taken from text must be measured anew (always, where the
  // front end's text is not the designed one).
  bool SizeToText = false;
  int ThinBorderHeight = 1;
  std::function<int(std::u16string_view text)> TextWidth;
};

struct TFormLayout {
  TSize ClientSize;
  std::vector<TBounds> Controls;  // in the order of the description's controls
};

TFormLayout LayOutForm(const TFormDescription& description, const TWindowSettings& settings,
                       const TFontMeasure& measure);
