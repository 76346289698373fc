// What the kit's programs leave behind in the folder for temporary files
// (%TEMP%): the tests make everything of theirs there under names that start
// with "tintarama", and remove it again. The runner gives them a folder of
// its own inside the system's (TMP and TEMP name it for every program it
// starts), so that what another program running meanwhile makes in %TEMP%
// is never taken for theirs; it is removed at the end when empty.
#pragma once

#include <set>
#include <string>

class TTempLeftovers {
 public:
  // Makes the runner's folder and takes note of what is there already.
  TTempLeftovers();
  ~TTempLeftovers();
  TTempLeftovers(const TTempLeftovers&) = delete;
  TTempLeftovers& operator=(const TTempLeftovers&) = delete;

  // The names of what has come since the last look, joined by ", "; empty
  // when nothing has. They count as seen from then on.
  std::wstring New();

 private:
  std::wstring folder_;
  std::set<std::wstring> seen_;
};
