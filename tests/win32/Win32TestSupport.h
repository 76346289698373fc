// Support for tests of the Win32 layer: a fresh application object per test,
// every box recorded instead of shown, runs kept in a temporary folder, and
// keys and clicks posted to the program's own queue.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "ApplicationToolkit.h"
#include "Form1Table.h"
#include "FormToolkit.h"
#include "Geometry.h"
#include "MessageBox.h"
#include "TestApplication.h"
#include "Unit1.h"

class Win32Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Form1 of the real description, its runs writing into Dir().
  TForm1* MakeForm1();
  // Shows the window as the message loop would and lets the activation through.
  static void ShowAndActivate(TForm* form);
  // Makes a window the active one and handles messages until the window
  // system agrees (it may take a round trip to the window manager); false
  // when it never does.
  static bool Activate(HWND window);

  // A key pressed and released at the focused control with the modifiers
  // held (kShift, kControl and kAlt of Form1Table.h), handled as the message
  // loop handles it: with Alt, as the system sends it, a system key; an
  // extended key is one of the keypad's own (its Enter).
  static void PressKey(WPARAM key, unsigned modifiers = kNoModifier, bool extended = false);
  // A left click at a point of a control's client area.
  static void Click(HWND window, int x, int y);
  static HWND Focus() { return GetFocus(); }

  // A temporary folder of the test's own (UTF-8), made when first asked for.
  const std::string& Dir();
  // The folders that runs made, by name.
  std::vector<std::string> OutputFolders();
  static std::vector<std::string> FilesIn(const std::string& folder);

  std::vector<TMessageBoxRequest> boxes_;
  std::function<void(const TMessageBoxRequest&)> onBox_;  // runs while a box would be up

 private:
  std::optional<TTestApplication> application_;
  std::string dir_;
};

// The folder in %TEMP% that holds the tests' own folders (Win32Test::Dir)
// while the test program runs, made by its first process, before the tests.
// A death test starts the program again for its case, which may end at once
// without removing what it made: that process finds the folder named in its
// environment and makes its own folders in there; the first process removes
// the folder whole at its end.
class TTestRunFolder {
 public:
  TTestRunFolder();
  ~TTestRunFolder();
  TTestRunFolder(const TTestRunFolder&) = delete;
  TTestRunFolder& operator=(const TTestRunFolder&) = delete;

 private:
  std::u16string made_;  // empty in a death test's process
};

// Form1 of the real description at 96 dpi, not yet shown.
class Win32Form1Window : public Win32Test {
 protected:
  void SetUp() override;
};

// The text of a window as UTF-8.
std::string TextOf(HWND window);
// A control's place in its parent's client area.
TBounds ClientBoundsOf(HWND window);
// The name of a window's class.
std::string ClassOf(HWND window);

void PrintTo(const TBounds& bounds, std::ostream* out);
void PrintTo(const TSize& size, std::ostream* out);
