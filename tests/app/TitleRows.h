// The titles that executables' file names give, checked with the lower-casing
// a front end hands to the title rule: the shared rules' tests take it from the
// recording front end, each front end's tests from the front end itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Paths.h"
#include "Title.h"
#include "WideText.h"

// An executable's path, and the title it gives.
struct TTitleRow {
  std::u16string path, title;
};

// A path written with '/' in the system's own separators.
inline std::u16string InSystemSeparators(std::u16string path) {
  const char16_t separator = IsPathSeparator(u'\\') ? u'\\' : u'/';
  for (char16_t& c : path)
    if (c == u'/') c = separator;
  return path;
}

inline void ExpectTitlesFromExeNames(const TLowerCase& lowerCase) {
  const TTitleRow rows[] = {
      {InSystemSeparators(u"/opt/tools/DuvOduza.exe"), u"Duvoduza"},
      {InSystemSeparators(u"/home/u/pic.maker.new.exe"), u"pic"},
      {InSystemSeparators(u"/X.EXE"), u"X"},
      {InSystemSeparators(u"/usr/bin/.hidden"), u""},
      {InSystemSeparators(u"/usr/local/bin/TINTARAMA"), u"Tintarama"},
      {InSystemSeparators(u"/usr/bin/tintarama"), u"tintarama"},
      {InSystemSeparators(u"/a.b/NoDot"), u"Nodot"},
      {InSystemSeparators(u"Relative.Name"), u"Relative"},
      {InSystemSeparators(u"/dir/\u00C4PFEL.bin"), u"\u00C4pfel"},
      {InSystemSeparators(u"/dir/\U0001D400ABC"), u"\U0001D400abc"},
      {InSystemSeparators(u"/dir/trailing/"), u""},
  };
  for (const TTitleRow& row : rows)
    EXPECT_EQ(TitleFromExeName(row.path, lowerCase), row.title) << NarrowFromWide(row.path);
}
