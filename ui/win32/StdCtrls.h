// The standard controls of the program's window on Windows, made of the
// system's own classes, with the keyboard and focus behaviour that the
// window relies on.
#pragma once

#include <cstdint>
#include <string>

#include "Controls.h"

// One line of plain text, no accelerator; the form sizes it to its text.
class TLabel : public TWinControl {
 public:
  explicit TLabel(TForm* parent);
  bool CanFocus() const override { return false; }
};

// A single-line field that takes any text of any length, scrolls sideways
// and hides its selection without the focus. It selects all of its text when
// the focus comes to it from elsewhere in its window, except by a left mouse
// press.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TForm* parent);
  bool TabStop() const override { return true; }

  // The text as UTF-8.
  std::string Text() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DoEnter() override;

 private:
  bool leftPress_ = false;
};

// A push button that is never a default button. Space (the system's button)
// and Enter without Shift, Ctrl or Alt (the form's keyboard rules) click it
// while it has the focus.
class TButton : public TWinControl {
 public:
  explicit TButton(TForm* parent);
  bool TabStop() const override { return true; }
  bool ClicksOnEnter() const override { return true; }
};

// A bar from 0 to 100 that takes any position and shows it held to that range.
class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TForm* parent);

  int Position() const;
  void SetPosition(std::int64_t position);
};
