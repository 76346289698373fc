// The application title comes from the executable's file name.
#include <gtest/gtest.h>

#include <QFile>

#include "Files.h"
#include "ShellTestSupport.h"
#include "Title.h"

namespace {

// Checks the title rule on made-up paths, then the title that the application object of the
// running test program has taken from its own path.
TEST(Title, FromTheExecutablesFileName) {
  struct Row {
    QString path;
    QString title;
  };
  // A null QString equals an empty one, so the rows without a title accept either.
  const Row rows[] = {
      {QStringLiteral("/opt/tools/DuvOduza.exe"), QStringLiteral("Duvoduza")},
      {QStringLiteral("/home/u/pic.maker.new.exe"), QStringLiteral("pic")},
      {QStringLiteral("/X.EXE"), QStringLiteral("X")},
      {QStringLiteral("/usr/bin/.hidden"), QString()},
      {QStringLiteral("/usr/local/bin/TINTARAMA"), QStringLiteral("Tintarama")},
      {QStringLiteral("/usr/bin/tintarama"), QStringLiteral("tintarama")},
      {QStringLiteral("/a.b/NoDot"), QStringLiteral("Nodot")},
      {QStringLiteral("Relative.Name"), QStringLiteral("Relative")},
      {QStringLiteral("/dir/ÄPFEL.bin"), QStringLiteral("Äpfel")},
      {QStringLiteral("/dir/\U0001D400ABC"), QStringLiteral("\U0001D400abc")},
      {QStringLiteral("/dir/trailing/"), QString()},
  };
  for (const Row& row : rows) EXPECT_EQ(TitleFromExeName(row.path), row.title) << row.path.toStdString();
}

using ApplicationTitle = ShellTest;

TEST_F(ApplicationTitle, IsTakenFromTheRunningExecutable) {
  const QString exe = QFile::decodeName(QByteArray::fromStdString(ParamStr0()));
  // The expected title depends on this program's file name, so renaming the test executable means
  // changing both lines. With no dot or capitals in it, the name passes through unchanged.
  ASSERT_TRUE(exe.endsWith(QLatin1String("/tintarama_app_tests")));
  EXPECT_EQ(Application->Title, QStringLiteral("tintarama_app_tests"));
}

}  // namespace
