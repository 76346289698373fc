// The window on a screen of 120 dpi that Qt does not scale by itself (see the
// test's screen in CMakeLists.txt): the font keeps its point size (14 px) and
// the layout follows T / 13 with T = 17.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "Form1Table.h"
#include "FormFont.h"
#include "ShellTestSupport.h"

namespace {

using QtForm1At120Dpi = ShellTest;

TEST_F(QtForm1At120Dpi, FontKeepsItsPointSizeAndTheLayoutScales) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 120);
  ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1);
  MakeForm1();
  EXPECT_EQ(WidgetOf(Form1)->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(WidgetOf(Form1)->font().pixelSize(), 14);
  EXPECT_EQ(TextHeight(WidgetOf(Form1)->font()), 17);

  EXPECT_EQ(WidgetOf(Form1)->size(), QSizeOf(kForm1ClientSizeAt120Dpi));
  EXPECT_EQ(WidgetOf(Form1)->minimumSize(), WidgetOf(Form1)->maximumSize());
  EXPECT_EQ(WidgetOf(Form1->Edit1)->geometry(), QRectOf(kForm1Edit1At120Dpi));
  EXPECT_EQ(WidgetOf(Form1->Button1)->geometry(), QRectOf(kForm1Button1At120Dpi));
  EXPECT_EQ(WidgetOf(Form1->ProgressBar1)->geometry(), QRectOf(kForm1ProgressBar1At120Dpi));
  const int labelWidth = QFontMetrics(WidgetOf(Form1)->font()).horizontalAdvance(WidgetOf(Form1->Label1)->text());
  EXPECT_EQ(WidgetOf(Form1->Label1)->geometry(), QRect(10, 31, labelWidth, 17));
  EXPECT_LT(WidgetOf(Form1->Label1)->geometry().right(), WidgetOf(Form1->Edit1)->geometry().left());
}

}  // namespace
