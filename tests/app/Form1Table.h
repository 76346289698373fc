// Form1 as designed, at 96 dpi with text 13 pixels high: its client area and
// each control's class, name, place and text, in the order of creation, and
// the size of each picture a run writes. What every front end's window must
// show (the end-to-end scripts read the client areas here too, see
// tests/e2e/lib.sh).
#pragma once

#include <string>

#include "Geometry.h"
#include "PictureFile.h"

struct TForm1Control {
  const char* className;
  const char* name;
  TBounds bounds;
  const char* text;
};

inline constexpr TSize kForm1ClientSize{236, 107};

inline constexpr TForm1Control kForm1Controls[] = {
    {"TLabel", "Label1", {8, 24, 89, 13}, "Generate Bitmaps:"},
    {"TEdit", "Edit1", {103, 21, 121, 21}, "200"},
    {"TButton", "Button1", {8, 70, 218, 25}, "Generate"},
    {"TProgressBar", "ProgressBar1", {8, 48, 216, 16}, ""},
};

// Form1 laid out for text 17 pixels high, as on a screen of 120 dpi, and 21,
// as on one of 144: every edge of the table scaled by T / 13, the label as
// wide as its text and T high, the field T + 8 high. The client area at both
// (the wine end-to-end test reads it here too), the field, button and bar at
// 120 dpi.
inline constexpr TSize kForm1ClientSizeAt120Dpi{309, 140};
inline constexpr TSize kForm1ClientSizeAt144Dpi{381, 173};
inline constexpr TBounds kForm1Edit1At120Dpi{135, 27, 158, 25};
inline constexpr TBounds kForm1Button1At120Dpi{10, 92, 286, 32};
inline constexpr TBounds kForm1ProgressBar1At120Dpi{10, 63, 283, 21};

// The keyboard in the shown window, the same for every front end, in the
// names of neither toolkit: a key pressed at the control that has the focus,
// with the modifiers held, where the focus is afterwards and whether it
// clicked the button. Tab and Shift+Tab go between the tab stops (field and
// button) alone, Ctrl+Tab nowhere; arrows that the focused control leaves
// alone go through every control in tab order, bar included, and not with
// Alt; Enter (without Shift or Ctrl) and Space click a focused button only,
// and Escape does nothing.
enum class TForm1Key { Tab, Left, Right, Up, Down, Return, KeypadEnter, Space, Escape };

// The modifiers held, as a set.
enum TForm1Modifiers : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

struct TForm1KeyStep {
  TForm1Key key;
  TForm1Modifiers modifiers;
  const char* focusBefore;
  const char* focusAfter;
  bool clicksButton;
};

inline constexpr TForm1KeyStep kForm1Keys[] = {
    {TForm1Key::Tab, kNoModifier, "Edit1", "Button1", false},
    {TForm1Key::Tab, kNoModifier, "Button1", "Edit1", false},
    {TForm1Key::Tab, kNoModifier, "ProgressBar1", "Edit1", false},
    {TForm1Key::Tab, kShift, "Edit1", "Button1", false},
    {TForm1Key::Tab, kShift, "Button1", "Edit1", false},
    {TForm1Key::Tab, kControl, "Edit1", "Edit1", false},
    {TForm1Key::Tab, kControl, "Button1", "Button1", false},

    {TForm1Key::Right, kNoModifier, "Button1", "ProgressBar1", false},
    {TForm1Key::Down, kNoModifier, "Button1", "ProgressBar1", false},
    {TForm1Key::Left, kNoModifier, "Button1", "Edit1", false},
    {TForm1Key::Up, kNoModifier, "Button1", "Edit1", false},
    {TForm1Key::Right, kShift, "Button1", "ProgressBar1", false},
    {TForm1Key::Right, kAlt, "Button1", "Button1", false},
    {TForm1Key::Right, kNoModifier, "ProgressBar1", "Edit1", false},
    {TForm1Key::Down, kNoModifier, "ProgressBar1", "Edit1", false},
    {TForm1Key::Left, kNoModifier, "ProgressBar1", "Button1", false},
    {TForm1Key::Up, kNoModifier, "ProgressBar1", "Button1", false},
    // The field moves its caret.
    {TForm1Key::Left, kNoModifier, "Edit1", "Edit1", false},
    {TForm1Key::Right, kNoModifier, "Edit1", "Edit1", false},
    {TForm1Key::Up, kNoModifier, "Edit1", "Edit1", false},
    {TForm1Key::Down, kNoModifier, "Edit1", "Edit1", false},

    {TForm1Key::Return, kNoModifier, "Button1", "Button1", true},
    {TForm1Key::KeypadEnter, kNoModifier, "Button1", "Button1", true},
    {TForm1Key::Space, kNoModifier, "Button1", "Button1", true},
    {TForm1Key::Return, kShift, "Button1", "Button1", false},
    {TForm1Key::Return, kControl, "Button1", "Button1", false},
    {TForm1Key::Escape, kNoModifier, "Button1", "Button1", false},
    {TForm1Key::Return, kNoModifier, "Edit1", "Edit1", false},
    {TForm1Key::KeypadEnter, kNoModifier, "Edit1", "Edit1", false},
    {TForm1Key::Escape, kNoModifier, "Edit1", "Edit1", false},
    {TForm1Key::Return, kNoModifier, "ProgressBar1", "ProgressBar1", false},
};

// A row as it reads, "Shift+Tab at Button1", for failure messages.
inline std::string KeyStepName(const TForm1KeyStep& step) {
  static constexpr const char* keys[] = {"Tab",    "Left",         "Right", "Up",    "Down",
                                         "Return", "keypad Enter", "Space", "Escape"};
  std::string name;
  if (step.modifiers & kControl) name += "Ctrl+";
  if (step.modifiers & kAlt) name += "Alt+";
  if (step.modifiers & kShift) name += "Shift+";
  return name + keys[static_cast<int>(step.key)] + " at " + step.focusBefore;
}
