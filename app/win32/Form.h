// The base class of the program's windows on Windows. A form is built from
// its stored description (the RCDATA resource under its upper-cased class
// name): its window, its controls with their settings, the tab order and the
// handlers of their events, which the form class publishes by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormDescription.h"
#include "Publishing.h"
#include "StdCtrls.h"
#include "StdCtrlsToolkit.h"
#include "Win32.h"

class TForm : public TObject, public TPublishing<TControl, TForm, TObject> {
 public:
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  TObject* Owner() const { return owner_; }
  HWND Handle() const { return handle_; }
  HFONT Font() const { return font_; }
  int TextHeight() const { return textHeight_; }
  TSize ClientSize() const;
  TControl* ActiveControl() const { return activeControl_; }

  // Shows the window; the first time it is centred on the work area before
  // it becomes visible, when its description asks for that.
  void Show(int showCommand = SW_SHOWNORMAL);
  // A close request, as CloseForm has it: the main form stays, any other hides.
  void Close();

  // The keyboard rules of the form for a key message about to be dispatched
  // to it or one of its controls: Tab and Shift+Tab among the tab stops,
  // arrows the focused control leaves alone through all controls, Enter on a
  // focused button clicks it, Escape and Enter elsewhere do nothing. True
  // when the message is used up.
  bool IsDialogKey(const MSG& message);

  // Runs an event handler inside the error trap: an error goes to the
  // application's error box with sender, and the caller carries on.
  void Dispatch(const std::function<void(TObject*)>& handler, TObject* sender);

  // The form whose window (or a control's window in it) this is, or nullptr.
  static TForm* FromHandle(HWND window);

 protected:
  explicit TForm(TObject* AOwner);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Makes the window and its controls from the RCDATA resource of the class's
  // upper-cased name (from the final class's constructor), else EResNotFound.
  void InitInheritedComponent(const std::vector<TPublishedControl>& fields,
                              const std::vector<TPublishedMethod>& methods);

 private:
  friend struct TControl::TToolkit;
  void CreateHandle(const std::string& className, const TWindowSettings& settings, TSize clientSize);
  void ControlFocused(TControl* control);
  TControl* ControlFromHandle(HWND window) const;
  void SelectNext(bool forward, bool tabStopsOnly);
  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TObject* owner_;
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;
  int textHeight_ = 0;
  bool centreWhenShown_ = false;
  std::vector<std::unique_ptr<TControl>> controls_;  // in the description's order
  std::vector<TControl*> tabOrder_;
  TControl* activeControl_ = nullptr;
};
