// The application title comes from the executable's file name.
#include <gtest/gtest.h>

#include <QFile>

#include "Files.h"
#include "ShellTestSupport.h"
#include "TitleRows.h"

namespace {

using QtApplicationTitle = ShellTest;

TEST_F(QtApplicationTitle, IsTakenFromTheRunningExecutable) {
  const QString exe = QFile::decodeName(QByteArray::fromStdString(ParamStr0()));
  ASSERT_TRUE(exe.endsWith(QLatin1String("/tintarama_qt_shell_tests")));
  EXPECT_EQ(Application->Title, u"tintarama_qt_shell_tests");
}

// With Qt's own lower-casing.
TEST(QtTitleRule, FromTheExecutablesFileName) { ExpectTitlesFromExeNames(TApplication::LowerCase); }

}  // namespace
