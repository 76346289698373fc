// The keyboard rules of a form: Tab among the tab stops, arrows through all
// controls, Enter on a focused button.
#include <algorithm>

#include "FormToolkit.h"

bool TForm::TToolkit::IsDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  TControl* const focused = ControlFromHandle(GetFocus());
  switch (message.wParam) {
    case VK_TAB:
      if (!control && !alt) SelectNext(!shift, true);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (alt) return false;
      MSG copy = message;
      if (focused &&
          (SendMessageW(focused->Toolkit().Handle(), WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&copy)) &
           DLGC_WANTARROWS))
        return false;
      SelectNext(message.wParam == VK_RIGHT || message.wParam == VK_DOWN, false);
      return true;
    }
    case VK_RETURN:
      if (focused && focused->Toolkit().ClicksOnEnter() && !shift && !control && !alt) focused->Click();
      return true;
    case VK_ESCAPE:
      return true;
    default:
      return false;
  }
}

void TForm::TToolkit::SelectNext(bool forward, bool tabStopsOnly) {
  const std::vector<TControl*>& tabOrder = form.TabOrder();
  if (tabOrder.empty()) return;
  const auto count = std::ptrdiff_t(tabOrder.size());
  const auto current = std::find(tabOrder.begin(), tabOrder.end(), ControlFromHandle(GetFocus()));
  std::ptrdiff_t at = current == tabOrder.end() ? (forward ? -1 : count) : current - tabOrder.begin();
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    at = ((forward ? at + 1 : at - 1) % count + count) % count;
    TControl::TToolkit& candidate = tabOrder[std::size_t(at)]->Toolkit();
    if (candidate.CanFocus() && (!tabStopsOnly || candidate.TabStop())) {
      candidate.SetFocus();
      return;
    }
  }
}
