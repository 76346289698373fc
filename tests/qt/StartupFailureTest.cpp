// The report of an error before the event loop: module and offset.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "StartupFailure.h"

namespace {

// The offset counts from where the module is loaded, so it is held against the file size.
TEST(QtLocateCode, NamesTheModuleAndTheOffsetInIt) {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  const TCodeLocation own = LocateCode(reinterpret_cast<const void*>(&LocateCode));
  EXPECT_EQ(QString::fromStdU16String(own.Module), executable.fileName());
  EXPECT_GT(own.Offset, 0u);
  EXPECT_LT(own.Offset, std::uintptr_t(executable.size()));

  // qVersion lives in Qt's core library; a prefix is compared because a version number follows
  // ".so".
  const TCodeLocation qt = LocateCode(reinterpret_cast<const void*>(&qVersion));
  const QString qtModule = QString::fromStdU16String(qt.Module);
  EXPECT_TRUE(qtModule.startsWith(QLatin1String("libQt6Core.so"))) << qtModule.toStdString();

  // An address in no module gives the executable with offset 0.
  const TCodeLocation unknown = LocateCode(nullptr);
  EXPECT_EQ(QString::fromStdU16String(unknown.Module), executable.fileName());
  EXPECT_EQ(unknown.Offset, 0u);
}

}  // namespace
