// Focus and keyboard in the shown window, through real key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "ShellTestSupport.h"

namespace {

class QtKeyboard : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeForm1();
    ShowAndActivate(WidgetOf(Form1));
    ASSERT_EQ(QApplication::activeWindow(), WidgetOf(Form1));
  }

  // A key as the user types it: to whatever has the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  static QString Focused() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
  }

  void FocusOn(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(control->hasFocus());
  }
};

TEST_F(QtKeyboard, StartsInTheCountFieldWithItsTextSelectedAndTypingReplacesIt) {
  EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
  QTest::keyClick(WidgetOf(Form1->Edit1), Qt::Key_5);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->text(), QStringLiteral("5"));
}

TEST_F(QtKeyboard, TabAndShiftTabAlternateBetweenFieldAndButton) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focusAfter;
  };
  const Step steps[] = {
      {Qt::Key_Tab, Qt::NoModifier, "Button1"},        {Qt::Key_Tab, Qt::NoModifier, "Edit1"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "Button1"}, {Qt::Key_Backtab, Qt::ShiftModifier, "Edit1"},
      {Qt::Key_Tab, Qt::ControlModifier, "Edit1"},     {Qt::Key_Tab, Qt::NoModifier, "Button1"},
      {Qt::Key_Tab, Qt::ControlModifier, "Button1"},
  };
  for (const Step& step : steps) {
    Press(step.key, step.modifiers);
    EXPECT_EQ(Focused(), QLatin1String(step.focusAfter)) << "after key " << step.key << " from the step before";
  }
}

TEST_F(QtKeyboard, TabComingBackSelectsTheWholeField) {
  WidgetOf(Form1->Edit1)->setCursorPosition(1);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
}

TEST_F(QtKeyboard, ArrowsWalkTheTabOrderProgressBarIncluded) {
  struct Step {
    QWidget* from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focusAfter;
  };
  const Step steps[] = {
      {WidgetOf(Form1->Button1), Qt::Key_Right, Qt::NoModifier, "ProgressBar1"},
      {WidgetOf(Form1->Button1), Qt::Key_Down, Qt::NoModifier, "ProgressBar1"},
      {WidgetOf(Form1->Button1), Qt::Key_Left, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->Button1), Qt::Key_Up, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->Button1), Qt::Key_Right, Qt::ShiftModifier, "ProgressBar1"},
      {WidgetOf(Form1->Button1), Qt::Key_Right, Qt::AltModifier, "Button1"},
      {WidgetOf(Form1->ProgressBar1), Qt::Key_Right, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->ProgressBar1), Qt::Key_Down, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->ProgressBar1), Qt::Key_Left, Qt::NoModifier, "Button1"},
      {WidgetOf(Form1->ProgressBar1), Qt::Key_Up, Qt::NoModifier, "Button1"},
      {WidgetOf(Form1->ProgressBar1), Qt::Key_Tab, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->Edit1), Qt::Key_Left, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->Edit1), Qt::Key_Right, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->Edit1), Qt::Key_Up, Qt::NoModifier, "Edit1"},
      {WidgetOf(Form1->Edit1), Qt::Key_Down, Qt::NoModifier, "Edit1"},
  };
  for (const Step& step : steps) {
    FocusOn(step.from);
    Press(step.key, step.modifiers);
    EXPECT_EQ(Focused(), QLatin1String(step.focusAfter))
        << "key " << step.key << " with modifiers " << step.modifiers.toInt() << " from "
        << step.from->objectName().toStdString();
  }
}

TEST_F(QtKeyboard, ArrowIntoTheFieldSelectsItAll) {
  FocusOn(WidgetOf(Form1->ProgressBar1));
  Press(Qt::Key_Right);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
}

