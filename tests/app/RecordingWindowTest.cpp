// The window's rules on the recording front end, in both builds from this one
// source: Form1 built from its stored description, its keyboard table, the
// close request and Terminate, the first placement, the focus on activation,
// the error box and a whole Generate click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Form1Table.h"
#include "GenerationRunSupport.h"
#include "Random.h"
#include "RecordingFrontEnd.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "WideText.h"

namespace {

// Gives each test a new application with Form1 as its main form. The front end is one object
// shared by all tests, so a setting that a test changes on it has to be put back in SetUp, or it
// would leak into the next test.
class AppRecordedForm1 : public ::testing::Test {
 protected:
  void SetUp() override {
    frontEnd_.boxes.clear();
    frontEnd_.onBox = {};
    frontEnd_.workArea = TBounds{0, 0, 1024, 768};
    frontEnd_.desktopTopLeft = {};
    application_ = std::make_unique<TApplication>();
    // CreateForm and the posting helpers go through this global, so it is set before either is
    // used.
    Application = application_.get();
    Application->CreateForm(Form1);
    // The file name lies in the test's own temporary directory, which is where the Generate test
    // looks for the output folder.
    Form1->SetExePath(dir_ / "Tintarama");
  }
  void TearDown() override {
    Application = nullptr;
    application_.reset();
    // Left null so that the pointer does not outlast the test's form; the next SetUp fills it
    // again.
    Form1 = nullptr;
  }

  static TApplicationPart& Loop() { return Application->Toolkit(); }
  static TFormPart& Window() { return Form1->Toolkit(); }
  static TControl* Focused() { return Form1->ControlWithWindow(Window().focused); }
  // Runs the loop over what is posted, then the quit.
  static void RunThenQuit() {
    // The quit queues up behind the messages already posted, so those run first. A count of 0
    // afterwards shows that the loop never had to wait.
    Application->Terminate();
    Application->Run();
    EXPECT_EQ(Loop().waitsInVain, 0) << "the loop waited for a message that no one posts";
  }

  TControl* ControlNamed(const std::string& name) const {
    for (TControl* control : Window().controls)
      if (control->Name == name) return control;
    return nullptr;
  }

