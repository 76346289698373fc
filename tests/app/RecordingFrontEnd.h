// A front end with no toolkit that keeps everything in memory: each window
// its text, bounds, focus and visibility, a queue of messages that the tests
// post as a user's keys, presses and close requests, and every message box
// recorded instead of shown. app/ runs on it as on a real toolkit, so the
// window's rules run in the shared rules' tests; it is the smallest whole
// front end (FrontEnd.h), the model for a new one. Texts convert as plain C++
// does them (lower case in ASCII only).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "DialogKeys.h"
#include "Form.h"
#include "FrontEnd.h"
#include "StdCtrls.h"

// A message of the queue: what the toolkit hands to the loop.
struct TRecordedMessage {
  bool quit = false;
  std::function<void()> handle;  // runs in the error trap, as a window's message does
};

struct TApplicationPart : TApplicationToolkit {
  TMessageTaken HandleMessage() override;
  // Nothing but the tests posts messages, and they post them before the loop
  // waits: waiting for more would never end, so it counts the wait and takes
  // a quit instead.
  void AwaitMessage() override;
  void Terminate() override { Post({true, {}}); }
  void ShowMainForm(TForm& form) override;
  void MainFormCreated() override { ++mainFormsCreated; }
  void ReleasePointer() override { ++pointerReleases; }
  TNativeWindow ActiveWindow() const override;
  TNativeWindow HiddenOwnerOver(const std::optional<TBounds>& area) override;

  void Post(TRecordedMessage message) { queue.push_back(std::move(message)); }
  // The form's window becomes active, as the window manager makes it.
  void Activate(TForm& form);

  std::deque<TRecordedMessage> queue;
  TForm* active = nullptr;
  int mainFormsCreated = 0;
  int pointerReleases = 0;
  int waitsInVain = 0;
  // The hidden owner of boxes, and the areas it was spread over.
  int hiddenOwner = 0;
  std::vector<std::optional<TBounds>> hiddenOwnerAreas;
};

struct TFormPart : TFormToolkit {
  // The frame the window is given: a border round the client area, a title bar above.
  static constexpr int kBorder = 4;
  static constexpr int kTitleBar = 24;

  explicit TFormPart(TForm& owner) : form(owner) {}

  TFontMeasure SetFormFont(const TWindowSettings& settings) override;
  void MakeWindow(const std::string& formClass, const TWindowSettings& settings, TSize clientSize) override;
  void ControlsMade(const TFormDescription&, const std::vector<TControl*>& made,
                    const std::vector<TControl*>& tabStops) override {
    controls = made;
    tabOrder = tabStops;
  }
  void Show() override;
  void Hide() override { visible = false; }
  bool WindowVisible() const override { return visible; }
  TWindowFrame WindowFrame() const override;
  void MoveWindowTo(TPoint at, const TWindowFrame& frame) override;

  TForm& form;
  std::string formClass;
  TWindowSettings settings;
  TSize clientSize;
  std::vector<TControl*> controls, tabOrder;
  bool visible = false;
  int shows = 0;
  std::vector<TPoint> moves;        // the outer top-left corners it was moved to
  TNativeWindow focused = nullptr;  // the control's window with the focus in the window
};

struct TControlPart : TControlToolkit {
  TControlPart(TControl& owner, bool tabStop) : control(owner), tabStop(tabStop) {}

  void SetBounds(const TBounds& to) override { bounds = to; }
  void SetText(const std::u16string& to) override { text = to; }
  void SetAccessibleName(const std::u16string& name) override { accessibleName = name; }
  bool ShownAndEnabled() const override { return shown && enabled; }
  bool TabStop() const override { return tabStop; }
  void SetFocus() override { control.Parent()->Toolkit().focused = this; }
  TNativeWindow NativeWindow() const override { return const_cast<TControlPart*>(this); }

  // A key that the form's keyboard rules leave to the focused control.
  virtual void TakeKey(char16_t /*character*/) {}

  TControl& control;
  bool tabStop;
  bool shown = true;
  bool enabled = true;
  TBounds bounds;
  std::u16string text;
  std::u16string accessibleName;
};

class TRecordingFrontEnd final : public TFrontEnd {
 public:
  std::shared_ptr<void> StartToolkit(int& /*argc*/, char** /*argv*/) override { return nullptr; }
  void EchoStartupFailure(const std::u16string& /*text*/) override {}
  bool StartupFailureBoxCanShow() override { return false; }

  std::u16string LowerCase(std::u16string_view text) override;
  std::u16string TextFromUtf8(std::string_view text) override;
  std::u16string PathText(std::string_view path) override;

  std::optional<TBounds> PrimaryWorkArea() override { return workArea; }
  TPoint DesktopTopLeft() override { return desktopTopLeft; }

  // Recorded, with onBox run while the box would be up; answered OK.
  int ExecMessageBox(const TMessageBoxRequest& request) override;
  // Form1's description as stored (res/Unit1.ui), under TFORM1.
  std::optional<std::string> StoredResource(const std::string& name) override;

  std::unique_ptr<TApplicationToolkit> MakeApplicationToolkit(TApplication& application) override;
  std::unique_ptr<TFormToolkit> MakeFormToolkit(TForm& form) override;
  std::unique_ptr<TControlToolkit> MakeLabelToolkit(TControl& label) override;
  TPartWith<TFieldToolkit> MakeEditToolkit(TControl& edit) override;
  std::unique_ptr<TControlToolkit> MakeButtonToolkit(TControl& button) override;
  TPartWith<TBarToolkit> MakeProgressBarToolkit(TControl& bar) override;

  // The screen, as the tests set it.
  std::optional<TBounds> workArea;
  TPoint desktopTopLeft;
  std::vector<TMessageBoxRequest> boxes;
  std::function<void(const TMessageBoxRequest&)> onBox;
};

// The recording front end, installed before the first test.
TRecordingFrontEnd& RecordingFrontEnd();

// The parts of the recording front end's field and bar.
struct TRecordingField : TControlPart, TFieldToolkit {
  explicit TRecordingField(TControl& edit) : TControlPart(edit, true) {}
  std::string FieldText() const override;
};

struct TRecordingBar : TControlPart, TBarToolkit {
  explicit TRecordingBar(TControl& bar) : TControlPart(bar, false) {}
  int BarPosition() const override { return position; }
  void ShowBarPosition(int shown) override { positions.push_back(position = shown); }

  int position = 0;
  std::vector<int> positions;  // every one it showed
};

// A user's doings, posted to the loop as the toolkit would hand them over:
// a key pressed in the form's window (a TDialogKey, or Other with the
// character), a press of a button's window, a close request of a form's.
void PostKey(TForm& form, TDialogKey key, TKeyModifiers modifiers, char16_t character = 0);
void PostPress(TControl& button);
void PostCloseRequest(TForm& form);
