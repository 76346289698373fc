/*
 * Turns a form's description into pixel bounds for the font the front end really got. LayOutForm
 * compares the measured text height with the designed one and, where they differ, sends the client
 * area and each control through ScaleBounds, which rounds by MulDivRounded. Labels and edits are
 * then sized from the measurement instead. ScaledFontHeight uses the same rounding.
 */
#include "FormLayout.h"

#include <cstdint>
#include <cstdlib>

#include "WideText.h"

// Works on magnitudes in 64 bits and restores the sign last, so -11 * 120 / 96 = -13.75 gives -14.
// The denominator must not be zero.
int MulDivRounded(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t(value) * numerator;
  const std::int64_t half = std::abs(std::int64_t(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t(denominator));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaledFontHeight(const TWindowSettings& settings, int screenDpi) {
  if (screenDpi == settings.PixelsPerInch || screenDpi <= 0) return settings.FontHeight;
  return MulDivRounded(settings.FontHeight, screenDpi, settings.PixelsPerInch);
}

// Edges, not sizes, are rounded, so controls that touch still touch: left 10, width 10 at 16/13
// gives edges 12 and 25, width 13.
TBounds ScaleBounds(const TBounds& bounds, int multiplier, int divider) {
  const int left = MulDivRounded(bounds.Left, multiplier, divider);
  const int top = MulDivRounded(bounds.Top, multiplier, divider);
  const int right = MulDivRounded(bounds.Right(), multiplier, divider);
  const int bottom = MulDivRounded(bounds.Bottom(), multiplier, divider);
  return {left, top, right - left, bottom - top};
}

TFormLayout LayOutForm(const TFormDescription& description, const TWindowSettings& settings,
                       const TFontMeasure& measure) {
  const bool scaled = measure.TextHeight != settings.TextHeight;
  const auto scale = [&](const TBounds& bounds) {
    return scaled ? ScaleBounds(bounds, measure.TextHeight, settings.TextHeight) : bounds;
  };
  TFormLayout layout;
  const TBounds client = scale({0, 0, settings.ClientSize.Width, settings.ClientSize.Height});
  layout.ClientSize = {client.Width, client.Height};
  // One entry is pushed per control, even one without geometry, because callers match the two
  // lists by index.
  for (const TComponentDescription& control : description.Form.Controls) {
    TBounds bounds = scale(control.Bounds().value_or(TBounds{}));
    if (scaled || measure.SizeToText) {
      if (control.ClassName == "TLabel") {
        bounds.Width = measure.TextWidth ? measure.TextWidth(WideFromNarrow(control.Text("text"))) : bounds.Width;
        bounds.Height = measure.TextHeight;
      } else if (control.ClassName == "TEdit") {
        bounds.Height = measure.TextHeight + 8 * measure.ThinBorderHeight;
      }
    }
    layout.Controls.push_back(bounds);
  }
  return layout;
}
