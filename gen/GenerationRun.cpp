#include "GenerationRun.h"

#include <cmath>
#include <limits>

#include "Conversions.h"
#include "Errors.h"
#include "Files.h"
#include "OperatingSystem.h"
#include "Picture.h"
#include "Random.h"

// The progress figures depend on rounding each step to a 64-bit significand
// (59 / 200 * 100 gives 29 there, 30 in double precision).
static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 extended format");

namespace {

// Holds the x87 unit at its full 64-bit precision while it lives. Linux and
// mingw-w64 start programs that way, but Windows starts threads at 53 bits and
// other code in the process may set it so too; the figures must not change.
class FullX87Precision {
 public:
  FullX87Precision() {
    asm volatile("fnstcw %0" : "=m"(saved_));
    const std::uint16_t full = saved_ | 0x0300;  // precision control: 64 bits
    asm volatile("fldcw %0" : : "m"(full));
  }
  ~FullX87Precision() { asm volatile("fldcw %0" : : "m"(saved_)); }
  FullX87Precision(const FullX87Precision&) = delete;
  FullX87Precision& operator=(const FullX87Precision&) = delete;

 private:
  std::uint16_t saved_ = 0;
};

}  // namespace

std::int64_t ProgressPosition(std::int64_t i, std::int32_t d) {
  if (d == 0) {
    if (i == 0) throw EInvalidOp("Invalid floating point operation");
    throw EZeroDivide("Floating point division by zero");
  }
  long double percent = 0;
  {
    const FullX87Precision precision;
    long double dividend = static_cast<long double>(i), divisor = static_cast<long double>(d);
    // The barriers keep the arithmetic between the two precision settings.
    asm volatile("" : "+m"(dividend), "+m"(divisor));
    const long double quotient = dividend / divisor;
    percent = quotient * 100.0L;
    asm volatile("" : "+m"(percent));
  }
  return static_cast<std::int64_t>(std::nearbyintl(percent));  // default mode: nearest, ties to even
}

void GenerateBitmaps(RunHost& host, const std::string& executablePath) {
  // Never the current folder in place of one the system would not name.
  if (executablePath.empty()) throw EInOutError::WithoutExecutablePath();
  GenerateBitmapsIn(host, ExtractFilePath(executablePath));
}

void GenerateBitmapsIn(RunHost& host, const std::string& parentFolder) {
  const std::int32_t folderNumber = Random(999999999);
  const std::string drandom = parentFolder + IntToStr(folderNumber) + "output" + platform::kPathDelimiter;
  const HeldFolder folder = MkDir(drandom);
  host.FolderMade(drandom);
  host.SetProgressPosition(0);

  // The number of pictures is fixed here; later edits only change the divisor.
  const std::int32_t count = StrToInt(host.CountText());
  if (count < 0) return;

  for (std::int64_t i = 0; i <= count; ++i) {
    // Named in the folder made above, wherever its path leads by now.
    SaveOneColourPicture(folder.Handle(), IntToStr(i) + ".bmp", [] {
      const std::int32_t red = Random(255);
      const std::int32_t green = Random(255);
      const std::int32_t blue = Random(255);
      return static_cast<TColor>(red + green * 256 + blue * 65536);
    });
    const std::int32_t divisor = StrToInt(host.CountText());
    host.SetProgressPosition(ProgressPosition(i, divisor));
    host.ProcessMessages();
  }
}
