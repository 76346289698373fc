// The window, the keyboard rules, first placement, the message loop and the
// error boxes of the Win32 layer, on a real desktop under wine.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ErrorText.h"
#include "Errors.h"
#include "FormFont.h"
#include "Placement.h"
#include "StartupFailure.h"
#include "WideText.h"
#include "Win32TestSupport.h"

namespace {

// GetWindowRect answers in screen coordinates. Mapping the rectangle's two corners as two points
// into the parent's client area gives positions that can be compared with the form's layout
// numbers.
TBounds ClientBoundsOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return {int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  const int length = GetClassNameW(window, name, 64);
  return NarrowFromWide(FromWide(name, std::size_t(length)));
}

void PrintBounds(const TBounds& b, std::ostream* out) {
  *out << "(" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << ")";
}

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look into the unnamed
// namespace, so this one stands outside it and a failed comparison prints readable bounds.
void PrintTo(const TBounds& bounds, std::ostream* out) { PrintBounds(bounds, out); }

namespace {

// The form is made but not shown. The pixel numbers in the tests hold at 96 dots per inch, so at
// another resolution SetUp fails before it makes the form.
class Form1Window : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    ASSERT_EQ(ScreenPixelsPerInch(), 96);
    MakeForm1();
  }
};

TEST_F(Form1Window, ControlsSitWhereTheTableHasThemInTheirSystemClasses) {
  struct Row {
    TWinControl* control;
    const char* name;
    const char* windowClass;
    TBounds bounds;
    const char* text;
  };
  // Measured with the form's own font, because the label is as wide as its text; the other
  // controls have fixed sizes.
  const int labelWidth = TextWidth(Form1->Font(), u"Generate Bitmaps:");
  const Row rows[] = {
      {Form1->Label1, "Label1", "Static", {8, 24, labelWidth, 13}, "Generate Bitmaps:"},
      {Form1->Edit1, "Edit1", "Edit", {103, 21, 121, 21}, "200"},
      {Form1->Button1, "Button1", "Button", {8, 70, 218, 25}, "Generate"},
      {Form1->ProgressBar1, "ProgressBar1", "msctls_progress32", {8, 48, 216, 16}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.control, nullptr);
    EXPECT_EQ(row.control->Name, row.name);
    EXPECT_EQ(GetParent(row.control->Handle()), Form1->Handle());
    EXPECT_EQ(ClassOf(row.control->Handle()), row.windowClass);
    EXPECT_EQ(ClientBoundsOf(row.control->Handle()), row.bounds);
    EXPECT_EQ(TextOf(row.control->Handle()), row.text);
    // Handles are compared, not font data: each control must use the form's own font object.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(row.control->Handle(), WM_GETFONT, 0, 0)), Form1->Font());
  }
  // The label keeps its left edge and takes its text's width: 89 with
  // Windows' Tahoma, 97 with wine's, which is wider.
  EXPECT_GE(labelWidth, 80);
}

