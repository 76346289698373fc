// The end of the desktop session ends the program at once, with exit code 0,
// but only where the event loop runs: between two pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "ShellTestSupport.h"

namespace {

using QtSessionEnd = ShellTest;

TEST_F(QtSessionEnd, TerminationSignalsEndTheProgramWhereEventsAreHandled) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    // GoogleTest runs this block in a child process, so neither the signal nor the exit touches
    // the test itself. The line on standard error proves that raise returned and the signal alone
    // did not end the process. Code 3 comes out only if ProcessMessages returns.
    EXPECT_EXIT(
        {
          std::raise(signal);
          std::fputs("still running after the signal\n", stderr);
          Application->ProcessMessages();
          std::exit(3);
        },
        ::testing::ExitedWithCode(0), "still running after the signal")
        << "signal " << signal;
  }
}

TEST_F(QtSessionEnd, SessionManagersEndEndsTheProgram) {
  EXPECT_EXIT(
      {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(QtSessionEnd, DuringARunOnlyWholePicturesStay) {
  // The run happens in the child process; the folder is shared through the environment.
  const char* const variable = "TINTARAMA_TEST_SESSION_END_DIR";
  // Set only when absent: a child that runs this test again from the top then finds its parent's
  // path here and does not write to a folder of its own.
  if (!qEnvironmentVariableIsSet(variable)) qputenv(variable, Dir().path().toLocal8Bit());
  const QString runDir = qEnvironmentVariable(variable);

  // The signal is queued before the click, so it is raised when the run first handles events,
  // after the run has begun.
  EXPECT_EXIT(
      {
        Application->CreateForm(Form1);
        Form1->SetExePath((runDir + QStringLiteral("/Tintarama")).toStdString());
        WidgetOf(Form1->Edit1)->setText(QStringLiteral("200"));
        ShowAndActivate(WidgetOf(Form1));
        QMetaObject::invokeMethod(
            WidgetOf(Form1), [] { std::raise(SIGTERM); }, Qt::QueuedConnection);
        WidgetOf(Form1->Button1)->click();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
  // Otherwise a repeat of this test in the same process would take the old path.
  qunsetenv(variable);

  const QStringList folders = QDir(runDir).entryList({QStringLiteral("*output")}, QDir::Dirs);
  ASSERT_EQ(folders.size(), 1);
  const QString folder = runDir + u'/' + folders[0];
  const QStringList pictures = Pictures(folder);
  EXPECT_GE(pictures.size(), 1);
  // A count of 200 makes pictures 0 to 200, which is 201 files, so fewer shows that the run was
  // cut short.
  EXPECT_LT(pictures.size(), 201);
  for (const QString& picture : pictures)
    EXPECT_EQ(QFileInfo(folder + u'/' + picture).size(), qint64{kPictureFileSize}) << picture.toStdString();
}

}  // namespace
