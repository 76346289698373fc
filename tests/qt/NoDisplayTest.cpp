// Without any display the program says so and exits with 1 instead of crashing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(QtNoDisplay, ProgramExplainsAndExitsWithOne) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // A platform named in QT_QPA_PLATFORM, such as offscreen, would let the program start without a
  // display, so it is removed along with the two display variables.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QLatin1String(variable));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TINTARAMA_PROGRAM), {});
  // The wait also fails when the program could not be started, and then the exit checks below
  // would mean nothing.
  ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.contains(QLatin1String("no display could be opened"))) << errors.toStdString();
}

}  // namespace
