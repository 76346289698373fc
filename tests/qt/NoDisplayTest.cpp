// Without a display it can open the program says so and exits with 1 instead
// of crashing. Unless the user chose a platform it asks for X11 itself: the
// window places itself, which Wayland does not allow, so under Wayland it
// needs XWayland, and says so. Its one line is all of standard error: none of
// Qt's own lines, one of which would tell the user to reinstall.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct NoDisplayCase {
  const char* name;
  const char* waylandDisplay;  // nullptr: unset
  const char* platform;        // QT_QPA_PLATFORM, nullptr: unset
  const char* said;            // words the program's message holds
};

class QtNoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(QtNoDisplay, ProgramExplainsAndExitsWithOne) {
  const NoDisplayCase& setting = GetParam();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QLatin1String(variable));
  if (setting.waylandDisplay)
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(setting.waylandDisplay));
  if (setting.platform) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(setting.platform));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TINTARAMA_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.startsWith(QLatin1String("Tintarama cannot start: "))) << errors.toStdString();
  EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
  EXPECT_TRUE(errors.endsWith(QLatin1Char('\n'))) << errors.toStdString();
  EXPECT_TRUE(
      errors.contains(QLatin1String("no ") + QLatin1String(setting.said) + QLatin1String("display could be opened")))
      << errors.toStdString();
  if (!setting.platform) {
    EXPECT_TRUE(errors.contains(QLatin1String("XWayland"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QLatin1String("wayland\""), Qt::CaseInsensitive)) << errors.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, QtNoDisplay,
    testing::Values(NoDisplayCase{"NoDisplayAtAll", nullptr, nullptr, "X11 "},
                    NoDisplayCase{"WaylandWithoutXWayland", "wayland-tintarama-none", nullptr, "X11 "},
                    NoDisplayCase{"PlatformTheUserChose", nullptr, "xcb", ""}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

}  // namespace

// A platform that cannot start for another reason than a missing display is
// told in Qt's own words, which name it, and not as a missing display.
TEST(QtStartFailure, APlatformThatCannotLoadIsNamedNotTakenForNoDisplay) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("tintarama-none"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TINTARAMA_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.startsWith(QLatin1String("Tintarama cannot start: "))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QLatin1String("tintarama-none"))) << errors.toStdString();
  EXPECT_FALSE(errors.contains(QLatin1String("display could be opened"))) << errors.toStdString();
}
