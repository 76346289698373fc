// Everything a front end supplies to the window layer, on one screen. app/
// makes every decision and calls these to carry it out; a front end
// (app/qt, app/win32) implements each abstract class below, hands its
// TFrontEnd to TProgramScope, and never decides what app/ decides. Each
// class of app/ also names its part TToolkit: the front end defines it,
// derived from the matching abstract part, and reaches it through Toolkit().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormDescription.h"
#include "FormLayout.h"
#include "Geometry.h"
#include "MessageBox.h"
#include "Object.h"

class TApplication;
class TControl;
class TForm;
class TApplicationToolkit;
class TFormToolkit;
class TControlToolkit;

// What a front end calls in app/, as its toolkit reports:
// - no error may cross into the toolkit's code: a window's handling that may
//   raise runs in Trapped (ErrorTrap.h), as TControl::Click runs its handler;
// - a key of TDialogKey goes to TForm::UseDialogKey first, with the focused
//   control (TForm::ControlWithWindow of the focused window);
// - a close request of a form's window calls TForm::Close, and the hidden
//   application window's closes the main form;
// - a pressed button calls TControl::Click;
// - the end of the desktop session calls EndSession (ProgramScope.h).

class TFrontEnd {
 public:
  virtual ~TFrontEnd() = default;

  // Start-up and shut-down (TProgramScope)
  // Brings the toolkit up; what it returns is kept until the program ends.
  virtual std::shared_ptr<void> StartToolkit(int& argc, char** argv) = 0;
  // Writes a start-up failure where a terminal shows it, if the program has one.
  virtual void EchoStartupFailure(const std::u16string& text) = 0;
  // Whether the toolkit is far enough up to show the start-up failure box.
  virtual bool StartupFailureBoxCanShow() = 0;

  // Texts (TApplication)
  // The text in lower case, as the toolkit's own conversion makes it.
  virtual std::u16string LowerCase(std::u16string_view text) = 0;
  // UTF-8 text, and a path in the system's own form, as the toolkit reads them.
  virtual std::u16string TextFromUtf8(std::string_view text) = 0;
  virtual std::u16string PathText(std::string_view path) = 0;

  // Screens (first placement, box owners)
  // The primary monitor's work area; nothing without a screen.
  virtual std::optional<TBounds> PrimaryWorkArea() = 0;
  // The top-left corner of the desktop that all monitors make up.
  virtual TPoint DesktopTopLeft() = 0;

  // The real message box, modal to the whole program; afterwards the window
  // that was active and the control that had the focus get them back.
  virtual int ExecMessageBox(const TMessageBoxRequest& request) = 0;
  // The bytes of a stored resource of the program (a form's description), or nothing.
  virtual std::optional<std::string> StoredResource(const std::string& name) = 0;

  // The parts, each made for its object as that object is made.
  virtual std::unique_ptr<TApplicationToolkit> MakeApplicationToolkit(TApplication& application) = 0;
  virtual std::unique_ptr<TFormToolkit> MakeFormToolkit(TForm& form) = 0;
  // A control's window on its parent form's, of the kind the control is;
  // a button's part clicks the control (TControl::Click) when pressed.
  virtual std::unique_ptr<TControlToolkit> MakeLabelToolkit(TControl& label) = 0;
  virtual std::unique_ptr<TControlToolkit> MakeEditToolkit(TControl& edit) = 0;
  virtual std::unique_ptr<TControlToolkit> MakeButtonToolkit(TControl& button) = 0;
  virtual std::unique_ptr<TControlToolkit> MakeProgressBarToolkit(TControl& bar) = 0;
};

// The application object's part; it is also the owner of the forms and the
// sender of the errors of the loop.
class TApplicationToolkit : public TObject {
 public:
  // Handles one pending message; false when none was. The quit that
  // Terminate posts, taken here, marks the application terminated.
  virtual bool HandleMessage() = 0;
  // Sleeps until a message arrives.
  virtual void AwaitMessage() = 0;
  // Posts a quit to whichever loop runs.
  virtual void Terminate() = 0;
  // Shows the main form (TForm::Show) as the program was asked to start, and activates it.
  virtual void ShowMainForm(TForm& form) = 0;
  // The main form was made.
  virtual void MainFormCreated() = 0;
  // Ends a pointer grab, so that no press is left hanging under a box.
  virtual void ReleasePointer() = 0;
  // The program's active window, or nullptr.
  virtual TNativeWindow ActiveWindow() const = 0;
  // The hidden owner of boxes, spread over area (when there is one) so that a box opens centred on it.
  virtual TNativeWindow HiddenOwnerOver(const std::optional<TBounds>& area) = 0;
};

// A form's part: its window.
class TFormToolkit {
 public:
  virtual ~TFormToolkit() = default;
  // Gives the window the form's font (before any control is made); how text measures in it.
  virtual TFontMeasure SetFormFont(const TWindowSettings& settings) = 0;
  // Makes the window as the settings say, its client area of clientSize.
  virtual void MakeWindow(const std::string& formClass, const TWindowSettings& settings, TSize clientSize) = 0;
  // The controls are made and laid out, in the description's order and in tab order.
  virtual void ControlsMade(const TFormDescription& description, const std::vector<TControl*>& controls,
                            const std::vector<TControl*>& tabOrder) = 0;
  // Shows the window, calling TForm::PlaceBeforeShown just before it becomes
  // visible however it is shown; hides it.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Whether the window is on screen; its frame (TWindowFrame), known before it is shown.
  virtual bool WindowVisible() const = 0;
  virtual TWindowFrame WindowFrame() const = 0;
  // Moves the window's outer top-left corner to at.
  virtual void MoveWindowTo(TPoint at, const TWindowFrame& frame) = 0;
};

// A control's part: its window, a child of its form's, that takes the
// keyboard and the focus as the control's class says (StdCtrls.h).
class TControlToolkit {
 public:
  virtual ~TControlToolkit() = default;
  virtual void SetBounds(const TBounds& bounds) = 0;
  virtual void SetText(const std::u16string& text) = 0;
  // The name assistive technology reads, where the control shows no text that names it.
  virtual void SetAccessibleName(const std::u16string& name) = 0;
  // Whether the window is shown and enabled; whether Tab stops at it; gives it the focus.
  virtual bool ShownAndEnabled() const = 0;
  virtual bool TabStop() const = 0;
  virtual void SetFocus() = 0;
  // The control's own window, as TForm::ControlWithWindow looks it up.
  virtual TNativeWindow NativeWindow() const = 0;
  // A field's text as UTF-8 (fields only).
  virtual std::string FieldText() const { return {}; }
  // A bar's position, and showing one within its range, TProgressBar::Lowest to Highest (bars only).
  virtual int BarPosition() const { return 0; }
  virtual void ShowBarPosition(int /*position*/) {}
};

// The front end the program runs on, installed by TProgramScope.
TFrontEnd& FrontEnd();
void InstallFrontEnd(TFrontEnd& frontEnd);

// Defined by the front end library the program links (never by app/): its one front end.
TFrontEnd& ToolkitFrontEnd();