TEST_F(QtKeyboard, UpAndDownMoveTheCaretInTheField) {
  WidgetOf(Form1->Edit1)->setCursorPosition(3);
  Press(Qt::Key_Up);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->cursorPosition(), 2);
  Press(Qt::Key_Up);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->cursorPosition(), 1);
  Press(Qt::Key_Down);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->cursorPosition(), 2);
  Press(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("0"));
}

TEST_F(QtKeyboard, EnterAndSpaceOnTheButtonStartARunNothingElseDoes) {
  struct Row {
    QWidget* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool startsRun;
  };
  const Row rows[] = {
      {WidgetOf(Form1->Button1), Qt::Key_Return, Qt::NoModifier, true},
      {WidgetOf(Form1->Button1), Qt::Key_Enter, Qt::KeypadModifier, true},
      {WidgetOf(Form1->Button1), Qt::Key_Space, Qt::NoModifier, true},
      {WidgetOf(Form1->Button1), Qt::Key_Return, Qt::ShiftModifier, false},
      {WidgetOf(Form1->Button1), Qt::Key_Return, Qt::ControlModifier, false},
      {WidgetOf(Form1->Button1), Qt::Key_Escape, Qt::NoModifier, false},
      {WidgetOf(Form1->Edit1), Qt::Key_Return, Qt::NoModifier, false},
      {WidgetOf(Form1->Edit1), Qt::Key_Enter, Qt::KeypadModifier, false},
      {WidgetOf(Form1->Edit1), Qt::Key_Escape, Qt::NoModifier, false},
      {WidgetOf(Form1->ProgressBar1), Qt::Key_Return, Qt::NoModifier, false},
  };
  for (const Row& row : rows) {
    WidgetOf(Form1->Edit1)->setText(QStringLiteral("-1"));  // a run makes its folder and ends quietly
    FocusOn(row.focus);
    const qsizetype before = OutputFolders().size();
    Press(row.key, row.modifiers);
    EXPECT_EQ(OutputFolders().size() - before, row.startsRun ? 1 : 0)
        << "key " << row.key << " on " << row.focus->objectName().toStdString();
    EXPECT_EQ(WidgetOf(Form1->Edit1)->text(), QStringLiteral("-1"));
    EXPECT_TRUE(WidgetOf(Form1)->isVisible());
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(QtKeyboard, LeftClickPlacesTheCaretOtherClicksSelectAll) {
  // Clicks as the window system delivers them, a little inside the field.
  QWindow* const window = WidgetOf(Form1)->windowHandle();
  const QPoint inField = WidgetOf(Form1->Edit1)->geometry().topLeft() + QPoint(4, 10);
  FocusOn(WidgetOf(Form1->Button1));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inField);
  EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QString());

  FocusOn(WidgetOf(Form1->Button1));
  QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inField);
  EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
  QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inField);
  if (QWidget* menu = QApplication::activePopupWidget()) menu->close();  // the field's context menu
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
}

TEST_F(QtKeyboard, FocusComesBackWithTheWindowAsItWas) {
  WidgetOf(Form1->Edit1)->setSelection(1, 1);
  QWidget other;
  ShowAndActivate(&other);
  ASSERT_EQ(QApplication::activeWindow(), &other);
  ShowAndActivate(WidgetOf(Form1));
  EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectionStart(), 1);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("0"));

  FocusOn(WidgetOf(Form1->Button1));
  ShowAndActivate(&other);
  ShowAndActivate(WidgetOf(Form1));
  EXPECT_EQ(Focused(), QStringLiteral("Button1"));
}

TEST_F(QtKeyboard, FieldTakesAnyTextBeyondQtsDefaultLimit) {
  WidgetOf(Form1->Edit1)->setText(QString(40000, u'9'));
  WidgetOf(Form1->Edit1)->end(false);
  QTest::keyClicks(WidgetOf(Form1->Edit1), QStringLiteral(" x-$"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->text().size(), 40004);
  EXPECT_TRUE(WidgetOf(Form1->Edit1)->text().endsWith(QStringLiteral(" x-$")));
}

}  // namespace
