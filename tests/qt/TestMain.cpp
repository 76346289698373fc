// The tests of the window and the shell start the way the program does.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "FrontEnd.h"
#include "MessageBox.h"
#include "ProgramScope.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests start afresh in a new process rather than fork a running Qt.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  TProgramScope program(ToolkitFrontEnd(), argc, argv);
  // A box that no test expects fails the test instead of waiting for a click.
  SetMessageBoxHandler([](const TMessageBoxRequest& request) {
    ADD_FAILURE() << "unexpected box \"" << QString::fromStdU16String(request.Caption).toStdString()
                  << "\": " << QString::fromStdU16String(request.Text).toStdString();
    return int(IDOK);
  });
  return RUN_ALL_TESTS();
}
