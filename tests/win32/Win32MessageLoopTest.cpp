// The message loop of the Win32 layer, its error boxes and the end of the
// session.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Errors.h"
#include "WideText.h"
#include "Win32TestSupport.h"

namespace {

using Win32MessageLoop = Win32Test;

TEST_F(Win32MessageLoop, ProcessMessagesHandlesEverythingPendingThenReturns) {
  MakeForm1();
  int handled = 0;
  Form1->Button1->OnClick = [&](TObject*) {
    ++handled;
    // The click posted below makes the count 1, the handler posts a second and then a third click,
    // and at 3 it stops. The later two reach the queue while ProcessMessages is already
    // dispatching, so a loop that handled only what was waiting at the start would end at 1.
    if (handled < 3)
      PostMessageW(Form1->Toolkit().Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                   LPARAM(Form1->Button1->Toolkit().Handle()));
  };
  PostMessageW(Form1->Toolkit().Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               LPARAM(Form1->Button1->Toolkit().Handle()));
  Application->ProcessMessages();
  EXPECT_EQ(handled, 3);  // including what arrived while it ran
  MSG left;
  // PM_NOREMOVE only looks: an empty queue shows that the call returned because nothing was left.
  EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(Win32MessageLoop, CloseTerminatesAndTheWindowStays) {
  MakeForm1();
  ShowAndActivate(Form1);
  PostMessageW(Form1->Toolkit().Handle(), WM_CLOSE, 0, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
  // Closing ends the loop but does not destroy or hide the window, so its handle stays usable
  // after termination.
  EXPECT_TRUE(IsWindow(Form1->Toolkit().Handle()));
  EXPECT_TRUE(IsWindowVisible(Form1->Toolkit().Handle()));
}

TEST_F(Win32MessageLoop, CloseSentToTheHiddenWindowClosesTheMainForm) {
  MakeForm1();
  EXPECT_FALSE(IsWindowVisible(Application->Toolkit().Handle()));
  // The tool window style keeps a window out of the taskbar.
  EXPECT_TRUE(GetWindowLongPtrW(Application->Toolkit().Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  PostMessageW(Application->Toolkit().Handle(), WM_CLOSE, 0, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(Win32MessageLoop, RunShowsTheMainFormAndEndsAfterAClose) {
  MakeForm1();
  // Queued before the loop starts, so Run finds the close and returns; without it the test would
  // wait forever. The form has not been shown here, so its visibility afterwards is the work of
  // Run.
  PostMessageW(Form1->Toolkit().Handle(), WM_CLOSE, 0, 0);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(IsWindowVisible(Form1->Toolkit().Handle()));
}

TEST_F(Win32MessageLoop, ARunWritesItsPicturesAndShowsProgress) {
  MakeForm1();
  ShowAndActivate(Form1);
  Form1->Edit1->SetText(u"3");
  // A click as a button reports it to its parent: the notification code in the high word, the
  // control's handle in LPARAM.
  PostMessageW(Form1->Toolkit().Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               LPARAM(Form1->Button1->Toolkit().Handle()));
  Application->ProcessMessages();
  const std::vector<std::string> folders = OutputFolders();
  ASSERT_EQ(folders.size(), 1u);
  // Both ends count: 3 gives the four pictures 0 to 3.
  EXPECT_EQ(FilesIn(Dir() + "\\" + folders[0]), (std::vector<std::string>{"0.bmp", "1.bmp", "2.bmp", "3.bmp"}));
  EXPECT_EQ(Form1->ProgressBar1->Position(), 100);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Win32MessageLoop, AnErrorOfAHandlerShowsOneBoxOwnedByTheActiveWindow) {
  MakeForm1();
  ShowAndActivate(Form1);
  Application->Title = u"Tintarama";
  Form1->Edit1->SetText(u"abc");
  // Tab moves the focus from the edit to the button, where Return then clicks it.
  PressKey(VK_TAB);
  PressKey(VK_RETURN);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(NarrowFromWide(boxes_[0].Text), "''abc'' is not a valid integer value.");
  EXPECT_EQ(boxes_[0].Caption, u"Tintarama");
  EXPECT_EQ(boxes_[0].Flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(boxes_[0].Owner, Form1->Toolkit().Handle());
  // The folder is there although the count could not be converted, so a failed run still leaves
  // one behind.
  EXPECT_EQ(OutputFolders().size(), 1u);

  // Other errors, with no window active: the hidden application window owns the box.
  Application->Title = u"";
  // The activation moves to the application's window before the form is hidden, so that the form
  // does not own the next two boxes.
  SetActiveWindow(Application->Toolkit().Handle());
  ShowWindow(Form1->Toolkit().Handle(), SW_HIDE);
  Application->ProcessMessages();
  // The text of a standard exception gets a closing full stop; a thrown int carries no text and
  // gets the general message.
  Form1->Button1->OnClick = [](TObject*) { throw std::runtime_error("out of order"); };
  Form1->Button1->Click();
  Form1->Button1->OnClick = [](TObject*) { throw 42; };
  Form1->Button1->Click();
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[1].Text, u"out of order.");
  EXPECT_EQ(boxes_[2].Text, u"Unknown error.");
  for (const TMessageBoxRequest& box : {boxes_[1], boxes_[2]}) {
    EXPECT_EQ(box.Caption, u"");
    EXPECT_EQ(box.Owner, Application->Toolkit().Handle());
  }
}

TEST_F(Win32MessageLoop, TheRealBoxDisablesTheProgramsWindowsAndGivesTheFocusBack) {
  MakeForm1();
  ShowAndActivate(Form1);
  PressKey(VK_TAB);
  ASSERT_EQ(Focus(), Form1->Button1->Toolkit().Handle());
  SetMessageBoxHandler({});  // the real box, answered below once it is up
  struct Seen {
    bool up = false;
    bool formEnabled = true;
    HWND owner = nullptr;
    std::string caption, text;
  };
  // Static because the timer callback is a plain function pointer, so its lambda can capture
  // nothing. It is reset below so that a repeated run of the test starts clean.
  static Seen seen;
  seen = {};
  // HandleException does not return while the box is up, so the answer has to come from inside the
  // box's own message loop, which dispatches this timer.
  SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const HWND box = FindWindowW(L"#32770", L"Tintarama");
    if (!box) return;
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);
    // Read while the box is still up: once it closes, the form is enabled again and the owner can
    // no longer be asked for.
    seen = {true, bool(IsWindowEnabled(Form1->Toolkit().Handle())), GetWindow(box, GW_OWNER), "Tintarama",
            NarrowFromWide(FromWide(text, wcslen(text)))};
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  Application->Title = u"Tintarama";
  try {
    // HandleException is given only the sender, so the error has to be the one currently being
    // handled: thrown here and reported inside the catch.
    throw EConvertError("''x'' is not a valid integer value");
  } catch (...) {
    Application->HandleException(Application->Object());
  }
  ASSERT_TRUE(seen.up);
  EXPECT_FALSE(seen.formEnabled);
  EXPECT_EQ(seen.owner, Form1->Toolkit().Handle());
  EXPECT_EQ(seen.text, "''x'' is not a valid integer value.");
  EXPECT_TRUE(IsWindowEnabled(Form1->Toolkit().Handle()));
  // Lets the messages of the returning activation through before the active window and the focus
  // are compared.
  Application->ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), Form1->Toolkit().Handle());
  EXPECT_EQ(Focus(), Form1->Button1->Toolkit().Handle());
}

TEST_F(Win32MessageLoop, TheEndOfTheSessionEndsTheProgramAtOnce) {
  MakeForm1();
  EXPECT_EQ(SendMessageW(Form1->Toolkit().Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(SendMessageW(Application->Toolkit().Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageW(Form1->Toolkit().Handle(), WM_ENDSESSION, FALSE, 0);  // called off: nothing happens
  // EXPECT_EXIT runs the statement in a process of its own, so the exit does not end the test
  // program and the second window can be tried as well.
  EXPECT_EXIT(SendMessageW(Form1->Toolkit().Handle(), WM_ENDSESSION, TRUE, 0), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(SendMessageW(Application->Toolkit().Handle(), WM_ENDSESSION, TRUE, 0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
