// The form's Windows part: its window, of a class registered under the
// form's class name, its font, the focus among its controls, and the key
// messages it hands to the form's keyboard rules.
#pragma once

#include <string>
#include <vector>

#include "Form.h"
#include "FormDescription.h"
#include "FrontEnd.h"
#include "Geometry.h"
#include "StdCtrlsToolkit.h"
#include "Win32.h"

struct TFormPart : TFormToolkit, TWindowOf<TFormPart> {
  explicit TFormPart(TForm& owner) : form(owner) {}
  ~TFormPart() override;

  HFONT Font() const { return font; }
  int TextHeight() const { return textHeight; }
  TSize ClientSize() const;
  TControl* ActiveControl() const { return activeControl; }

  // Shows the window with the show command, placed first (PlaceBeforeShown).
  void Show(int showCommand);

  TFontMeasure SetFormFont(const TWindowSettings& settings) override;
  void MakeWindow(const std::string& formClass, const TWindowSettings& settings, TSize clientSize) override;
  void ControlsMade(const TFormDescription&, const std::vector<TControl*>&, const std::vector<TControl*>&) override {}
  void Show() override { Show(SW_SHOWNORMAL); }
  void Hide() override { ShowWindow(Handle(), SW_HIDE); }
  bool WindowVisible() const override { return IsWindowVisible(Handle()); }
  TWindowFrame WindowFrame() const override;
  // Windows places a window by its outer corner.
  void MoveWindowTo(TPoint at, const TWindowFrame& frame) override;

  // The form's keyboard rules (TForm::UseDialogKey) for a key message about
  // to be dispatched to it or one of its controls. True when it is used up.
  bool IsDialogKey(const MSG& message);

  // The form whose window (or a control's window in it) this is, or nullptr.
  static TForm* FromHandle(HWND window);

  // The focus came to control (from its window's WM_SETFOCUS).
  void ControlFocused(TControl* control);

  // The window's messages.
  LRESULT HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

  TForm& form;

 private:
  HFONT font = nullptr;
  int textHeight = 0;
  TControl* activeControl = nullptr;
};
