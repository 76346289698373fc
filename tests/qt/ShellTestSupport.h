// Support for tests of the window and the shell: a fresh application object
// per test, every box recorded instead of shown, runs kept in a temporary
// folder, and the random sequence that runs draw from, predicted.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "Application.h"
#include "ApplicationToolkit.h"
#include "Form1Table.h"
#include "FormToolkit.h"
#include "MessageBox.h"
#include "StdCtrlsToolkit.h"
#include "TestApplication.h"
#include "Unit1.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Form1 of the real description, its runs writing beside RunExePath().
  TForm1* MakeForm1();
  // Shows the window as the event loop would and lets the activation through.
  static void ShowAndActivate(QWidget* window);

  // A temporary folder of the test's own, made when first asked for.
  QTemporaryDir& Dir();
  QString RunExePath() { return Dir().filePath(QStringLiteral("Tintarama")); }
  // The folders that runs made, by name.
  QStringList OutputFolders();
  QString FolderPath(const QString& folder) { return Dir().filePath(folder); }
  // The picture files in a folder, by name.
  static QStringList Pictures(const QString& folderPath);

  std::vector<TMessageBoxRequest> boxes_;
  std::function<void(const TMessageBoxRequest&)> onBox_;  // runs while a box would be up

 private:
  std::optional<TTestApplication> application_;
  std::optional<QTemporaryDir> dir_;
};

// The random source as runs use it, on a copy of the seed.
class RandomSequence {
 public:
  explicit RandomSequence(std::uint32_t seed) : seed_(seed) {}
  std::int32_t Next(std::int32_t range);
  std::int32_t NextFolder() { return Next(999999999); }
  // Blue, green and red as a picture stores them.
  std::vector<std::uint8_t> NextColourBytes();

 private:
  std::uint32_t seed_;
};

// The first pixel's bytes (blue, green, red) of a picture file; empty when the
// file is not a complete picture of 300 x 300.
std::vector<std::uint8_t> FirstPixel(const QString& path);

// A size and bounds of the table (Form1Table.h) as Qt's.
inline QSize QSizeOf(const TSize& size) { return {size.Width, size.Height}; }
inline QRect QRectOf(const TBounds& bounds) { return {bounds.Left, bounds.Top, bounds.Width, bounds.Height}; }

// Readable values in failure messages.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
