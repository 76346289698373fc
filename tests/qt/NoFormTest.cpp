// A build without the window's description (this test program links none):
// CreateForm fails, and as the program's start-up it shows "Application
// Error" and exits with 1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "Errors.h"
#include "ShellTestSupport.h"

namespace {

using QtNoForm = ShellTest;

TEST_F(QtNoForm, CreateFormFailsWithResourceNotFoundAndClearsForm1) {
  try {
    Application->CreateForm(Form1);
    FAIL() << "Form1 was made without a description";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.ClassName(), "EResNotFound");
    EXPECT_EQ(error.Message(), "Resource TFORM1 not found");
  }
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  for (const QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

TEST_F(QtNoForm, StartUpShowsApplicationErrorAndExitsWithOne) {
  const auto startUp = [] {
    // The box, as the user would see it, goes to standard error here.
    SetMessageBoxHandler([](const TMessageBoxRequest& box) {
      QString text = QString::fromStdU16String(box.Text);
      text.replace(QLatin1String("\r\n"), QLatin1String("<CRLF>"));
      std::fprintf(stderr, "BOX[%s][%s][%d][%s]\n", qPrintable(QString::fromStdU16String(box.Caption)),
                   qPrintable(text), box.Flags, box.Owner ? "owned" : "no owner");
      return int(IDOK);
    });
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    // No trap of the program's: an error that leaves main ends in
    // std::terminate with the error current; here the test's own frames
    // stand above, so that end is made by hand.
    try {
      Application->CreateForm(Form1);
      Application->Run();
    } catch (...) {
      std::terminate();
    }
  };
  EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(1),
              "BOX\\[Application Error\\]\\[Exception EResNotFound in module tintarama_qt_noform_tests at "
              "[0-9A-F]{8}\\.<CRLF>Resource TFORM1 not found\\.<CRLF>\\]\\[8208\\]\\[no owner\\]");
}

}  // namespace
