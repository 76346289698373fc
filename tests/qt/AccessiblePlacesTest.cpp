// Where assistive technology is told the window's controls are: in the
// screen's own pixels, each edge where Qt's painting puts it, at whatever
// scale Qt applies (CMakeLists.txt runs these at 1.25, 1.5 and 2 too); the
// control and the character at a point are the ones drawn there. And the
// program's own interfaces read as Qt's own interfaces of the same kind.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <cmath>

#include "ShellTestSupport.h"

namespace {

class QtAccessiblePlaces : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeForm1();
    ShowAndActivate(WidgetOf(Form1));
  }

  static QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

  // Where Qt paints a logical edge of a window, in its pixels.
  static int Edge(int logical) { return static_cast<int>(std::floor(logical * Ratio() + 0.5)); }
  static qreal Ratio() { return WidgetOf(Form1)->devicePixelRatioF(); }

  // A rectangle in a window's logical coordinates, as painted on the screen.
  static QRect Painted(const QWidget* window, const QRect& inWindow) {
    const QPoint origin(Edge(window->geometry().x()), Edge(window->geometry().y()));
    return QRect(QPoint(Edge(inWindow.left()), Edge(inWindow.top())),
                 QPoint(Edge(inWindow.left() + inWindow.width()) - 1, Edge(inWindow.top() + inWindow.height()) - 1))
        .translated(origin);
  }
  static QRect Painted(const QRect& inWindow) { return Painted(WidgetOf(Form1), inWindow); }

  static std::vector<QWidget*> Controls() {
    return {WidgetOf(Form1->Label1), WidgetOf(Form1->Edit1), WidgetOf(Form1->Button1), WidgetOf(Form1->ProgressBar1)};
  }
};

TEST_F(QtAccessiblePlaces, EachControlIsWhereItIsPaintedAndFoundAtItsCentre) {
  QAccessibleInterface* const window = Interface(WidgetOf(Form1));
  EXPECT_EQ(window->rect(), Painted(WidgetOf(Form1)->rect()));
  EXPECT_EQ(Interface(qApp)->childAt(window->rect().center().x(), window->rect().center().y()), window);
  for (QWidget* control : Controls()) {
    SCOPED_TRACE(control->objectName().toStdString());
    const QRect place = Interface(control)->rect();
    EXPECT_EQ(place, Painted(control->geometry()));
    EXPECT_EQ(window->childAt(place.center().x(), place.center().y()), Interface(control));
    // The corners are the control's; a pixel beyond them is not.
    EXPECT_EQ(window->childAt(place.left(), place.top()), Interface(control));
    EXPECT_EQ(window->childAt(place.right(), place.bottom()), Interface(control));
    EXPECT_NE(window->childAt(place.left() - 1, place.top()), Interface(control));
    EXPECT_NE(window->childAt(place.right() + 1, place.bottom()), Interface(control));
  }
}

// Qt 6.4's bridge adds the position of window() to a point in window
// coordinates: it must be where the window's rectangle begins.
TEST_F(QtAccessiblePlaces, TheWindowNamedToTheBridgeBeginsWhereTheWindowDoes) {
  for (QWidget* widget : std::vector<QWidget*>{WidgetOf(Form1), WidgetOf(Form1->Edit1), WidgetOf(Form1->Button1)}) {
    QWindow* const named = Interface(widget)->window();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->position(), Interface(WidgetOf(Form1))->rect().topLeft());
    EXPECT_FALSE(named->isVisible());
    EXPECT_FALSE(named->isTopLevel());
  }
}

TEST_F(QtAccessiblePlaces, EachCharacterIsWhereItIsPaintedAndFoundAtItsCentre) {
  QtEditWidget* const edit = WidgetOf(Form1->Edit1);
  edit->setText(QStringLiteral("1W.0"));
  QAccessibleTextInterface* const text = Interface(edit)->textInterface();
  ASSERT_NE(text, nullptr);
  const QPoint offset = edit->mapTo(WidgetOf(Form1), QPoint(0, 0));
  for (int at = 0; at < text->characterCount(); ++at) {
    SCOPED_TRACE(at);
    const QRect cell = text->characterRect(at);
    EXPECT_EQ(cell, Painted(edit->CharacterRect(at).translated(offset)));
    EXPECT_EQ(text->offsetAtPoint(cell.center()), at);
    EXPECT_EQ(text->offsetAtPoint(cell.topLeft()), at);
    EXPECT_EQ(text->offsetAtPoint(cell.bottomRight()), at);
  }
  EXPECT_EQ(text->characterRect(text->characterCount()), QRect());
  EXPECT_EQ(text->offsetAtPoint(Interface(edit)->rect().topLeft() - QPoint(1, 1)), -1);
}

