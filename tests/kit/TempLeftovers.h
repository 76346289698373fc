// What the kit's programs leave behind in the folder for temporary files
// (%TEMP%): the tests make everything of theirs there under names that start
// with "tintarama", and remove it again.
#pragma once

#include <set>
#include <string>

class TTempLeftovers {
 public:
  // Takes note of what is there already.
  TTempLeftovers();

  // The names of what has come since the last look, joined by ", "; empty
  // when nothing has. They count as seen from then on.
  std::wstring New();

 private:
  std::set<std::wstring> seen_;
};