TEST_F(Form1Window, ClientAreaFixedBorderAndOnlyTheCloseButton) {
  EXPECT_EQ(Form1->ClientSize(), (TSize{236, 107}));
  const LONG_PTR style = GetWindowLongPtrW(Form1->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  // A tool window, or one with an owner, would normally get no button on the taskbar.
  EXPECT_FALSE(GetWindowLongPtrW(Form1->Handle(), GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
  EXPECT_EQ(GetWindow(Form1->Handle(), GW_OWNER), nullptr);
  EXPECT_EQ(TextOf(Form1->Handle()), "tintarama.example - Tintarama");
  // The outer size is the client area plus the system's frame and title bar.
  RECT frame{};
  GetWindowRect(Form1->Handle(), &frame);
  // Starts as the bare client area; AdjustWindowRectEx grows it by the frame and title bar of the
  // form's actual styles, with FALSE for no menu.
  RECT expected{0, 0, 236, 107};
  AdjustWindowRectEx(&expected, DWORD(style), FALSE, DWORD(GetWindowLongPtrW(Form1->Handle(), GWL_EXSTYLE)));
  EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
  EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
}

TEST_F(Form1Window, FontIsTahomaElevenHighAndItsZeroThirteen) {
  LOGFONTW font{};
  ASSERT_NE(GetObjectW(Form1->Font(), sizeof font, &font), 0);
  // A negative height asks for 11 pixels of character height without the internal leading. The
  // full line height, checked below, is 13.
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(NarrowFromWide(FromWide(font.lfFaceName, wcslen(font.lfFaceName))), "Tahoma");
  // The face name above only repeats what was asked for. Windows silently substitutes another
  // family for a missing one, which would upset the measured sizes, so the family really selected
  // is checked as well.
  ASSERT_TRUE(HasFamily(Form1->Font(), u"Tahoma")) << "Tahoma is not installed in this wine prefix";
  EXPECT_EQ(TextHeight(Form1->Font()), 13);
  EXPECT_EQ(Form1->TextHeight(), 13);
}

TEST_F(Form1Window, ControlSettings) {
  const LONG_PTR edit = GetWindowLongPtrW(Form1->Edit1->Handle(), GWL_STYLE);
  EXPECT_TRUE(edit & ES_AUTOHSCROLL);
  EXPECT_FALSE(edit & (ES_NUMBER | ES_UPPERCASE | ES_LOWERCASE | ES_PASSWORD | ES_NOHIDESEL | ES_MULTILINE));
  EXPECT_TRUE(GetWindowLongPtrW(Form1->Edit1->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // An edit control left at its default limit stops typing far below this value. That limit does
  // not bind text set by WM_SETTEXT, so it is asked for directly here.
  EXPECT_GE(SendMessageW(Form1->Edit1->Handle(), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  const LONG_PTR button = GetWindowLongPtrW(Form1->Button1->Handle(), GWL_STYLE);
  // The low bits of a button's style are a number and not flags, and BS_PUSHBUTTON is 0, so only
  // the masked value can be compared.
  EXPECT_EQ(button & BS_TYPEMASK, BS_PUSHBUTTON);
  // A default push button would be clicked by Enter from the field, which the keyboard tests rule
  // out.
  EXPECT_FALSE(SendMessageW(Form1->Button1->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLongPtrW(Form1->Label1->Handle(), GWL_STYLE) & SS_NOPREFIX);
  EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
  // TRUE asks for the low end of the range, FALSE for the high end.
  EXPECT_EQ(SendMessageW(Form1->ProgressBar1->Handle(), PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageW(Form1->ProgressBar1->Handle(), PBM_GETRANGE, FALSE, 0), 100);
}

TEST_F(Form1Window, EditTakesAnyTextOfAnyLength) {
  // The last text has a two-byte and a four-byte UTF-8 sequence; the longer one needs a surrogate
  // pair in UTF-16, so the round trip covers both kinds.
  const std::string texts[] = {"abc", "-12 ", "$FF", std::string(100000, '7'), "caf\xC3\xA9 \xF0\x9F\x8C\x88"};
  for (const std::string& text : texts) {
    Form1->Edit1->SetText(WideFromNarrow(text));
    EXPECT_EQ(Form1->Edit1->Text(), text);
  }
}

TEST_F(Form1Window, ProgressBarTakesAnyPositionAndHoldsItToItsRange) {
  struct Row {
    std::int64_t position;
    int shown;
  };
  // The low 32 bits of 1 << 40 are all zero, so a position cut to 32 bits would show 0 instead of
  // 100.
  for (const Row row : {Row{150, 100}, Row{-20, 0}, Row{57, 57}, Row{std::int64_t(1) << 40, 100},
                        Row{-(std::int64_t(1) << 40), 0}}) {
    Form1->ProgressBar1->SetPosition(row.position);
    EXPECT_EQ(Form1->ProgressBar1->Position(), row.shown) << row.position;
  }
}

TEST_F(Form1Window, HiddenAtItsStoredPlaceThenCentredOnTheWorkAreaOnce) {
  RECT frame{};
  GetWindowRect(Form1->Handle(), &frame);
  EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);

  ShowAndActivate(Form1);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(Form1->Handle(), &frame);
  // A RECT holds edges while CentredPosition is given sizes, hence the subtractions. The last
  // argument is the top left corner of the virtual screen, which spans all monitors and can be
  // negative.
  const TPoint centred = CentredPosition({int(work.left), int(work.top), int(work.right - work.left), int(work.bottom - work.top)},
                                         {int(frame.right - frame.left), int(frame.bottom - frame.top)},
                                         {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)});
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(frame.left, centred.X);
  EXPECT_EQ(frame.top, centred.Y);

  // Moves the window as a user might; SWP_NOSIZE makes the two zero sizes ignored. Hiding and
  // showing it again must leave it at (10, 20), because only the first showing centres it.
  SetWindowPos(Form1->Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(Form1->Handle(), SW_HIDE);
  ShowAndActivate(Form1);
  GetWindowRect(Form1->Handle(), &frame);
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
}

TEST(MainFormShowCommand, TheLaunchersMaximizedOrMinimizedRequestIsApplied) {
  struct Row {
    DWORD flags;
    WORD show;
    int command;
  };
  // Without STARTF_USESHOWWINDOW the wShowWindow field does not count, so the first row's
  // maximized request is dropped. With the flag, SW_SHOWMAXIMIZED and SW_SHOWMINNOACTIVE pass
  // through, while SW_HIDE and SW_MINIMIZE become SW_SHOWNORMAL.
  const Row rows[] = {
      {0, SW_SHOWMAXIMIZED, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
      {STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
      {STARTF_USESHOWWINDOW, SW_SHOWNORMAL, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_HIDE, SW_SHOWNORMAL},
      {STARTF_USESHOWWINDOW, SW_MINIMIZE, SW_SHOWNORMAL},
  };
  for (const Row& row : rows) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = row.flags;
    startup.wShowWindow = row.show;
    EXPECT_EQ(TApplication::MainFormShowCommand(startup), row.command) << row.flags << " " << row.show;
  }
}

TEST_F(Form1Window, ShownMaximizedStillCentredWhenRestored) {
  Form1->Show(SW_SHOWMAXIMIZED);
  Application->ProcessMessages();
  EXPECT_TRUE(IsZoomed(Form1->Handle()));
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement requires the length to be filled in before the call.
  placement.length = sizeof placement;
  GetWindowPlacement(Form1->Handle(), &placement);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const RECT& normal = placement.rcNormalPosition;
  // rcNormalPosition counts from the corner of the work area, not of the screen, so the area is
  // passed with its origin at (0, 0). With a 30 pixel taskbar along the top, a normal.top of 0
  // means 30 on the screen.
  const TPoint centred = CentredPosition({0, 0, int(work.right - work.left), int(work.bottom - work.top)},
                                         {int(normal.right - normal.left), int(normal.bottom - normal.top)}, {0, 0});
  EXPECT_EQ(normal.left, centred.X);
  EXPECT_EQ(normal.top, centred.Y);
}

// Replaces the program's own click handler with a counter, so a click here starts no run.
// GoogleTest makes a new fixture object for each test, so clicks_ starts at 0 every time.
class Form1Keyboard : public Form1Window {
 protected:
  void SetUp() override {
    Form1Window::SetUp();
    Form1->Button1->OnClick = [this](TObject* Sender) {
      EXPECT_EQ(Sender, Form1->Button1);
      ++clicks_;
    };
    ShowAndActivate(Form1);
  }
  // Packs the start into the low word and the end into the high word. MAKELONG(0, 3) is all of
  // "200"; equal halves mean a bare caret. Each half keeps 16 bits, which is plenty for these
  // short texts.
  static DWORD Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return MAKELONG(start, end);
  }
  int clicks_ = 0;
};

TEST_F(Form1Keyboard, StartsInTheCountFieldWithItsTextSelected) {
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  EXPECT_EQ(Selection(Form1->Edit1->Handle()), MAKELONG(0, 3));
  // A typed character replaces the selection, so "200" becomes just "5"; with nothing selected the
  // old digits would remain.
  PostMessageW(Focus(), WM_CHAR, L'5', 1);
  Application->ProcessMessages();
  EXPECT_EQ(Form1->Edit1->Text(), "5");
}

// With two stops, a step in either direction lands on the other one. This shows that both
// directions wrap around and that the label and the bar are passed over.
TEST_F(Form1Keyboard, TabAndShiftTabGoBetweenFieldAndButtonOnly) {
  PressKey(VK_TAB);
  EXPECT_EQ(Focus(), Form1->Button1->Handle());
  PressKey(VK_TAB);
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  EXPECT_EQ(Selection(Form1->Edit1->Handle()), MAKELONG(0, 3));
  PressKey(VK_TAB, true);
  EXPECT_EQ(Focus(), Form1->Button1->Handle());
  PressKey(VK_TAB, true);
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  EXPECT_EQ(clicks_, 0);
}

TEST_F(Form1Keyboard, ArrowsTheControlLeavesAloneReachTheBar) {
  PressKey(VK_RIGHT);  // the field moves its caret
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  PressKey(VK_TAB);
  // From the button, Right goes on to the bar, which Tab skips. Down then wraps round to the
  // field, passing the label, and Left and Up each lead from the button back to the field. The
  // Tabs in between put the focus on the button again.
  PressKey(VK_RIGHT);
  EXPECT_EQ(Focus(), Form1->ProgressBar1->Handle());
  PressKey(VK_DOWN);
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  PressKey(VK_TAB);
  PressKey(VK_LEFT);
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  PressKey(VK_TAB);
  PressKey(VK_UP);
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  EXPECT_EQ(clicks_, 0);
}

TEST_F(Form1Keyboard, EnterClicksOnlyTheFocusedButtonAndEscapeNothing) {
  // The focus is still in the field, so neither key may click the button or change the text.
  PressKey(VK_RETURN);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(Form1->Edit1->Text(), "200");
  PressKey(VK_TAB);
  PressKey(VK_RETURN);
  EXPECT_EQ(clicks_, 1);
  PressKey(VK_RETURN, true);  // not with Shift
  EXPECT_EQ(clicks_, 1);
  PressKey(VK_SPACE);
  EXPECT_EQ(clicks_, 2);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(clicks_, 2);
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(Form1Keyboard, LeftPressInTheFieldPlacesTheCaretWithoutSelectingAll) {
  PressKey(VK_TAB);
  ASSERT_EQ(Focus(), Form1->Button1->Handle());
  // The focus must come from the button first: arriving by Tab selects the whole text, and a mouse
  // press must not. The point lies inside the 121 by 21 field.
  Click(Form1->Edit1->Handle(), 100, 10);
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  const DWORD selection = Selection(Form1->Edit1->Handle());
  EXPECT_EQ(LOWORD(selection), HIWORD(selection)) << "the whole text is selected";
}

TEST_F(Form1Keyboard, FocusReturnsToTheLastControlWhenTheWindowComesBack) {
  // Lets another top-level window take the activation, then brings the form back. The other window
  // is destroyed only once the form is active; destroying it earlier would leave the choice of the
  // next active window to the system.
  const auto awayAndBack = [] {
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Activate(other));
    // The form may remember its active control while it is away, but that control must not hold
    // the focus.
    EXPECT_FALSE(Form1->ActiveControl() && Focus() == Form1->ActiveControl()->Handle());
    ASSERT_TRUE(Activate(Form1->Handle()));
    DestroyWindow(other);
    Application->ProcessMessages();
  };
  PressKey(VK_TAB);
  ASSERT_EQ(Focus(), Form1->Button1->Handle());
  awayAndBack();
  EXPECT_EQ(Focus(), Form1->Button1->Handle());

  // Back in the field by Tab, and out and in with the window: the text stays as the user left it.
  PressKey(VK_TAB);
  // Tab has just selected 0 to 3. With the caret set to 1, a return that selected everything again
  // would show as (0, 3).
  SendMessageW(Form1->Edit1->Handle(), EM_SETSEL, 1, 1);
  awayAndBack();
  EXPECT_EQ(Focus(), Form1->Edit1->Handle());
  EXPECT_EQ(Selection(Form1->Edit1->Handle()), MAKELONG(1, 1));
}

using MessageLoop = Win32Test;

TEST_F(MessageLoop, ProcessMessagesHandlesEverythingPendingThenReturns) {
  MakeForm1();
  int handled = 0;
  // The first message sets handled to 1 and posts a second, which sets it to 2 and posts a third,
  // which sets it to 3 and posts nothing. One ProcessMessages call must work through all three.
  Form1->Button1->OnClick = [&](TObject*) {
    ++handled;
    if (handled < 3) PostMessageW(Form1->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), LPARAM(Form1->Button1->Handle()));
  };
  // This is the notification a button sends its parent when clicked, so the form's usual dispatch
  // runs without mouse or keyboard.
  PostMessageW(Form1->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), LPARAM(Form1->Button1->Handle()));
  Application->ProcessMessages();
  EXPECT_EQ(handled, 3);  // including what arrived while it ran
  MSG left;
  EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));
}

// By default WM_CLOSE destroys a window. Here it must only set Terminated, so code that called
// ProcessMessages can go on using the form.
TEST_F(MessageLoop, CloseTerminatesAndTheWindowStays) {
  MakeForm1();
  ShowAndActivate(Form1);
  PostMessageW(Form1->Handle(), WM_CLOSE, 0, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(IsWindow(Form1->Handle()));
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
}

TEST_F(MessageLoop, CloseSentToTheHiddenWindowClosesTheMainForm) {
  MakeForm1();
  EXPECT_FALSE(IsWindowVisible(Application->Handle()));
  EXPECT_TRUE(GetWindowLongPtrW(Application->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  PostMessageW(Application->Handle(), WM_CLOSE, 0, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MessageLoop, RunShowsTheMainFormAndEndsAfterAClose) {
  MakeForm1();
  // Queued before Run starts, so the loop finds its reason to end at once; without it Run would
  // not return. The form has not been shown yet, so its being visible afterwards is the work of
  // Run.
  PostMessageW(Form1->Handle(), WM_CLOSE, 0, 0);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
}

TEST_F(MessageLoop, ARunWritesItsPicturesAndShowsProgress) {
  MakeForm1();
  ShowAndActivate(Form1);
  // The files are numbered from 0 up to and including the count, so 3 gives four of them.
  Form1->Edit1->SetText(u"3");
  PostMessageW(Form1->Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), LPARAM(Form1->Button1->Handle()));
  // The click handler does the whole run inside this call, so the files and the bar can be checked
  // right after it.
  Application->ProcessMessages();
  const std::vector<std::string> folders = OutputFolders();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(FilesIn(Dir() + "\\" + folders[0]), (std::vector<std::string>{"0.bmp", "1.bmp", "2.bmp", "3.bmp"}));
  EXPECT_EQ(Form1->ProgressBar1->Position(), 100);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MessageLoop, AnErrorOfAHandlerShowsOneBoxOwnedByTheActiveWindow) {
  MakeForm1();
  ShowAndActivate(Form1);
  Application->Title = u"Tintarama";
  Form1->Edit1->SetText(u"abc");
  PressKey(VK_TAB);
  PressKey(VK_RETURN);
  ASSERT_EQ(boxes_.size(), 1u);
  // The box adds a full stop to the error's own text; "out of order" below gets one too.
  EXPECT_EQ(NarrowFromWide(boxes_[0].Text), "''abc'' is not a valid integer value.");
  EXPECT_EQ(boxes_[0].Caption, u"Tintarama");
  EXPECT_EQ(boxes_[0].Flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(boxes_[0].Owner, Form1->Handle());
  // The failed run still leaves its output folder behind.
  EXPECT_EQ(OutputFolders().size(), 1u);

  // Other errors, with no window active: the hidden application window owns the box.
  Application->Title = u"";
  // The form must be neither active nor visible for the boxes below to fall to the application
  // window.
  SetActiveWindow(Application->Handle());
  ShowWindow(Form1->Handle(), SW_HIDE);
  Application->ProcessMessages();
  Form1->Button1->OnClick = [](TObject*) { throw std::runtime_error("out of order"); };
  // Click has to report the exception itself; one that got out would end the test here.
  Form1->Button1->Click();
  // An int carries no message, so the box shows a fixed text.
  Form1->Button1->OnClick = [](TObject*) { throw 42; };
  Form1->Button1->Click();
  // The box from the first half is still at index 0, so two more make three.
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[1].Text, u"out of order.");
  EXPECT_EQ(boxes_[2].Text, u"Unknown error.");
  for (const TMessageBoxRequest& box : {boxes_[1], boxes_[2]}) {
    EXPECT_EQ(box.Caption, u"");
    EXPECT_EQ(box.Owner, Application->Handle());
  }
}

TEST_F(MessageLoop, TheRealBoxDisablesTheProgramsWindowsAndGivesTheFocusBack) {
  MakeForm1();
  ShowAndActivate(Form1);
  PressKey(VK_TAB);
  ASSERT_EQ(Focus(), Form1->Button1->Handle());
  SetMessageBoxHandler({});  // the real box, answered below once it is up
  struct Seen {
    bool up = false;
    bool formEnabled = true;
    HWND owner = nullptr;
    std::string caption, text;
  };
  // A timer callback is a plain function pointer, so the lambda can capture nothing and hands its
  // findings over through a static. The reset clears what an earlier repetition of the test left.
  static Seen seen;
  seen = {};
  // The real box runs its own message loop and blocks this test until it is answered. The timer
  // fires inside that loop, reads the box and presses its button; KillTimer comes first so that it
  // fires only once.
  SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const HWND box = FindWindowW(L"#32770", L"Tintarama");
    if (!box) return;
    wchar_t text[256] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 256);
    seen = {true, bool(IsWindowEnabled(Form1->Handle())), GetWindow(box, GW_OWNER), "Tintarama",
            NarrowFromWide(FromWide(text, wcslen(text)))};
    // Posted rather than sent, so the callback returns before the box acts on the answer.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  Application->Title = u"Tintarama";
  try {
    throw EConvertError("''x'' is not a valid integer value");
  } catch (...) {
    // The exception is not passed along, so the call has to be made inside the catch block, while
    // it is still the current one.
    Application->HandleException(Application);
  }
  ASSERT_TRUE(seen.up);
  EXPECT_FALSE(seen.formEnabled);
  EXPECT_EQ(seen.owner, Form1->Handle());
  EXPECT_EQ(seen.text, "''x'' is not a valid integer value.");
  EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
  Application->ProcessMessages();
  // The box disabled its owner, so the form must be enabled and active again, with the focus on
  // the button it was on before.
  EXPECT_EQ(GetActiveWindow(), Form1->Handle());
  EXPECT_EQ(Focus(), Form1->Button1->Handle());
}

TEST_F(MessageLoop, TheEndOfTheSessionEndsTheProgramAtOnce) {
  MakeForm1();
  EXPECT_EQ(SendMessageW(Form1->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(SendMessageW(Application->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageW(Form1->Handle(), WM_ENDSESSION, FALSE, 0);  // called off: nothing happens
  // The statement runs in a child process, which repeats this test up to this point, so the exit
  // does not end the test program. Exit code 0 is required.
  EXPECT_EXIT(SendMessageW(Form1->Handle(), WM_ENDSESSION, TRUE, 0), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(SendMessageW(Application->Handle(), WM_ENDSESSION, TRUE, 0), ::testing::ExitedWithCode(0), "");
}

TEST(LocateCode, NamesTheExecutableAndTheOffsetInIt) {
  const TCodeLocation own = LocateCode(reinterpret_cast<const void*>(&LocateCode));
  EXPECT_EQ(NarrowFromWide(own.Module), "tintarama_win32_tests.exe");
  const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  // Subtracting the load address makes the offset the same wherever the system loads the
  // executable.
  EXPECT_EQ(own.Offset, reinterpret_cast<std::uintptr_t>(&LocateCode) - base);
  EXPECT_GT(own.Offset, 0u);
  // An address in no module falls back to the executable with offset 0, so an offset above 0 tells
  // a real find from this fallback.
  const TCodeLocation unknown = LocateCode(nullptr);
  EXPECT_EQ(NarrowFromWide(unknown.Module), "tintarama_win32_tests.exe");
  EXPECT_EQ(unknown.Offset, 0u);
}

TEST(ApplicationTitle, IsTakenFromTheRunningExecutable) {
  // The constructor alone sets the title: the file name without its folder and ".exe".
  TApplication application;
  EXPECT_EQ(NarrowFromWide(application.Title), "tintarama_win32_tests");
}

}  // namespace
