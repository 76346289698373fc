// Focus and keyboard in the shown window of the Win32 layer, through key
// messages handled as the message loop handles them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "Form1Table.h"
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
  static std::array<TControl*, 4> Controls() {
    return {Form1->Label1, Form1->Edit1, Form1->Button1, Form1->ProgressBar1};
  }
  // The name of the control that has the focus.
  static std::string Focused() {
    for (const TControl* control : Controls())
      if (control->Toolkit().Handle() == Focus()) return control->Name;
    return "(none)";
  }
  // Puts the focus on the control of that name, as a program would.
  static void FocusOn(std::string_view name) {
    for (TControl* control : Controls())
      if (control->Name == name) control->SetFocus();
    ASSERT_EQ(Focused(), name);
  }
  // A key of the table as Windows sends it: the keypad's Enter is Enter as an
  // extended key.
  static void Press(const TForm1KeyStep& step) {
    static constexpr std::pair<TForm1Key, WPARAM> keys[] = {
        {TForm1Key::Tab, VK_TAB},
        {TForm1Key::Left, VK_LEFT},
        {TForm1Key::Right, VK_RIGHT},
        {TForm1Key::Up, VK_UP},
        {TForm1Key::Down, VK_DOWN},
        {TForm1Key::Return, VK_RETURN},
        {TForm1Key::KeypadEnter, VK_RETURN},
        {TForm1Key::Space, VK_SPACE},
        {TForm1Key::Escape, VK_ESCAPE},
    };
    for (const auto& [tableKey, virtualKey] : keys)
      if (tableKey == step.key) PressKey(virtualKey, step.modifiers, step.key == TForm1Key::KeypadEnter);
  }
  int clicks_ = 0;
};

TEST_F(Win32Keyboard, StartsInTheCountFieldWithItsTextSelected) {
  EXPECT_EQ(Focus(), Form1->Edit1->Toolkit().Handle());
  EXPECT_EQ(Selection(Form1->Edit1->Toolkit().Handle()), MAKELONG(0, 3));
  PostMessageW(Focus(), WM_CHAR, L'5', 1);
  Application->ProcessMessages();
  EXPECT_EQ(Form1->Edit1->Text(), "5");
}

// Every row of the window's keyboard table (Form1Table.h), each from the
// focus it names.
TEST_F(Win32Keyboard, EachKeyOfTheTableMovesTheFocusAndClicksAsItSays) {
  for (const TForm1KeyStep& step : kForm1Keys) {
    SCOPED_TRACE(KeyStepName(step));
    FocusOn(step.focusBefore);
    const int clicksBefore = clicks_;
    Press(step);
    EXPECT_EQ(Focused(), step.focusAfter);
    EXPECT_EQ(clicks_ - clicksBefore, step.clicksButton ? 1 : 0);
    EXPECT_EQ(Form1->Edit1->Text(), "200");
    // Coming to the field by keyboard selects all of it.
    if (std::string_view(step.focusAfter) == "Edit1" && std::string_view(step.focusBefore) != "Edit1") {
      EXPECT_EQ(Selection(Form1->Edit1->Toolkit().Handle()), MAKELONG(0, 3));
    }
    EXPECT_TRUE(IsWindowVisible(Form1->Toolkit().Handle()));
    EXPECT_FALSE(Application->Terminated());
  }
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
