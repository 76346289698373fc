/*
 * Stands in for a windowing toolkit by keeping windows, focus and messages in memory. PostKey,
 * PostPress and PostCloseRequest put closures into the application part's queue, and HandleMessage
 * takes them in posting order and runs each in the error trap. The focus is a pointer in the
 * form's part, written by a control's SetFocus and turned back into a control by
 * ControlWithWindow. Posted closures hold references, so the form or button must live until its
 * message has run, and Application must be set before anything is posted.
 */
#include "RecordingFrontEnd.h"

#include <utility>

#include "ErrorTrap.h"
#include "StoredDescription.h"
#include "WideText.h"

TMessageTaken TApplicationPart::HandleMessage() {
  if (queue.empty()) return TMessageTaken::None;
  // The message leaves the queue before it runs, so a handler that takes messages itself gets the
  // next one, not this one again.
  TRecordedMessage message = std::move(queue.front());
  queue.pop_front();
  // Terminate posts a quit with an empty handle, so a quit must return before the call below.
  if (message.quit) return TMessageTaken::Quit;
  Trapped(message.handle);
  return TMessageTaken::Handled;
}

void TApplicationPart::AwaitMessage() {
  // The quit posted next lets the loop end, and the count tells a test that the loop ran dry.
  ++waitsInVain;
  Terminate();
}

void TApplicationPart::ShowMainForm(TForm& form) {
  form.Show();
  Activate(form);
}

void TApplicationPart::Activate(TForm& form) {
  active = &form;
  // The form is told which control had the focus last, so it can give it back; a null answer
  // leaves the focus as it was.
  if (TControl* focus = form.FocusOnActivation(form.ControlWithWindow(form.Toolkit().focused))) focus->SetFocus();
}

TNativeWindow TApplicationPart::ActiveWindow() const {
  // Hiding a form does not clear active, so the visibility is asked too.
  return active && active->Toolkit().visible ? &active->Toolkit() : nullptr;
}

TNativeWindow TApplicationPart::HiddenOwnerOver(const std::optional<TBounds>& area) {
  hiddenOwnerAreas.push_back(area);
  return &hiddenOwner;
}

// Text 13 pixels high, as designed: the window keeps the description's sizes.
TFontMeasure TFormPart::SetFormFont(const TWindowSettings& /*settings*/) {
  TFontMeasure measure;
  measure.TextHeight = 13;
  measure.TextWidth = [](std::u16string_view text) { return int(text.size()) * 6; };
  return measure;
}

void TFormPart::MakeWindow(const std::string& madeClass, const TWindowSettings& madeSettings, TSize madeClientSize) {
  formClass = madeClass;
  settings = madeSettings;
  clientSize = madeClientSize;
}

void TFormPart::Show() {
  // Placement comes first, so a move is recorded while the window is still hidden.
  form.PlaceBeforeShown();
  visible = true;
  ++shows;
}

TWindowFrame TFormPart::WindowFrame() const {
  // One border on each side but only one below, as the title bar takes the top: a client area of
  // 100 x 50 gives 108 x 78, with its corner at 4, 24.
  return {{clientSize.Width + 2 * kBorder, clientSize.Height + kTitleBar + kBorder}, {kBorder, kTitleBar}};
}

void TFormPart::MoveWindowTo(TPoint at, const TWindowFrame& /*frame*/) { moves.push_back(at); }

std::string TRecordingField::FieldText() const { return NarrowFromWide(text); }

namespace {

// Space clicks it, as a toolkit's button does.
struct TRecordingButton : TControlPart {
  explicit TRecordingButton(TControl& button) : TControlPart(button, true) {}
  void TakeKey(char16_t character) override {
    if (character == u' ') control.Click();
  }
};

}  // namespace

std::u16string TRecordingFrontEnd::LowerCase(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  return lower;
}

std::u16string TRecordingFrontEnd::TextFromUtf8(std::string_view text) { return WideFromNarrow(text); }

std::u16string TRecordingFrontEnd::PathText(std::string_view path) { return WideFromNarrow(path); }

int TRecordingFrontEnd::ExecMessageBox(const TMessageBoxRequest& request) {
  // Recorded before onBox runs, so the callback already finds the request last in boxes.
  boxes.push_back(request);
  if (onBox) onBox(request);
  return IDOK;
}

std::optional<std::string> TRecordingFrontEnd::StoredResource(const std::string& name) {
  if (name != "TFORM1") return std::nullopt;
  return std::string(kStoredForm1Description);
}

std::unique_ptr<TApplicationToolkit> TRecordingFrontEnd::MakeApplicationToolkit(TApplication& /*application*/) {
  return std::make_unique<TApplicationPart>();
}

std::unique_ptr<TFormToolkit> TRecordingFrontEnd::MakeFormToolkit(TForm& form) {
  return std::make_unique<TFormPart>(form);
}

std::unique_ptr<TControlToolkit> TRecordingFrontEnd::MakeLabelToolkit(TControl& label) {
  return std::make_unique<TControlPart>(label, false);
}

TPartWith<TFieldToolkit> TRecordingFrontEnd::MakeEditToolkit(TControl& edit) {
  return std::make_unique<TRecordingField>(edit);
}

std::unique_ptr<TControlToolkit> TRecordingFrontEnd::MakeButtonToolkit(TControl& button) {
  return std::make_unique<TRecordingButton>(button);
}

TPartWith<TBarToolkit> TRecordingFrontEnd::MakeProgressBarToolkit(TControl& bar) {
  return std::make_unique<TRecordingBar>(bar);
}

namespace {

TRecordingFrontEnd recordingFrontEnd;
// The comma expression installs the front end during static initialisation; it must stay below
// recordingFrontEnd, as objects of one source file are initialised in order.
const bool recordingInstalled = (InstallFrontEnd(recordingFrontEnd), true);

}  // namespace

TRecordingFrontEnd& RecordingFrontEnd() { return recordingFrontEnd; }

// The key goes to the form's keyboard rules first, with the focused control,
// then to that control.
void PostKey(TForm& form, TDialogKey key, TKeyModifiers modifiers, char16_t character) {
  Application->Toolkit().Post({false, [&form, key, modifiers, character] {
                                 // Looked up when the message runs, not when it is posted, so a
                                 // Tab queued earlier has already moved the focus.
                                 TControl* const focused = form.ControlWithWindow(form.Toolkit().focused);
                                 if (key != TDialogKey::Other && form.UseDialogKey(key, modifiers, focused)) return;
                                 if (focused) focused->Toolkit().TakeKey(character);
                               }});
}

void PostPress(TControl& button) {
  Application->Toolkit().Post({false, [&button] { button.Click(); }});
}

void PostCloseRequest(TForm& form) {
  Application->Toolkit().Post({false, [&form] { form.Close(); }});
}
