// The window as its description builds it, at 96 dpi.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <limits>

#include "Form1Table.h"
#include "FormFont.h"
#include "Placement.h"
#include "ShellTestSupport.h"

namespace {

// Builds the form but does not show it; a test that needs it on the screen calls ShowAndActivate
// itself. The resolution is checked first, since the expected sizes hold for 96 dpi, and a failed
// ASSERT here keeps the test body from running.
class QtForm1Layout : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    MakeForm1();
  }
};

TEST_F(QtForm1Layout, ControlsSitWhereTheTableHasThem) {
  const QWidget* const controls[] = {WidgetOf(Form1->Label1), WidgetOf(Form1->Edit1), WidgetOf(Form1->Button1),
                                     WidgetOf(Form1->ProgressBar1)};
  // Widgets and table rows are paired by index, so a row added to the table stops the build until
  // its widget is listed above, in the same place.
  static_assert(std::size(controls) == std::size(kForm1Controls));
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    const TForm1Control& row = kForm1Controls[i];
    SCOPED_TRACE(row.name);
    ASSERT_NE(controls[i], nullptr);
    EXPECT_EQ(controls[i]->objectName(), QLatin1String(row.name));
    // geometry() is relative to the parent, so the bounds compared next count from the form's
    // client area only if the form is the direct parent.
    EXPECT_EQ(controls[i]->parentWidget(), WidgetOf(Form1));
    EXPECT_EQ(controls[i]->geometry(), QRectOf(row.bounds));
  }
}

// Equal minimum and maximum sizes are what keep the window from being resized.
TEST_F(QtForm1Layout, ClientAreaIsFixedAt236By107) {
  EXPECT_EQ(WidgetOf(Form1)->size(), QSizeOf(kForm1ClientSize));
  EXPECT_EQ(WidgetOf(Form1)->minimumSize(), QSizeOf(kForm1ClientSize));
  EXPECT_EQ(WidgetOf(Form1)->maximumSize(), QSizeOf(kForm1ClientSize));
}

