// Everything a front end supplies to the window layer, on one screen. app/
// makes every decision and calls these to carry it out; a front end
// (app/qt, app/win32) implements each abstract class below, hands its
// TFrontEnd to TProgramScope, and never decides what app/ decides. The
// recording front end of the tests (tests/app/RecordingFrontEnd.cpp) is the
// smallest whole one, the model for a new one; unlike a program's front end,
// which TProgramScope installs, it installs itself (InstallFrontEnd) in the
// tests that link it.
//
// A front end is the CMake library tintarama_shell (it links tintarama_app;
// program/ links it into the programs) and defines, besides the classes
// below:
// - ToolkitFrontEnd() (end of this file);
// - the parts TApplicationPart, TFormPart and TControlPart, derived from
//   TApplicationToolkit, TFormToolkit and TControlToolkit; a field's part
//   derives from TFieldToolkit too, a bar's from TBarToolkit. Each class of
//   app/ names its part TToolkit (TForm::TToolkit is TFormPart) and hands it
//   back, as the front end made it, through Toolkit(). They are classes of
//   their own, not nested ones: a part reaches its object through public
//   members alone, as every other caller does;
// - the program's resources: a form's description under its upper-cased
//   class name (TFORM1 for TForm1), which StoredResource gives, and its icon,
//   MAINICON, which the front end puts on its windows itself.
// What it needs of the application object it reads straight from
// TApplication (Application.h): Title, where a window of its own shows the
// program's name, and MainFormOnTaskBar.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
class TFieldToolkit;
class TBarToolkit;
template <class TKindToolkit>
class TPartWith;

// What a front end calls in app/, as its toolkit reports:
// - no error may cross into the toolkit's code: a window's handling that may
//   raise runs in Trapped (ErrorTrap.h), as TControl::Click runs its handler;
// - a key of TDialogKey goes to TForm::UseDialogKey first, with the focused
//   control (TForm::ControlWithWindow of the focused window);
// - a form's window that becomes active gives the focus to
//   TForm::FocusOnActivation's control, as its toolkit gives it on activation;
// - a close request of a form's window calls TForm::Close, and the hidden
//   application window's closes the main form;
// - a pressed button calls TControl::Click; the handler may run a whole
//   generation, calling TApplication::ProcessMessages after every picture,
//   and so HandleMessage again, inside the one that took the press;
// - the end of the desktop session calls EndSession (ProgramScope.h); where
//   it arrives as a signal, the signals are claimed in StartToolkit before any
//   thread starts, so that the loop alone takes them.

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

  // The parts, each made for its object as that object is made. Each may
  // raise an error of ours (Errors.h: EOutOfResources when the system gives
  // no window), which fails the making of that object: the application's
  // before the program starts, a form's from TApplication::CreateForm.
  virtual std::unique_ptr<TApplicationToolkit> MakeApplicationToolkit(TApplication& application) = 0;
  virtual std::unique_ptr<TFormToolkit> MakeFormToolkit(TForm& form) = 0;
  // A control's window on its parent form's, of the kind the control is;
  // a button's part clicks the control (TControl::Click) when pressed.
  virtual std::unique_ptr<TControlToolkit> MakeLabelToolkit(TControl& label) = 0;
  virtual TPartWith<TFieldToolkit> MakeEditToolkit(TControl& edit) = 0;
  virtual std::unique_ptr<TControlToolkit> MakeButtonToolkit(TControl& button) = 0;
  virtual TPartWith<TBarToolkit> MakeProgressBarToolkit(TControl& bar) = 0;
};

// What HandleMessage took.
enum class TMessageTaken {
  None,     // nothing was pending
  Handled,  // one message (or one batch, as the toolkit hands them out)
  Quit,     // the quit that Terminate posted, maybe among others
};

// The application object's part; it is also the owner of the forms and the
// sender of the errors of the loop.
class TApplicationToolkit : public TObject {
 public:
  // Handles what is pending, one message at a time where the toolkit allows;
  // app/ marks the application terminated when it says Quit.
  virtual TMessageTaken HandleMessage() = 0;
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
};

// What a field's part has besides: its text as UTF-8. A run reads it after
// every picture.
class TFieldToolkit {
 public:
  virtual ~TFieldToolkit() = default;
  virtual std::string FieldText() const = 0;
};

// What a bar's part has besides: its position, and showing one within its
// range, TProgressBar::Lowest to Highest.
class TBarToolkit {
 public:
  virtual ~TBarToolkit() = default;
  virtual int BarPosition() const = 0;
  virtual void ShowBarPosition(int position) = 0;
};

// A control's part that is also of its kind (TFieldToolkit, TBarToolkit):
// made from the front end's part, a class derived from both.
template <class TKindToolkit>
class TPartWith {
 public:
  template <class TPart>
  requires std::derived_from<TPart, TControlToolkit> && std::derived_from<TPart, TKindToolkit> TPartWith(
      std::unique_ptr<TPart> part)
      : kind_(part.get()), control_(std::move(part)) {}

  TKindToolkit& Kind() const { return *kind_; }
  std::unique_ptr<TControlToolkit> TakeControl() { return std::move(control_); }

 private:
  TKindToolkit* kind_;
  std::unique_ptr<TControlToolkit> control_;
};

// The parts as each front end defines them (see the top of this file).
struct TApplicationPart;
struct TFormPart;
struct TControlPart;

// The front end the program runs on, installed by TProgramScope.
TFrontEnd& FrontEnd();
void InstallFrontEnd(TFrontEnd& frontEnd);

// Defined by the front end library the program links (never by app/): its one front end.
TFrontEnd& ToolkitFrontEnd();
