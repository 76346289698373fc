// What the tests of a generation run share: a host standing in for the
// window, the run's output folders, the pictures they must hold, and a fresh
// folder per test with the executable's path in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GenerationRun.h"
#include "TestSupport.h"

// Stands in for the window: a count text, the positions set, and whatever the
// test wants to happen while pending events run.
class FakeHost : public RunHost {
 public:
  explicit FakeHost(std::string text) : text(std::move(text)) {}
  std::string CountText() override { return text; }
  void SetProgressPosition(std::int64_t position) override { positions.push_back(position); }
  void ProcessMessages() override {
    ++eventCalls;
    if (onEvents) onEvents(eventCalls);
  }

  std::string text;
  std::vector<std::int64_t> positions;
  int eventCalls = 0;
  std::function<void(int)> onEvents;
};

// The output folders beside the executable, by name.
std::vector<std::filesystem::path> OutputFolders(const std::filesystem::path& dir);

// Checks that the folder holds exactly 0.bmp .. last.bmp, each complete.
void ExpectPictures(const std::filesystem::path& folder, int last);

class GenRun : public ::testing::Test {
 protected:
  TempDir dir;
  std::string exe = dir / "Tintarama";
};
