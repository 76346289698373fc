// The shell's rules that are no toolkit work, run in both builds (Qt and
// Win32) from this one source: the title (with the lower-casing its front
// end hands in), the box texts, first placement and scaling.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Application.h"
#include "ErrorText.h"
#include "Errors.h"
#include "FormDescription.h"
#include "FormLayout.h"
#include "Paths.h"
#include "Placement.h"
#include "Title.h"
#include "TitleRows.h"
#include "WideText.h"

namespace {

// Narrows the text so that a failed row can be named in the test's output.
std::string Printable(std::u16string_view text) { return NarrowFromWide(text); }

// With the recording front end's lower-casing; each front end's tests take
// the same rows with its own.
TEST(AppTitle, FromTheExecutablesFileName) { ExpectTitlesFromExeNames(TApplication::LowerCase); }

// The rule goes by the code of the last character: above the full stop's 0x2E one is added,
// otherwise the text stays as it is. So a slash (0x2F) gets one and a hyphen (0x2D) does not. The
// emoji ends in a low surrogate, far above the limit, and an empty text stays empty.
TEST(AppErrorBoxText, FullStopAfterAnythingAboveTheFullStop) {
  struct Row {
    std::u16string message;
    std::u16string text;
  };
  const Row rows[] = {
      {u"abc", u"abc."},
      {u"I/O error 17", u"I/O error 17."},
      {u"path/", u"path/."},
      {u"a:", u"a:."},
      {u"a;", u"a;."},
      {u"why?", u"why?."},
      {u"[a]", u"[a]."},
      {u"caf\u00e9", u"caf\u00e9."},
      {u"\U0001F308", u"\U0001F308."},
      {u"done.", u"done."},
      {u"(a)", u"(a)"},
      {u"''abc''", u"''abc''"},
      {u"a,", u"a,"},
      {u"a-", u"a-"},
      {u"a!", u"a!"},
      {u"\"a\"", u"\"a\""},
      {u"a ", u"a "},
      {u"a\n", u"a\n"},
      {u"", u""},
  };
  for (const Row& row : rows) EXPECT_EQ(ErrorBoxText(row.message), row.text) << Printable(row.message);
}

TEST(AppStartupFailureText, TwoLinesEachEndedByCrLf) {
  struct Row {
    std::u16string className;
    TCodeLocation where;
    std::u16string message;
    std::u16string text;
  };
  const std::u16string module = u"Tintarama.exe";
  // The address is written in capital hex digits, filled up to eight with zeros but never cut: 16
  // gives 00000010, and 0x123456789 keeps its nine digits. An empty message gets no full stop but
  // still its line end.
  const Row rows[] = {
      {u"EResNotFound",
       {module, 0x1A2B},
       u"Resource TFORM1 not found",
       u"Exception EResNotFound in module Tintarama.exe at 00001A2B.\r\nResource TFORM1 not found.\r\n"},
      {u"Exception",
       {module, 0xDEADBEEF},
       u"Ends in a full stop.",
       u"Exception Exception in module Tintarama.exe at DEADBEEF.\r\nEnds in a full stop.\r\n"},
      // Only a final full stop keeps another one away here.
      {u"EConvertError",
       {module, 0},
       u"''x'' (quoted)",
       u"Exception EConvertError in module Tintarama.exe at 00000000.\r\n''x'' (quoted).\r\n"},
      {u"EInOutError",
       {module, 16},
       u"Which one?",
       u"Exception EInOutError in module Tintarama.exe at 00000010.\r\nWhich one?.\r\n"},
      {u"Exception",
       {u"libQt6Core.so.6", 0x123456789},
       u"",
       u"Exception Exception in module libQt6Core.so.6 at 123456789.\r\n\r\n"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(StartupFailureText(row.className, row.where, row.message), row.text) << Printable(row.text);
}

TEST(AppCurrentFailure, ClassMessageAndWhereOurErrorsWereRaised) {
  try {
    throw EResNotFound("Resource TFORM1 not found");
  } catch (...) {
    // CurrentFailure takes no argument and describes the exception being handled, so it has to be
    // called inside the catch block.
    const TFailure failure = CurrentFailure();
    EXPECT_EQ(failure.ClassName, "EResNotFound");
    EXPECT_EQ(failure.Message, "Resource TFORM1 not found");
    EXPECT_NE(failure.Address, nullptr);
  }
  try {
    throw std::runtime_error("out of order");
  } catch (...) {
    const TFailure failure = CurrentFailure();
    EXPECT_EQ(failure.ClassName, "runtime_error");
    EXPECT_EQ(failure.Message, "out of order");
    // An exception of the standard library does not record where it was raised, so its address is
    // null; its class name comes without the namespace.
    EXPECT_EQ(failure.Address, nullptr);
  }
  try {
    // A thrown value need not be an exception class: an int is still named by its type.
    throw 42;
  } catch (...) {
    EXPECT_EQ(CurrentFailure().ClassName, "int");
  }
}

TEST(AppCentredPosition, CentresByOuterSizeCutsHalvesAndStaysOnTheDesktop) {
  const TSize outer{246, 136};
  struct Row {
    const char* situation;
    TBounds workArea;
    TPoint desktopTopLeft;
    TPoint expected;
  };
  // Each coordinate is the work area's corner plus half the free space, but not less than the
  // desktop's corner. At the left taskbar, X is 40 + (984 - 246) / 2 = 409. In the 200 x 100 area
  // the halves are -23 and -18: both become 0 on a desktop starting at 0, while one starting at
  // -1280 lets X stay at -23.
  const Row rows[] = {
      {"taskbar at the bottom", {0, 0, 1024, 742}, {0, 0}, {389, 303}},
      {"taskbar at the left", {40, 0, 984, 768}, {0, 0}, {409, 316}},
      {"taskbar at the top", {0, 30, 1024, 738}, {0, 0}, {389, 331}},
      {"odd free space: halves cut", {0, 0, 1025, 743}, {0, 0}, {389, 303}},
      {"work area smaller than the window", {0, 0, 200, 100}, {0, 0}, {0, 0}},
      {"another monitor left of the primary", {0, 0, 200, 100}, {-1280, 0}, {-23, 0}},
  };
  for (const Row& row : rows) {
    const TPoint at = CentredPosition(row.workArea, outer, row.desktopTopLeft);
    EXPECT_EQ(at.X, row.expected.X) << row.situation;
    EXPECT_EQ(at.Y, row.expected.Y) << row.situation;
  }
}

TEST(AppScaling, MulDivRoundsHalvesAwayFromZero) {
  struct Row {
    int value, numerator, denominator, expected;
  };
  // -11 * 144 / 96 is -16.5 and gives -17, as 16.5 gives 17, so the sign does not change the size.
  // Other fractions go to the nearest whole number: 103 * 16 / 13 is about 126.8 and gives 127, 24
  // * 17 / 13 about 31.4 and gives 31.
  const Row rows[] = {
      {-11, 120, 96, -14}, {-11, 144, 96, -17}, {-11, 192, 96, -22}, {11, 144, 96, 17},
      {5, 1, 2, 3},        {-5, 1, 2, -3},      {103, 16, 13, 127},  {24, 17, 13, 31},
  };
  for (const Row& row : rows)
    EXPECT_EQ(MulDivRounded(row.value, row.numerator, row.denominator), row.expected)
        << row.value << " * " << row.numerator << " / " << row.denominator;
}

TEST(AppScaling, FontKeepsItsPointSizeOnOtherScreens) {
  const TWindowSettings settings;  // Tahoma -11 at 96 dpi
  struct Row {
    int dpi, fontHeight;
  };
  // The height grows with dpi / 96 and keeps its minus sign: at 120 dpi, -13.75 becomes -14.
  for (const Row row : {Row{96, -11}, Row{120, -14}, Row{144, -17}, Row{192, -22}})
    EXPECT_EQ(ScaledFontHeight(settings, row.dpi), row.fontHeight) << row.dpi << " dpi";
}

}  // namespace
