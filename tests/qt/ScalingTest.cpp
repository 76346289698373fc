// Forms whose text is not 13 px high scale by T / 13; a missing font gives
// way to one in which the label still fits beside the count field.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "Form1Table.h"
#include "FormFont.h"
#include "ShellTestSupport.h"
#include "TestForms.h"

namespace {

using QtFormScaling = ShellTest;

int TextWidth(const QLabel* label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

TEST(QtFormFont, TextHeightFollowsTheWindowsMetricsOfTheFont) {
  struct Row {
    const char* family;
    int pixelSize;
    int textHeight;
  };
  const Row rows[] = {
      {"Tahoma", 11, 13}, {"Tahoma", 14, 17}, {"Tahoma", 17, 21}, {"Tahoma", 22, 27}, {"DejaVu Sans", 14, 16},
  };
  for (const Row& row : rows) {
    const QFont font = FormFont(QLatin1String(row.family), row.pixelSize);
    ASSERT_EQ(QFontInfo(font).family(), QLatin1String(row.family));
    EXPECT_EQ(TextHeight(font), row.textHeight) << row.family << " " << row.pixelSize << " px";
  }
}

// A name that fontconfig only resolves to another family (an alias) is no
// family of its own: the form font gives way as for a missing one.
TEST(QtFormFont, OnlyAFamilyOfThatNameCounts) {
  struct Row {
    const char* family;
    bool present;
  };
  const Row rows[] = {{"Tahoma", true}, {"DejaVu Sans", true}, {"sans-serif", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.family);
    EXPECT_EQ(HasFamily(QLatin1String(row.family)), row.present);
    const QFont font = FormFont(QLatin1String(row.family), 11);
    EXPECT_EQ(font.family(), row.present ? QLatin1String(row.family) : QLatin1String("DejaVu Sans"));
    EXPECT_EQ(font.stretch(), row.present ? QFont::AnyStretch : QFont::SemiCondensed);
  }
}

TEST_F(QtFormScaling, TextSixteenHighScalesEveryEdgeBySixteenThirteenths) {
  TTestForm* const form = CreateTestForm<kDejaVu14Form>();
  EXPECT_EQ(TextHeight(WidgetOf(form)->font()), 16);
  EXPECT_EQ(WidgetOf(form)->font().pixelSize(), 14);

  EXPECT_EQ(WidgetOf(form)->size(), QSize(290, 132));
  EXPECT_EQ(WidgetOf(form)->minimumSize(), WidgetOf(form)->maximumSize());
  EXPECT_EQ(WidgetOf(form->Edit1)->geometry(), QRect(127, 26, 149, 24));  // height from the font: 16 + 8
  EXPECT_EQ(WidgetOf(form->Button1)->geometry(), QRect(10, 86, 268, 31));
  EXPECT_EQ(WidgetOf(form->ProgressBar1)->geometry(), QRect(10, 59, 266, 20));
  // The label takes its size from its text.
  EXPECT_EQ(WidgetOf(form->Label1)->geometry(), QRect(10, 30, TextWidth(WidgetOf(form->Label1)), 16));
}

TEST_F(QtFormScaling, MissingFontGivesWayToOneWhereTheLabelFits) {
  TTestForm* const form = CreateTestForm<kMissingFontForm>();
  const QFontInfo used(WidgetOf(form)->font());
  EXPECT_TRUE(used.family().startsWith(QLatin1String("DejaVu Sans"))) << used.family().toStdString();
  EXPECT_EQ(TextHeight(WidgetOf(form)->font()), 13);

  EXPECT_EQ(WidgetOf(form)->size(), QSizeOf(kForm1ClientSize));
  EXPECT_EQ(WidgetOf(form->Edit1)->geometry(), QRect(103, 21, 121, 21));
  EXPECT_EQ(WidgetOf(form->Button1)->geometry(), QRect(8, 70, 218, 25));
  EXPECT_EQ(WidgetOf(form->ProgressBar1)->geometry(), QRect(8, 48, 216, 16));
  EXPECT_EQ(WidgetOf(form->Label1)->geometry(), QRect(8, 24, TextWidth(WidgetOf(form->Label1)), 13));
  EXPECT_LT(WidgetOf(form->Label1)->geometry().right(), WidgetOf(form->Edit1)->geometry().left());
}

}  // namespace
