/*
 * Maps a key press in a form to what the form should do with it, holding no state and touching no
 * control. The caller says what kind of control has the focus and carries out the answer.
 */
#include "DialogKeys.h"

TKeyUse DialogKeyUse(TDialogKey key, TKeyModifiers modifiers, bool focusedTakesArrows, bool focusedIsButton) {
  const bool plain = !modifiers.Shift && !modifiers.Control && !modifiers.Alt;
  switch (key) {
    case TDialogKey::Tab:
      if (modifiers.Control || modifiers.Alt) return TKeyUse::Nothing;
      return modifiers.Shift ? TKeyUse::PreviousTabStop : TKeyUse::NextTabStop;
    case TDialogKey::Left:
    case TDialogKey::Up:
      // Shift and Control make no difference here: Shift+Left outside a field still goes back one
      // control.
      if (modifiers.Alt || focusedTakesArrows) return TKeyUse::ToControl;
      return TKeyUse::PreviousControl;
    case TDialogKey::Right:
    case TDialogKey::Down:
      if (modifiers.Alt || focusedTakesArrows) return TKeyUse::ToControl;
      return TKeyUse::NextControl;
    case TDialogKey::Enter:
      return focusedIsButton && plain ? TKeyUse::ClickFocused : TKeyUse::Nothing;
    case TDialogKey::Escape:
      return TKeyUse::Nothing;
    case TDialogKey::Other:
      break;
  }
  return TKeyUse::ToControl;
}
