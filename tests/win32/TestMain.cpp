// The tests of the Win32 layer start the way the program does.
#include <gtest/gtest.h>

#include "FrontEnd.h"
#include "MessageBox.h"
#include "ProgramScope.h"
#include "WideText.h"
#include "Win32TestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TTestRunFolder runFolder;  // the tests' folders, removed once the program's scope is gone
  TProgramScope program(ToolkitFrontEnd(), argc, argv);
  // A box that no test expects fails the test instead of waiting for a click.
  SetMessageBoxHandler([](const TMessageBoxRequest& request) {
    ADD_FAILURE() << "unexpected box \"" << NarrowFromWide(request.Caption) << "\": " << NarrowFromWide(request.Text);
    return int(IDOK);
  });
  return RUN_ALL_TESTS();
}
