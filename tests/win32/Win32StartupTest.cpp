// What the Win32 layer takes from the running executable: its title, and the
// place of code named in the start-up failure report.
#include <gtest/gtest.h>

#include <cstdint>

#include "ErrorText.h"
#include "StartupFailure.h"
#include "TitleRows.h"
#include "WideText.h"
#include "Win32TestSupport.h"

namespace {

TEST(Win32LocateCode, NamesTheExecutableAndTheOffsetInIt) {
  const TCodeLocation own = LocateCode(reinterpret_cast<const void*>(&LocateCode));
  EXPECT_EQ(NarrowFromWide(own.Module), "tintarama_win32_tests.exe");
  const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  EXPECT_EQ(own.Offset, reinterpret_cast<std::uintptr_t>(&LocateCode) - base);
  EXPECT_GT(own.Offset, 0u);
  const TCodeLocation unknown = LocateCode(nullptr);
  EXPECT_EQ(NarrowFromWide(unknown.Module), "tintarama_win32_tests.exe");
  EXPECT_EQ(unknown.Offset, 0u);
}

TEST(Win32ApplicationTitle, IsTakenFromTheRunningExecutable) {
  TApplication application;
  EXPECT_EQ(NarrowFromWide(application.Title), "tintarama_win32_tests");
}

// With the system's own lower-casing.
TEST(Win32TitleRule, FromTheExecutablesFileName) { ExpectTitlesFromExeNames(TApplication::LowerCase); }

}  // namespace
