// What assistive technology learns about the window's controls: the roles
// and names a screen reader announces, the field named by its label, and the
// bar's value.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QPair>
#include <QTest>

#include "ShellTestSupport.h"

namespace {

// Makes a fresh Form1 for each test and reads its controls through Qt's accessibility interfaces,
// the same objects a screen reader's platform bridge queries. The base fixture's SetUp has to run
// before MakeForm1, and the tests then reach the controls through the global Form1. Interface
// turns a widget into its accessible object, from which the tests take role, name, relations and
// value. One test also shows the window, because it sends a key and watches the focus.
class QtForm1Accessibility : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeForm1();
  }

  // A null is recorded as a failure without ending the test, so it still reaches the caller. Qt
  // keeps the interface in its own cache, and callers don't delete it.
  static QAccessibleInterface* Interface(QWidget* control) {
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(control);
    EXPECT_NE(face, nullptr);
    return face;
  }
};

TEST_F(QtForm1Accessibility, ControlsReadAsTheyShow) {
  struct Row {
    QWidget* control;
    QAccessible::Role role;
    const char* name;
  };
  const Row rows[] = {
      {WidgetOf(Form1->Label1), QAccessible::StaticText, "Generate Bitmaps:"},
      {WidgetOf(Form1->Edit1), QAccessible::EditableText, "Generate Bitmaps:"},
      {WidgetOf(Form1->Button1), QAccessible::Button, "Generate"},
      {WidgetOf(Form1->ProgressBar1), QAccessible::ProgressBar, "Progress"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control->objectName().toStdString());
    QAccessibleInterface* const face = Interface(row.control);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), row.role);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(row.name));
    EXPECT_EQ(face->parent()->object(), WidgetOf(Form1));
  }
  // The typed count is the field's value and stays apart from its name, which is the label's text.
  EXPECT_EQ(Interface(WidgetOf(Form1->Edit1))->text(QAccessible::Value), QStringLiteral("200"));
}

TEST_F(QtForm1Accessibility, TheWindowIsAWindowNamedByItsCaption) {
  QAccessibleInterface* const window = Interface(WidgetOf(Form1));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("tintarama.example - Tintarama"));
  EXPECT_EQ(window->childCount(), 4);
}

TEST_F(QtForm1Accessibility, TheLabelNamesTheFieldWithoutAKey) {
  EXPECT_EQ(WidgetOf(Form1->Label1)->buddy(), WidgetOf(Form1->Edit1));
  EXPECT_EQ(WidgetOf(Form1->Label1)->text(), QStringLiteral("Generate Bitmaps:"));
  QAccessibleInterface* const field = Interface(WidgetOf(Form1->Edit1));
  const auto labels = field->relations(QAccessible::Label);
  // Each relation is a pair of an interface and its relation flags, so first leads to the label.
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->object(), WidgetOf(Form1->Label1));
  // No accelerator: nothing for a screen reader to announce as a key, and
  // Alt with the label's first letter leaves the focus where it is.
  EXPECT_EQ(field->text(QAccessible::Accelerator), QString());
  EXPECT_EQ(Interface(WidgetOf(Form1->Button1))->text(QAccessible::Accelerator), QString());
  ShowAndActivate(WidgetOf(Form1));
  // The focus starts on the button so that a jump to the field, the label's buddy, would be
  // noticed.
  WidgetOf(Form1->Button1)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Form1->Button1));
}

TEST_F(QtForm1Accessibility, TheBarsValueIsItsShownPosition) {
  QAccessibleValueInterface* const value = Interface(WidgetOf(Form1->ProgressBar1))->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue().toInt(), 0);
  EXPECT_EQ(value->maximumValue().toInt(), 100);
  // Positions outside 0 to 100 are held at the nearer end, so 150 reads as 100 and -20 as 0. The
  // last row climbs back from the lower end.
  const QPair<qint64, int> rows[] = {{0, 0}, {37, 37}, {150, 100}, {-20, 0}, {100, 100}};
  for (const auto& [set, shown] : rows) {
    Form1->ProgressBar1->SetPosition(set);
    EXPECT_EQ(value->currentValue().toInt(), shown) << "position " << set;
  }
}

}  // namespace