  TRecordingFrontEnd& frontEnd_ = RecordingFrontEnd();
  TempDir dir_;
  std::unique_ptr<TApplication> application_;
};

TEST_F(AppRecordedForm1, BuiltFromTheStoredDescription) {
  EXPECT_EQ(Loop().mainFormsCreated, 1);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(Window().formClass, "TForm1");
  EXPECT_EQ(Window().clientSize, kForm1ClientSize);
  EXPECT_FALSE(Window().visible);
  // An assertion that stops the test, because the loop below indexes both lists by the table's
  // size.
  ASSERT_EQ(Window().controls.size(), std::size(kForm1Controls));
  // Compared by position, so the order here has to be that of the rows in kForm1Controls.
  const std::vector<TControl*> published{Form1->Label1, Form1->Edit1, Form1->Button1, Form1->ProgressBar1};
  for (std::size_t i = 0; i < std::size(kForm1Controls); ++i) {
    const TForm1Control& row = kForm1Controls[i];
    TControl* const control = Window().controls[i];
    EXPECT_EQ(control, published[i]) << row.name;
    EXPECT_EQ(control->Name, row.name);
    EXPECT_EQ(control->Toolkit().bounds, row.bounds) << row.name;
    EXPECT_EQ(control->Toolkit().text, WideFromNarrow(row.text)) << row.name;
  }
  EXPECT_EQ(Form1->ProgressBar1->Toolkit().accessibleName, u"Progress");
  EXPECT_EQ(Form1->Edit1->Text(), "200");
  EXPECT_EQ(Form1->ProgressBar1->Position(), 0);
}

// The table's keys as this front end's toolkit reports them.
void PostForm1Key(const TForm1KeyStep& step) {
  const TKeyModifiers modifiers{bool(step.modifiers & kShift), bool(step.modifiers & kControl),
                                bool(step.modifiers & kAlt)};
  // Indexed by the value of TForm1Key, so the entries must keep that enumeration's order. Two of
  // the table's keys arrive as the same Enter.
  static constexpr TDialogKey kKeys[] = {TDialogKey::Tab,   TDialogKey::Left,  TDialogKey::Right,
                                         TDialogKey::Up,    TDialogKey::Down,  TDialogKey::Enter,
                                         TDialogKey::Enter, TDialogKey::Other, TDialogKey::Escape};
  const TDialogKey key = kKeys[static_cast<int>(step.key)];
  PostKey(*Form1, key, modifiers, step.key == TForm1Key::Space ? u' ' : u'\0');
}

TEST_F(AppRecordedForm1, KeysMoveTheFocusAndClickAsTheTableSays) {
  int clicks = 0;
  // Replaces the form's own handler, so a click is only counted and generates nothing.
  Form1->Button1->OnClick = [&clicks](TObject*) { ++clicks; };
  Form1->Show();
  Loop().Activate(*Form1);
  for (const TForm1KeyStep& step : kForm1Keys) {
    // Each step sets its own starting focus and count, so a row does not depend on the rows before
    // it.
    ControlNamed(step.focusBefore)->SetFocus();
    clicks = 0;
    PostForm1Key(step);
    Application->ProcessMessages();
    ASSERT_NE(Focused(), nullptr) << KeyStepName(step);
    EXPECT_EQ(Focused()->Name, step.focusAfter) << KeyStepName(step);
    EXPECT_EQ(clicks, step.clicksButton ? 1 : 0) << KeyStepName(step);
  }
  // An error in a key's handler would be trapped and shown in a box instead of reaching the test,
  // so the boxes are checked as well.
  EXPECT_TRUE(frontEnd_.boxes.empty());
}

TEST_F(AppRecordedForm1, RunShowsAndActivatesTheFormWithTheFocusOnTheField) {
  // Only the quit is in the queue, so showing, activating and focusing are the work of Run itself.
  RunThenQuit();
  EXPECT_TRUE(Window().visible);
  EXPECT_EQ(Loop().ActiveWindow(), &Window());
  EXPECT_EQ(Focused(), Form1->Edit1);
}

TEST_F(AppRecordedForm1, FocusComesBackWithTheWindowToWhereItWas) {
  Form1->Show();
  Loop().Activate(*Form1);
  Form1->Button1->SetFocus();
  // Stands for the window losing activation. Its focused pointer stays on Button1, which is what
  // the next Activate reads.
  Loop().active = nullptr;
  Loop().Activate(*Form1);
  EXPECT_EQ(Focused(), Form1->Button1);
  // Unless it can take it no longer: then to the first tab stop.
  Form1->Button1->Toolkit().enabled = false;
  Loop().Activate(*Form1);
  EXPECT_EQ(Focused(), Form1->Edit1);
}

TEST_F(AppRecordedForm1, TerminateIsTakenByTheNextLoop) {
  Application->Terminate();
  // Terminate has only queued the quit; the flag changes when a loop takes it from the queue.
  EXPECT_FALSE(Application->Terminated());
  Application->ProcessMessages();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(AppRecordedForm1, CloseRequestEndsTheLoopAndTheWindowStays) {
  PostCloseRequest(*Form1);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(Window().visible);
  // A loop that waited would also end, by the quit that AwaitMessage posts, so only this count
  // proves that the close request ended it.
  EXPECT_EQ(Loop().waitsInVain, 0);
}

TEST_F(AppRecordedForm1, CloseRequestOfAnotherFormHidesIt) {
  TForm1* other = nullptr;
  // A second form of the same class is not the main form, so closing it hides it and leaves the
  // application running.
  Application->CreateForm(other);
  other->Show();
  PostCloseRequest(*other);
  Application->ProcessMessages();
  EXPECT_FALSE(other->Toolkit().visible);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(Loop().mainFormsCreated, 1);
}

TEST_F(AppRecordedForm1, FirstShownCentredOnTheWorkAreaOnce) {
  frontEnd_.workArea = TBounds{100, 50, 1024, 768};
  Form1->Show();
  // The outer size is the client area's 236 x 107 with the frame, 244 x 135; halves cut.
  EXPECT_EQ(Window().moves, (std::vector<TPoint>{{100 + 390, 50 + 316}}));
  Window().Hide();
  Form1->Show();
  EXPECT_EQ(Window().moves.size(), 1u);
  EXPECT_EQ(Window().shows, 2);
}

TEST_F(AppRecordedForm1, NoScreenNoPlacement) {
  frontEnd_.workArea.reset();
  Form1->Show();
  EXPECT_TRUE(Window().moves.empty());
  EXPECT_TRUE(Window().visible);
}

TEST_F(AppRecordedForm1, ErrorOfAClickInABoxOwnedByTheActiveWindow) {
  Form1->Edit1->SetText(u"abc");
  // Only queued here: Run shows and activates the form before it takes the press, so the box has
  // an active window to own it.
  PostPress(*Form1->Button1);
  RunThenQuit();
  ASSERT_EQ(frontEnd_.boxes.size(), 1u);
  EXPECT_EQ(frontEnd_.boxes[0].Text, u"''abc'' is not a valid integer value.");
  EXPECT_EQ(frontEnd_.boxes[0].Caption, Application->Title);
  EXPECT_EQ(frontEnd_.boxes[0].Flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(frontEnd_.boxes[0].Owner, &Window());
  EXPECT_EQ(Loop().pointerReleases, 1);
  EXPECT_TRUE(Loop().hiddenOwnerAreas.empty());
}

TEST_F(AppRecordedForm1, ErrorWithNoActiveWindowInABoxOwnedByTheHiddenOwnerOverTheWorkArea) {
  Form1->Edit1->SetText(u"");
  // Called directly on a form that was never shown, so ActiveWindow is null and the box falls back
  // to the hidden owner.
  Form1->Button1->Click();
  ASSERT_EQ(frontEnd_.boxes.size(), 1u);
  EXPECT_EQ(frontEnd_.boxes[0].Text, u"'''' is not a valid integer value.");
  EXPECT_EQ(frontEnd_.boxes[0].Owner, &Loop().hiddenOwner);
  EXPECT_EQ(Loop().hiddenOwnerAreas, (std::vector<std::optional<TBounds>>{frontEnd_.workArea}));
}

TEST_F(AppRecordedForm1, GenerateClickWritesEveryPictureAndMovesTheBar) {
  // The run draws the folder's number, then each picture's red, green and blue.
  RandSeed = 0x12345678;
  const std::int32_t folder = Random(999999999);
  std::vector<std::vector<std::uint8_t>> colours;
  for (int i = 0; i <= 3; ++i) {
    // The declarators are evaluated from left to right, so the draws come in the order red, green,
    // blue. The bytes are kept as blue, green, red, the order of a bitmap's pixels.
    const auto red = std::uint8_t(Random(255)), green = std::uint8_t(Random(255)), blue = std::uint8_t(Random(255));
    colours.push_back({blue, green, red});
  }
  // Seeded again so that the run repeats the draws just made.
  RandSeed = 0x12345678;

  Form1->Edit1->SetText(u"3");
  PostPress(*Form1->Button1);
  RunThenQuit();  // the quit is taken inside the run, which goes on to its end

  EXPECT_TRUE(frontEnd_.boxes.empty());
  EXPECT_TRUE(Application->Terminated());
  const std::vector<std::filesystem::path> folders = OutputFolders(dir_.path());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].filename(), std::to_string(folder) + "output");
  ExpectPictures(folders[0], 3);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::vector<unsigned char> bytes = ReadBytes(NarrowPath(folders[0] / (std::to_string(i) + ".bmp")));
    ASSERT_GE(bytes.size(), 57u);
    // The pixels start after the 14-byte file header and the 40-byte information header, so bytes
    // 54 to 56 are the first pixel.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 54, bytes.begin() + 57), colours[i]) << "picture " << i;
  }
  // The bar records every position it is given, even an unchanged one, hence the two zeros. The
  // rest are one, two and three thirds of 100, rounded.
  EXPECT_EQ(Form1->ProgressBar1->Toolkit<TRecordingBar>().positions, (std::vector<int>{0, 0, 33, 67, 100}));
}

}  // namespace