TEST_F(QtForm1Layout, TitleBarHasSystemMenuAndCloseButtonOnly) {
  const Qt::WindowFlags flags = WidgetOf(Form1)->windowFlags();
  EXPECT_TRUE(WidgetOf(Form1)->isWindow());
  EXPECT_EQ(WidgetOf(Form1)->parentWidget(), nullptr);
  for (const Qt::WindowType wanted :
       {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
    EXPECT_TRUE(flags.testFlag(wanted)) << wanted;
  // Qt::Tool is several bits, the one for a plain window among them; testFlag wants them all set,
  // so an ordinary window does not count as a tool window.
  for (const Qt::WindowType unwanted : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                        Qt::WindowContextHelpButtonHint, Qt::WindowStaysOnTopHint, Qt::Tool})
    EXPECT_FALSE(flags.testFlag(unwanted)) << unwanted;
}

TEST_F(QtForm1Layout, CaptionFontAndBackground) {
  EXPECT_EQ(WidgetOf(Form1)->windowTitle(), QStringLiteral("tintarama.example - Tintarama"));
  EXPECT_EQ(WidgetOf(Form1)->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(WidgetOf(Form1)->font().pixelSize(), 11);
  // The layout scales by text height over 13, so a height of 13 gives a ratio of 1 and the table's
  // bounds apply as they stand.
  EXPECT_EQ(TextHeight(WidgetOf(Form1)->font()), 13);
  for (QWidget* control :
       {static_cast<QWidget*>(WidgetOf(Form1->Label1)), static_cast<QWidget*>(WidgetOf(Form1->Edit1)),
        static_cast<QWidget*>(WidgetOf(Form1->Button1)), static_cast<QWidget*>(WidgetOf(Form1->ProgressBar1))})
    EXPECT_EQ(control->font(), WidgetOf(Form1)->font()) << control->objectName().toStdString();
  EXPECT_EQ(WidgetOf(Form1)->backgroundRole(), QPalette::Button);
  EXPECT_TRUE(WidgetOf(Form1)->autoFillBackground());
}

// The lowest row of dark (text) pixels within area, or -1.
int LowestInkRow(const QImage& image, const QRect& area) {
  // Goes upwards from the bottom, so the first dark pixel met lies in the lowest such row. QRect's
  // bottom() and right() are inclusive, hence >= and <=; an empty area gives -1.
  for (int y = area.bottom(); y >= area.top(); --y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) return y;
  return -1;
}

TEST_F(QtForm1Layout, LabelTextIsLevelWithTheFieldsText) {
  QImage look(WidgetOf(Form1)->size(), QImage::Format_RGB32);  // one pixel per unit, whatever the screen's ratio
  // render() paints a hidden widget too, so the form need not be shown.
  WidgetOf(Form1)->render(&look);
  // "G" of the label and "2" of the field stand on the baseline.
  const QRect label = WidgetOf(Form1->Label1)->geometry();
  const QRect field = WidgetOf(Form1->Edit1)->geometry();
  // Six pixels from the left take in the first letter but not the "p" of "Bitmaps", whose
  // descender would lie below the baseline.
  const int labelBaseline = LowestInkRow(look, QRect(label.left(), label.top(), 6, label.height()));
  // Moved in by 3 pixels on the left, top and bottom (hence height - 6), so that the field's frame
  // is not taken for text.
  const int fieldBaseline = LowestInkRow(look, QRect(field.left() + 3, field.top() + 3, 6, field.height() - 6));
  // Without this, two searches that found nothing would agree at -1 and the comparison below would
  // pass.
  ASSERT_GT(labelBaseline, label.top());
  EXPECT_EQ(labelBaseline, fieldBaseline);
}

TEST_F(QtForm1Layout, ControlTextsAndSettings) {
  EXPECT_EQ(WidgetOf(Form1->Label1)->text(), QStringLiteral("Generate Bitmaps:"));
  EXPECT_EQ(WidgetOf(Form1->Label1)->textFormat(), Qt::PlainText);
  // The field's name for assistive technology; with no accelerator marker in
  // the text it brings no key (see AccessibilityTest).
  EXPECT_EQ(WidgetOf(Form1->Label1)->buddy(), WidgetOf(Form1->Edit1));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->text(), QStringLiteral("200"));
  // QLineEdit's own default is 32767, so the limit has to be raised explicitly.
  EXPECT_EQ(WidgetOf(Form1->Edit1)->maxLength(), std::numeric_limits<int>::max());
  EXPECT_EQ(WidgetOf(Form1->Edit1)->echoMode(), QLineEdit::Normal);
  // With no validator the field takes text that is not a number, so typing alone does not
  // guarantee a valid count.
  EXPECT_EQ(WidgetOf(Form1->Edit1)->validator(), nullptr);
  EXPECT_EQ(WidgetOf(Form1->Button1)->text(), QStringLiteral("Generate"));
  EXPECT_FALSE(WidgetOf(Form1->Button1)->autoDefault());
  EXPECT_FALSE(WidgetOf(Form1->Button1)->isDefault());
  EXPECT_EQ(WidgetOf(Form1->ProgressBar1)->minimum(), 0);
  EXPECT_EQ(WidgetOf(Form1->ProgressBar1)->maximum(), 100);
  EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
  EXPECT_EQ(WidgetOf(Form1->ProgressBar1)->orientation(), Qt::Horizontal);
  EXPECT_FALSE(WidgetOf(Form1->ProgressBar1)->isTextVisible());
}

TEST_F(QtForm1Layout, TabOrderAndTabStops) {
  // The controls in the order the focus chain passes them.
  QList<QWidget*> order;
  // The focus chain is a ring, so the walk ends on coming back to the form. Widgets other than
  // these three are passed over, so the test fixes their relative order only.
  for (QWidget* w = WidgetOf(Form1)->nextInFocusChain(); w != WidgetOf(Form1); w = w->nextInFocusChain())
    if (w == WidgetOf(Form1->Edit1) || w == WidgetOf(Form1->Button1) || w == WidgetOf(Form1->ProgressBar1))
      order.append(w);
  EXPECT_EQ(order, (QList<QWidget*>{WidgetOf(Form1->Edit1), WidgetOf(Form1->Button1), WidgetOf(Form1->ProgressBar1)}));
  EXPECT_TRUE(WidgetOf(Form1->Edit1)->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(WidgetOf(Form1->Button1)->focusPolicy() & Qt::TabFocus);
  // The bar has its place in the chain, yet Tab passes over it because its policy accepts no
  // focus.
  EXPECT_EQ(WidgetOf(Form1->ProgressBar1)->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(WidgetOf(Form1->Label1)->focusPolicy(), Qt::NoFocus);
}

TEST_F(QtForm1Layout, HiddenAtItsStoredPositionUntilShown) {
  EXPECT_FALSE(WidgetOf(Form1)->isVisible());
  EXPECT_EQ(WidgetOf(Form1)->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(QtForm1Layout, FirstShownCentredOnTheWorkAreaAndOnlyOnce) {
  ShowAndActivate(WidgetOf(Form1));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect frame = WidgetOf(Form1)->frameGeometry();
  const QRect work = screen->availableGeometry();
  // Centres the outer frame, title bar included, within the work area, which leaves out space
  // reserved by panels; using the client size would put the window off centre.
  const TPoint centred =
      CentredPosition({work.x(), work.y(), work.width(), work.height()}, {frame.width(), frame.height()}, {0, 0});
  EXPECT_EQ(frame.topLeft(), QPoint(centred.X, centred.Y));
  EXPECT_EQ(WidgetOf(Form1)->size(), QSizeOf(kForm1ClientSize));

  // A position set by hand has to survive hiding and showing again; centring on every show would
  // move the window away from (10, 20).
  WidgetOf(Form1)->move(10, 20);
  WidgetOf(Form1)->hide();
  ShowAndActivate(WidgetOf(Form1));
  EXPECT_EQ(WidgetOf(Form1)->pos(), QPoint(10, 20));
}

}  // namespace
