#include "GenerationRun.h"

#include <cmath>
#include <limits>
#include <memory>

#include "Bitmap.h"
#include "Conversions.h"
#include "Errors.h"
#include "Files.h"
#include "Random.h"

// The progress figures depend on rounding each step to a 64-bit significand
// (59 / 200 * 100 gives 29 there, 30 in double precision).
static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 extended format");

std::int64_t ProgressPosition(std::int64_t i, std::int32_t d) {
  if (d == 0) {
    if (i == 0) throw EInvalidOp("Invalid floating point operation");
    throw EZeroDivide("Floating point division by zero");
  }
  const long double quotient = static_cast<long double>(i) / static_cast<long double>(d);
  const long double percent = quotient * 100.0L;
  return static_cast<std::int64_t>(std::nearbyintl(percent));  // default mode: nearest, ties to even
}

void GenerateBitmaps(RunHost& host, const std::string& executablePath) {
  const std::int32_t folderNumber = Random(999999999);
  const std::string drandom = ExtractFilePath(executablePath) + IntToStr(folderNumber) + "output/";
  MkDir(drandom);
  host.SetProgressPosition(0);

  // The number of pictures is fixed here; later edits only change the divisor.
  const std::int32_t count = StrToInt(host.CountText());
  if (count < 0) return;

  for (std::int64_t i = 0; i <= count; ++i) {
    {
      auto bmp = std::make_unique<TBitmap>();
      bmp->SetPixelFormat(TPixelFormat::pf24bit);
      bmp->SetWidth(300);
      bmp->SetHeight(300);
      const std::int32_t red = Random(255);
      const std::int32_t green = Random(255);
      const std::int32_t blue = Random(255);
      bmp->Canvas().Brush.Color = static_cast<TColor>(red + green * 256 + blue * 65536);
      bmp->Canvas().FillRect(TRect{0, 0, 300, 300});
      bmp->SaveToFile(drandom + IntToStr(i) + ".bmp");
    }
    const std::int32_t divisor = StrToInt(host.CountText());
    host.SetProgressPosition(ProgressPosition(i, divisor));
    host.ProcessMessages();
  }
}
