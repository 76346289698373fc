// The keyboard of a form, as a dialog's: Tab and Shift+Tab go among the tab
// stops, arrow keys that the focused control leaves alone go through all
// controls in tab order, Enter clicks a focused button and does nothing
// elsewhere, Escape does nothing. The same rules on every toolkit.
#pragma once

enum class TDialogKey { Other, Tab, Left, Right, Up, Down, Enter, Escape };

struct TKeyModifiers {
  bool Shift = false;
  bool Control = false;
  bool Alt = false;
};

enum class TKeyUse {
  ToControl,  // the focused control takes it as any other key
  NextTabStop,
  PreviousTabStop,
  NextControl,
  PreviousControl,
  ClickFocused,
  Nothing,  // used up without effect
};

// What a key does, given whether the focused control takes arrow keys itself
// (a field moves its caret) and whether it is a button.
TKeyUse DialogKeyUse(TDialogKey key, TKeyModifiers modifiers, bool focusedTakesArrows, bool focusedIsButton);
