// Focus and keyboard in the shown window, through real key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <string_view>
#include <utility>

#include "Form1Table.h"
#include "ShellTestSupport.h"

namespace {

// Shows and activates Form1 before each test, because keys go to the widget with the focus and
// there is none without an active window. One Press turns a step of the keyboard table into Qt's
// key and modifiers and hands it to the other, which sends it. Control and Focused translate
// between the table's control names and the widgets. Whether a key clicked the button is told by
// the number of output folders, since each run makes one.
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
    // The focus is looked up at every press, so a series of keys follows it from control to
    // control.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  // A key of the table as Qt delivers it: Shift+Tab as Backtab, the keypad's
  // Enter as Enter with the keypad modifier.
  static void Press(const TForm1KeyStep& step) {
    static constexpr std::pair<TForm1Key, Qt::Key> keys[] = {
        {TForm1Key::Tab, Qt::Key_Tab},           {TForm1Key::Left, Qt::Key_Left},
        {TForm1Key::Right, Qt::Key_Right},       {TForm1Key::Up, Qt::Key_Up},
        {TForm1Key::Down, Qt::Key_Down},         {TForm1Key::Return, Qt::Key_Return},
        {TForm1Key::KeypadEnter, Qt::Key_Enter}, {TForm1Key::Space, Qt::Key_Space},
        {TForm1Key::Escape, Qt::Key_Escape},
    };
    // Remains unknown if the table uses a key that has no pair above, so a new TForm1Key needs its
    // pair there.
    Qt::Key key = Qt::Key_unknown;
    for (const auto& [tableKey, qtKey] : keys)
      if (tableKey == step.key) key = qtKey;
    Qt::KeyboardModifiers modifiers;
    if (step.modifiers & kShift) modifiers |= Qt::ShiftModifier;
    if (step.modifiers & kControl) modifiers |= Qt::ControlModifier;
    if (step.modifiers & kAlt) modifiers |= Qt::AltModifier;
    if (step.key == TForm1Key::KeypadEnter) modifiers |= Qt::KeypadModifier;
    // Comes after the modifiers are gathered, since it depends on Shift. Shift stays set beside
    // Backtab.
    if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) key = Qt::Key_Backtab;
    Press(key, modifiers);
  }

  static QString Focused() {
    const QWidget* focused = QApplication::focusWidget();
    // With no focus the comparison fails with a readable name instead of reaching through a null
    // pointer.
    return focused ? focused->objectName() : QStringLiteral("(none)");
  }

  void FocusOn(QWidget* control) {
    // The reason is neither Tab nor mouse, so the field isn't entered as if by the keyboard before
    // the step under test.
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(control->hasFocus());
  }

  static QWidget* Control(const char* name) {
    // The table names controls by object name. A name that no direct child has gives null.
    return WidgetOf(Form1)->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
  }
};

TEST_F(QtKeyboard, StartsInTheCountFieldWithItsTextSelectedAndTypingReplacesIt) {
  EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
  // The key replaces the selected 200. With the caret merely at the end the text would become
  // 2005.
  QTest::keyClick(WidgetOf(Form1->Edit1), Qt::Key_5);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->text(), QStringLiteral("5"));
}

// Every row of the window's keyboard table (Form1Table.h), each from the
// focus it names, with a count that makes a run end quietly at once.
TEST_F(QtKeyboard, EachKeyOfTheTableMovesTheFocusAndClicksAsItSays) {
  for (const TForm1KeyStep& step : kForm1Keys) {
    SCOPED_TRACE(KeyStepName(step));
    WidgetOf(Form1->Edit1)->setText(QStringLiteral("-1"));  // a run makes its folder and ends quietly
    FocusOn(Control(step.focusBefore));
    // Runs of earlier rows may have left folders, so only the difference belongs to this step.
    const qsizetype before = OutputFolders().size();
    Press(step);
    EXPECT_EQ(Focused(), QString::fromLatin1(step.focusAfter));
    EXPECT_EQ(OutputFolders().size() - before, step.clicksButton ? 1 : 0);
    EXPECT_EQ(WidgetOf(Form1->Edit1)->text(), QStringLiteral("-1"));
    // Coming to the field by keyboard selects all of it.
    if (std::string_view(step.focusAfter) == "Edit1" && std::string_view(step.focusBefore) != "Edit1") {
      // A step that began in the field is left out, since it doesn't enter it. The names are
      // compared as string_view because plain char pointers would compare addresses.
      EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("-1"));
    }
    EXPECT_TRUE(WidgetOf(Form1)->isVisible());
  }
  // No row may raise an error, so a count of -1 ends its run without a box.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(QtKeyboard, TabComingBackSelectsTheWholeField) {
  // Drops the selection made at the start, so the one found later can only come from the return.
  // The first Tab goes to the button and the second back to the field, as the bar is no tab stop.
  WidgetOf(Form1->Edit1)->setCursorPosition(1);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
}

TEST_F(QtKeyboard, ArrowIntoTheFieldSelectsItAll) {
  // The bar takes no focus by Tab or click, but setFocus works whatever the focus policy.
  FocusOn(WidgetOf(Form1->ProgressBar1));
  Press(Qt::Key_Right);
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
}

TEST_F(QtKeyboard, UpAndDownMoveTheCaretInTheField) {
  // The caret starts behind the last character of 200. Up takes it to 2 and then 1, and Down back
  // to 2. Shift+Up then extends from 2 to 1, which selects the middle 0.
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

TEST_F(QtKeyboard, LeftClickPlacesTheCaretOtherClicksSelectAll) {
  // Clicks as the window system delivers them, a little inside the field.
  QWindow* const window = WidgetOf(Form1)->windowHandle();
  const QPoint inField = WidgetOf(Form1->Edit1)->geometry().topLeft() + QPoint(4, 10);
  FocusOn(WidgetOf(Form1->Button1));
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inField);
  EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QString());

  FocusOn(WidgetOf(Form1->Button1));
  // Press and release are sent apart so that the selection is checked both before and after the
  // release.
  QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inField);
  EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
  QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inField);
  if (QWidget* menu = QApplication::activePopupWidget()) menu->close();  // the field's context menu
  EXPECT_EQ(WidgetOf(Form1->Edit1)->selectedText(), QStringLiteral("200"));
}

TEST_F(QtKeyboard, FocusComesBackWithTheWindowAsItWas) {
  // Selects one character from index 1, the middle 0 of 200. Selecting the whole field on return
  // would give 200 instead.
  WidgetOf(Form1->Edit1)->setSelection(1, 1);
  // A plain second window that takes the activation away from the form.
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
  // 40000 characters are more than QLineEdit's default limit of 32767. end(false) puts the caret
  // behind them without selecting, so the four typed characters are added and make 40004.
  WidgetOf(Form1->Edit1)->setText(QString(40000, u'9'));
  WidgetOf(Form1->Edit1)->end(false);
  QTest::keyClicks(WidgetOf(Form1->Edit1), QStringLiteral(" x-$"));
  EXPECT_EQ(WidgetOf(Form1->Edit1)->text().size(), 40004);
  EXPECT_TRUE(WidgetOf(Form1->Edit1)->text().endsWith(QStringLiteral(" x-$")));
}

}  // namespace
