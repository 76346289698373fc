// The event loop, ProcessMessages, Terminate and closing the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "ShellTestSupport.h"

namespace {

using QtEventLoop = ShellTest;

TEST_F(QtEventLoop, ProcessMessagesHandlesEverythingPendingAndReturns) {
  int handled = 0;
  // Lives in this thread, so the queued calls land in the queue that ProcessMessages empties.
  QObject context;
  for (int i = 0; i < 5; ++i)
    QMetaObject::invokeMethod(
        &context, [&handled] { ++handled; }, Qt::QueuedConnection);
  // Also what arrives while it is at work.
  QMetaObject::invokeMethod(
      &context,
      [&] {
        QMetaObject::invokeMethod(
            &context, [&handled] { handled += 100; }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  Application->ProcessMessages();
  // Five single steps and the 100 queued from within make 105. Handling only what was pending at
  // the start would give 5.
  EXPECT_EQ(handled, 105);
  Application->ProcessMessages();  // nothing pending: returns at once
  EXPECT_EQ(handled, 105);
}

TEST_F(QtEventLoop, QuitTakenByProcessMessagesSetsTerminated) {
  Application->Terminate();
  // Terminate only queues the quit. The flag turns true once the quit is taken from the queue.
  EXPECT_FALSE(Application->Terminated());
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(QtEventLoop, RunShowsTheMainFormAndEndsWithTheQuit) {
  MakeForm1();
  bool shownInLoop = false;
  // A zero timer fires only from a running loop, so the visibility is noted inside Run. Nothing
  // before Run shows the form.
  QTimer::singleShot(0, [&shownInLoop] {
    shownInLoop = WidgetOf(Form1)->isVisible();
    Application->Terminate();
  });
  Application->Run();
  EXPECT_TRUE(shownInLoop);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(QtEventLoop, ClosingTheMainFormTerminatesAndLeavesItVisible) {
  MakeForm1();
  ShowAndActivate(WidgetOf(Form1));
  // As the window manager's close button does it.
  QTimer::singleShot(0, [] { WidgetOf(Form1)->windowHandle()->close(); });
  // Returns only because the close ends the loop.
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(WidgetOf(Form1)->isVisible());
}

TEST_F(QtEventLoop, CloseOfAnotherFormOnlyHidesIt) {
  TForm1* other = nullptr;
  // Made first, so Form1 is the main form and the other one is not, although both are of the same
  // class.
  MakeForm1();
  Application->CreateForm(other);
  ShowAndActivate(WidgetOf(other));
  other->Close();
  // A quit queued by Close would be taken here and would show in Terminated below.
  Application->ProcessMessages();
  EXPECT_FALSE(WidgetOf(other)->isVisible());
  EXPECT_FALSE(Application->Terminated());
}

}  // namespace
