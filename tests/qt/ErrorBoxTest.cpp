// How errors reach the user: the box caption, style and owner, and the real
// box on screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <functional>
#include <stdexcept>

#include "Errors.h"
#include "ShellTestSupport.h"

namespace {

using QtErrorBox = ShellTest;

// The error isn't passed as an argument. HandleException has to be called inside the catch clause,
// while the error is still the current exception.
void Raise(const std::function<void()>& raise) {
  try {
    raise();
  } catch (...) {
    Application->HandleException(Application->Object());
  }
}

TEST_F(QtErrorBox, AnyErrorShowsItsMessageCaptionedWithTheTitle) {
  Application->Title = u"Tintarama";
  Raise([] { throw EConvertError("''abc'' is not a valid integer value"); });
  Raise([] { throw std::runtime_error("out of order"); });
  Raise([] { throw EInOutError(EEXIST, "/tmp/x/"); });
  Raise([] { throw 42; });
  Raise([] { throw Exception(""); });
  // Each error adds one entry to boxes_ in the order raised, so the index below is that of the
  // Raise call.
  ASSERT_EQ(boxes_.size(), 5u);
  EXPECT_EQ(boxes_[0].Text, u"''abc'' is not a valid integer value.");
  EXPECT_EQ(boxes_[1].Text, u"out of order.");
  // The expected text comes from an equal error, so the test doesn't fix the wording for EEXIST.
  EXPECT_EQ(QString::fromStdU16String(boxes_[2].Text),
            QString::fromStdString(EInOutError(EEXIST, "/tmp/x/").Message() + "."));
  // A thrown int carries no message, so a fixed text takes its place.
  EXPECT_EQ(boxes_[3].Text, u"Unknown error.");
  // An empty message stays empty and gets no full stop.
  EXPECT_EQ(boxes_[4].Text, u"");
  for (const TMessageBoxRequest& box : boxes_) {
    EXPECT_EQ(box.Caption, u"Tintarama");
    EXPECT_EQ(box.Flags, MB_OK | MB_ICONERROR);
    // MB_OK is 0 and MB_ICONERROR is 16, so this pins the number as well as the names.
    EXPECT_EQ(box.Flags, 16);
  }
}

TEST_F(QtErrorBox, EmptyTitleGivesAnEmptyCaption) {
  // An empty title is shown as it is, with no default caption in its place.
  Application->Title.clear();
  Raise([] { throw EZeroDivide("Floating point division by zero"); });
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Caption, u"");
  EXPECT_EQ(boxes_[0].Text, u"Floating point division by zero.");
}

TEST_F(QtErrorBox, OwnedByTheActiveWindowOrElseByAHiddenFallback) {
  // Raised before any form exists, so there is no active window to own this box.
  Raise([] { throw Exception("no window yet"); });
  MakeForm1();
  ShowAndActivate(WidgetOf(Form1));
  Raise([] { throw Exception("with the window active"); });
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].Owner, Application->Toolkit().FallbackOwner());
  EXPECT_FALSE(Application->Toolkit().FallbackOwner()->isVisible());
  EXPECT_EQ(boxes_[1].Owner, WidgetOf(Form1));
}

TEST_F(QtErrorBox, RealBoxIsModalStopIconOneOkAndGivesTheFocusBack) {
  MakeForm1();
  ShowAndActivate(WidgetOf(Form1));
  WidgetOf(Form1->Button1)->setFocus();
  SetMessageBoxHandler({});  // the real box, answered below once it is up

  struct Seen {
    bool up = false;
    QMessageBox::Icon icon{};
    QString caption, text;
    QList<QAbstractButton*> buttons;
    QWidget* owner = nullptr;
    Qt::WindowModality modality{};
    // Starts at -1 so that a count that was never taken can't pass for no runs.
    qsizetype runsWhileUp = -1;
  } seen;
  WidgetOf(Form1->Edit1)->setText(QStringLiteral("-1"));  // a run would make an empty folder
  // Queued before the error is raised, because Raise doesn't return while the box is up. The box's
  // own event loop fires the timer, and the lambda looks at the box from inside that loop.
  QTimer::singleShot(0, [this, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Without a box seen.up stays false, and the assertion after Raise reports it.
    if (!box) return;
    // The window takes no input while the box is up: a click as the window system delivers it.
    QTest::mouseClick(WidgetOf(Form1)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      WidgetOf(Form1->Button1)->geometry().center());
    // Copied while the box still exists, and after the mouse click, so that a run started by the
    // click would show in the folder count.
    seen = {true,           box->icon(),         box->windowTitle(),    box->text(),
            box->buttons(), box->parentWidget(), box->windowModality(), OutputFolders().size()};
    // Ends the box's loop. Without it Raise would wait for an answer that nobody gives.
    box->button(QMessageBox::Ok)->click();
  });
  Application->Title = u"Tintarama";
  Raise([] { throw EConvertError("''x'' is not a valid integer value"); });

  ASSERT_TRUE(seen.up);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.caption, QStringLiteral("Tintarama"));
  EXPECT_EQ(seen.text, QStringLiteral("''x'' is not a valid integer value."));
  EXPECT_EQ(seen.buttons.size(), 1);
  EXPECT_EQ(seen.owner, WidgetOf(Form1));
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.runsWhileUp, 0);

  // Lets the activation and focus events left over from the closing box arrive before the focus is
  // checked.
  Application->ProcessMessages();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), WidgetOf(Form1));
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Form1->Button1));
}

}  // namespace