// The error box and each of its parts, as they read and where they are.
TEST_F(QtAccessiblePlaces, TheBoxAndItsPartsAreWhereTheyArePainted) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Tintarama"),
                  QStringLiteral("'abc' is not a valid integer value."), QMessageBox::Ok, WidgetOf(Form1));
  box.setTextFormat(Qt::PlainText);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QAccessibleInterface* const alert = Interface(&box);
  EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
  EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("Tintarama"));
  EXPECT_EQ(alert->text(QAccessible::Value), box.text());
  EXPECT_EQ(alert->rect(), Painted(&box, box.rect()));
  int parts = 0;
  for (QWidget* part : box.findChildren<QWidget*>()) {
    if (!part->isVisible()) continue;
    SCOPED_TRACE(part->metaObject()->className());
    QAccessibleInterface* const face = Interface(part);
    const QRect place = face->rect();
    EXPECT_EQ(place, Painted(&box, QRect(part->mapTo(&box, QPoint(0, 0)), part->size())));
    // The innermost part at a point is the one the bridge answers.
    QAccessibleInterface* found = alert->childAt(place.center().x(), place.center().y());
    while (found && found->childAt(place.center().x(), place.center().y()))
      found = found->childAt(place.center().x(), place.center().y());
    if (part->findChildren<QWidget*>().isEmpty()) {
      EXPECT_EQ(found, face);
    }
    ++parts;
  }
  EXPECT_GE(parts, 4);  // the icon, the message, the row of buttons and OK
  QAbstractButton* const ok = box.button(QMessageBox::Ok);
  EXPECT_EQ(Interface(ok)->role(), QAccessible::Button);
  EXPECT_EQ(Interface(ok)->text(QAccessible::Name), QStringLiteral("OK"));
  EXPECT_EQ(Interface(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))->text(QAccessible::Name), box.text());
}

// The program's interfaces against Qt's own for a widget of the same kind,
// set up alike: what a screen reader reads of them is the same.
TEST_F(QtAccessiblePlaces, EachControlReadsAsQtsOwnOfItsKind) {
  QWidget window;
  auto* const label = new QLabel(WidgetOf(Form1->Label1)->text(), &window);
  auto* const field = new QLineEdit(&window);
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(field);
  auto* const button = new QPushButton(WidgetOf(Form1->Button1)->text(), &window);
  button->setAutoDefault(false);
  auto* const bar = new QProgressBar(&window);
  bar->setRange(0, 100);
  bar->setValue(37);
  bar->setAccessibleName(WidgetOf(Form1->ProgressBar1)->accessibleName());
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setTextVisible(false);
  Form1->ProgressBar1->SetPosition(37);
  window.show();

  struct Row {
    QWidget* ours;
    QWidget* qts;
  };
  const Row rows[] = {
      {WidgetOf(Form1->Label1), label}, {WidgetOf(Form1->Button1), button}, {WidgetOf(Form1->ProgressBar1), bar}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ours->objectName().toStdString());
    QAccessibleInterface* const ours = Interface(row.ours);
    QAccessibleInterface* const qts = Interface(row.qts);
    EXPECT_EQ(ours->role(), qts->role());
    for (QAccessible::Text type :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help, QAccessible::Accelerator})
      EXPECT_EQ(ours->text(type), qts->text(type)) << "text " << type;
    QAccessible::State oursState = ours->state(), qtsState = qts->state();
    oursState.active = qtsState.active = false;  // only one window is active
    oursState.focused = qtsState.focused = false;
    EXPECT_TRUE(oursState == qtsState);
    EXPECT_EQ(ours->actionInterface()->actionNames(), qts->actionInterface()->actionNames());
    EXPECT_EQ(ours->relations(QAccessible::Labelled).size(), qts->relations(QAccessible::Labelled).size());
    EXPECT_EQ(ours->valueInterface() != nullptr, qts->valueInterface() != nullptr);
    if (ours->valueInterface() && qts->valueInterface()) {
      EXPECT_EQ(ours->valueInterface()->currentValue(), qts->valueInterface()->currentValue());
      EXPECT_EQ(ours->valueInterface()->minimumValue(), qts->valueInterface()->minimumValue());
      EXPECT_EQ(ours->valueInterface()->maximumValue(), qts->valueInterface()->maximumValue());
      EXPECT_EQ(ours->valueInterface()->minimumStepSize(), qts->valueInterface()->minimumStepSize());
    }
  }
}

}  // namespace
