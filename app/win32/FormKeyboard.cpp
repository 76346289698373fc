// The keyboard rules of a form (DialogKeys.h), for a key message before it is
// dispatched.
#include <utility>

#include "FormToolkit.h"

// Looks the key up in the table and leaves the decision to UseDialogKey, along with the modifiers
// and the focused control. That control is nullptr when the focus is on no control of this form.
bool TForm::TToolkit::IsDialogKey(const MSG& message) {
  static constexpr std::pair<WPARAM, TDialogKey> kKeys[] = {
      {VK_TAB, TDialogKey::Tab},      {VK_LEFT, TDialogKey::Left}, {VK_RIGHT, TDialogKey::Right},
      {VK_UP, TDialogKey::Up},        {VK_DOWN, TDialogKey::Down}, {VK_RETURN, TDialogKey::Enter},
      {VK_ESCAPE, TDialogKey::Escape}};
  if (message.message != WM_KEYDOWN) return false;
  for (const auto& [virtualKey, key] : kKeys) {
    if (message.wParam != virtualKey) continue;
    const TKeyModifiers modifiers{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
    return form.UseDialogKey(key, modifiers, ControlFromHandle(GetFocus()));
  }
  // Keys outside the table are left for normal dispatch.
  return false;
}
