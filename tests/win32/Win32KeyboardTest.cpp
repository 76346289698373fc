// Focus and keyboard in the shown window of the Win32 layer, through key
// messages handled as the message loop handles them.
#include <gtest/gtest.h>

#include <string>

#include "Win32TestSupport.h"

namespace {

class Win32Keyboard : public Win32Form1Window {
 protected:
  void SetUp() override {
    Win32Form1Window::SetUp();
    Form1->Button1->OnClick = [this](TObject* Sender) {
      EXPECT_EQ(Sender, Form1->Button1);
      ++clicks_;
    };
    ShowAndActivate(Form1);
  }
  static DWORD Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return MAKELONG(start, end);
  }
  // The name of the control that has the focus.
  static std::string Focused() {
    for (const TControl* control :
         {static_cast<TControl*>(Form1->Label1), static_cast<TControl*>(Form1->Edit1),
          static_cast<TControl*>(Form1->Button1), static_cast<TControl*>(Form1->ProgressBar1)})
      if (control->Toolkit().Handle() == Focus()) return control->Name;
    return "(none)";
  }
  int clicks_ = 0;
};

// One key of a table, with Shift held or not, and what follows it.
struct TKeyStep {
  WPARAM key;
  bool shift;
  const char* focusAfter;  // nullptr: not checked
};

TEST_F(Win32Keyboard, StartsInTheCountFieldWithItsTextSelected) {
  EXPECT_EQ(Focus(), Form1->Edit1->Toolkit().Handle());
  EXPECT_EQ(Selection(Form1->Edit1->Toolkit().Handle()), MAKELONG(0, 3));
  PostMessageW(Focus(), WM_CHAR, L'5', 1);
  Application->ProcessMessages();
  EXPECT_EQ(Form1->Edit1->Text(), "5");
}

TEST_F(Win32Keyboard, TabAndShiftTabGoBetweenFieldAndButtonOnly) {
  const TKeyStep steps[] = {
      {VK_TAB, false, "Button1"},
      {VK_TAB, false, "Edit1"},
      {VK_TAB, true, "Button1"},
      {VK_TAB, true, "Edit1"},
  };
  for (const TKeyStep& step : steps) {
    PressKey(step.key, step.shift);
    EXPECT_EQ(Focused(), step.focusAfter) << "after key " << step.key << (step.shift ? " with Shift" : "");
    // Coming to the field by keyboard selects all of it.
    if (Focus() == Form1->Edit1->Toolkit().Handle()) {
      EXPECT_EQ(Selection(Form1->Edit1->Toolkit().Handle()), MAKELONG(0, 3));
    }
  }
  EXPECT_EQ(clicks_, 0);
}

TEST_F(Win32Keyboard, ArrowsTheControlLeavesAloneReachTheBar) {
  const TKeyStep steps[] = {
      {VK_RIGHT, false, "Edit1"},  // the field moves its caret
      {VK_TAB, false, "Button1"}, {VK_RIGHT, false, "ProgressBar1"}, {VK_DOWN, false, "Edit1"},
      {VK_TAB, false, "Button1"}, {VK_LEFT, false, "Edit1"},         {VK_TAB, false, "Button1"},
      {VK_UP, false, "Edit1"},
  };
  for (const TKeyStep& step : steps) {
    PressKey(step.key, step.shift);
    EXPECT_EQ(Focused(), step.focusAfter) << "after key " << step.key;
  }
  EXPECT_EQ(clicks_, 0);
}

TEST_F(Win32Keyboard, EnterClicksOnlyTheFocusedButtonAndEscapeNothing) {
  struct Step {
    WPARAM key;
    bool shift;
    int clicksAfter;
  };
  const Step steps[] = {
      {VK_RETURN, false, 0},                                                                      // in the field
      {VK_ESCAPE, false, 0}, {VK_TAB, false, 0},    {VK_RETURN, false, 1}, {VK_RETURN, true, 1},  // not with Shift
      {VK_SPACE, false, 2},  {VK_ESCAPE, false, 2},
  };
  for (const Step& step : steps) {
    PressKey(step.key, step.shift);
    EXPECT_EQ(clicks_, step.clicksAfter) << "after key " << step.key << (step.shift ? " with Shift" : "");
  }
  EXPECT_EQ(Form1->Edit1->Text(), "200");
  EXPECT_TRUE(IsWindowVisible(Form1->Toolkit().Handle()));
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(Win32Keyboard, LeftPressInTheFieldPlacesTheCaretWithoutSelectingAll) {
  PressKey(VK_TAB);
  ASSERT_EQ(Focus(), Form1->Button1->Toolkit().Handle());
  Click(Form1->Edit1->Toolkit().Handle(), 100, 10);
  EXPECT_EQ(Focus(), Form1->Edit1->Toolkit().Handle());
  const DWORD selection = Selection(Form1->Edit1->Toolkit().Handle());
  EXPECT_EQ(LOWORD(selection), HIWORD(selection)) << "the whole text is selected";
}

TEST_F(Win32Keyboard, FocusReturnsToTheLastControlWhenTheWindowComesBack) {
  const auto awayAndBack = [] {
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Activate(other));
    EXPECT_FALSE(Form1->Toolkit().ActiveControl() && Focus() == Form1->Toolkit().ActiveControl()->Toolkit().Handle());
    ASSERT_TRUE(Activate(Form1->Toolkit().Handle()));
    DestroyWindow(other);
    Application->ProcessMessages();
  };
  PressKey(VK_TAB);
  ASSERT_EQ(Focus(), Form1->Button1->Toolkit().Handle());
  awayAndBack();
  EXPECT_EQ(Focus(), Form1->Button1->Toolkit().Handle());

  // Back in the field by Tab, and out and in with the window: the text stays as the user left it.
  PressKey(VK_TAB);
  SendMessageW(Form1->Edit1->Toolkit().Handle(), EM_SETSEL, 1, 1);
  awayAndBack();
  EXPECT_EQ(Focus(), Form1->Edit1->Toolkit().Handle());
  EXPECT_EQ(Selection(Form1->Edit1->Toolkit().Handle()), MAKELONG(1, 1));
}

}  // namespace
