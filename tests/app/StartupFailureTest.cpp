// The report of an error before the event loop: text, module and offset.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "StartupFailure.h"

namespace {

// Checks the two halves of the startup report in their Qt form: the text built from class name,
// code location and message, and the lookup that turns a code address into such a location. The
// first is compared with whole expected texts, the second with addresses whose module is known
// beforehand.
TEST(StartupFailureText, TwoLinesEachEndedByCrLf) {
  struct Row {
    QString className;
    TCodeLocation where;
    QString message;
    QString text;
  };
  const QString module = QStringLiteral("Tintarama");
  const Row rows[] = {
      {QStringLiteral("EResNotFound"),
       {module, 0x1A2B},
       QStringLiteral("Resource TFORM1 not found"),
       QStringLiteral("Exception EResNotFound in module Tintarama at 00001A2B.\r\nResource TFORM1 not found.\r\n")},
      {QStringLiteral("Exception"),
       {module, 0xDEADBEEF},
       QStringLiteral("Ends in a full stop."),
       QStringLiteral("Exception Exception in module Tintarama at DEADBEEF.\r\nEnds in a full stop.\r\n")},
      // Only a final full stop keeps another one away here.
      {QStringLiteral("EConvertError"),
       {module, 0},
       QStringLiteral("''x'' (quoted)"),
       QStringLiteral("Exception EConvertError in module Tintarama at 00000000.\r\n''x'' (quoted).\r\n")},
      {QStringLiteral("EInOutError"),
       {module, 16},
       QStringLiteral("Which one?"),
       QStringLiteral("Exception EInOutError in module Tintarama at 00000010.\r\nWhich one?.\r\n")},
      {QStringLiteral("Exception"),
       {QStringLiteral("libQt6Core.so.6"), 0x123456789},
       QString(),
       QStringLiteral("Exception Exception in module libQt6Core.so.6 at 123456789.\r\n\r\n")},
  };
  for (const Row& row : rows)
    EXPECT_EQ(StartupFailureText(row.className, row.where, row.message), row.text) << row.text.toStdString();
}

TEST(LocateCode, NamesTheModuleAndTheOffsetInIt) {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  // This function is linked into the test program itself, so the module must be the executable.
  const TCodeLocation own = LocateCode(reinterpret_cast<const void*>(&StartupFailureText));
  EXPECT_EQ(own.Module, executable.fileName());
  EXPECT_GT(own.Offset, 0u);
  // The offset counts from the start of the module, so it has to be smaller than the file; an
  // absolute address would normally be far beyond that.
  EXPECT_LT(own.Offset, std::uintptr_t(executable.size()));

  // qVersion lives in Qt's core library, so this holds only while Qt is linked as a shared
  // library. Just the start of the name is compared, as version numbers follow it.
  const TCodeLocation qt = LocateCode(reinterpret_cast<const void*>(&qVersion));
  EXPECT_TRUE(qt.Module.startsWith(QLatin1String("libQt6Core.so"))) << qt.Module.toStdString();

  // An address in no module falls back to the executable with offset 0.
  const TCodeLocation unknown = LocateCode(nullptr);
  EXPECT_EQ(unknown.Module, executable.fileName());
  EXPECT_EQ(unknown.Offset, 0u);
}

}  // namespace
