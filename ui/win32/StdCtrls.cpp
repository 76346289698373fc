#include "StdCtrls.h"

#include <algorithm>

#include "WideText.h"

TLabel::TLabel(TForm* parent) : TWinControl(parent, L"STATIC", SS_LEFT | SS_NOPREFIX) {}

TEdit::TEdit(TForm* parent)
    : TWinControl(parent, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // no limit of its own: the system's
}

std::string TEdit::Text() const { return NarrowFromWide(GetText()); }

LRESULT TEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // The field takes the focus while handling the press.
    leftPress_ = true;
    const LRESULT result = TWinControl::WindowProc(message, wParam, lParam);
    leftPress_ = false;
    return result;
  }
  return TWinControl::WindowProc(message, wParam, lParam);
}

void TEdit::DoEnter() {
  if (!leftPress_) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

TButton::TButton(TForm* parent) : TWinControl(parent, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON) {}

TProgressBar::TProgressBar(TForm* parent) : TWinControl(parent, PROGRESS_CLASSW, 0) {
  SendMessageW(Handle(), PBM_SETRANGE32, 0, 100);
  SendMessageW(Handle(), PBM_SETPOS, 0, 0);
}

int TProgressBar::Position() const { return int(SendMessageW(Handle(), PBM_GETPOS, 0, 0)); }

// The system's bar clamps too, but only what fits its 32-bit position.
void TProgressBar::SetPosition(std::int64_t position) {
  SendMessageW(Handle(), PBM_SETPOS, WPARAM(std::clamp<std::int64_t>(position, 0, 100)), 0);
}
