/*
 * Drives the program from its first form to its end. Forms added here are owned in the order they
 * were made, and the first is shown by Run, which then takes toolkit messages until one of them is
 * a quit. Terminate leaves the terminated flag alone: HandleMessage sets it once the quit is
 * taken, whether Run or ProcessMessages was pumping. Errors that reach the loop or a trapped
 * handler go through HandleException and ShowException to MessageBox.
 */
#include "Application.h"

#include "ErrorText.h"
#include "ErrorTrap.h"
#include "Errors.h"
#include "Files.h"
#include "Form.h"
#include "FrontEnd.h"
#include "MessageBox.h"
#include "StepClock.h"
#include "Title.h"

TApplication* Application = nullptr;

TApplication::TApplication() : toolkit_(FrontEnd().MakeApplicationToolkit(*this)) {}

TApplication::~TApplication() { FreeForms(); }

TObject* TApplication::Object() const { return toolkit_.get(); }

std::u16string TApplication::LowerCase(std::u16string_view text) { return FrontEnd().LowerCase(text); }

std::u16string TApplication::TextFromUtf8(std::string_view text) { return FrontEnd().TextFromUtf8(text); }

std::u16string TApplication::PathText(std::string_view path) { return FrontEnd().PathText(path); }

std::u16string TApplication::DefaultTitle() { return TitleFromExeName(PathText(ParamStr0()), LowerCase); }

// Popping from the back fixes the order of destruction, which destroying or clearing the vector
// would not promise.
void TApplication::FreeForms() {
  while (!forms_.empty()) forms_.pop_back();
}

// A form is made in storage of its own class's size (CreateForm).
void TApplication::TFormDeleter::operator()(TForm* form) const {
  // This cast yields the start of the complete object, the address operator new returned, even if
  // TForm is not at its start. It needs the live object, so it comes before the destructor call.
  void* const storage = dynamic_cast<void*>(form);
  form->~TForm();
  ::operator delete(storage);
}

void TApplication::AddForm(TForm* form) {
  forms_.emplace_back(form);
  if (mainForm_) return;
  mainForm_ = form;
  toolkit_->MainFormCreated();
}

void TApplication::Run() {
  if (TForm* const mainForm = MainForm()) toolkit_->ShowMainForm(*mainForm);
  ClockStep("main form shown");
  while (!terminated_) {
    try {
      if (!HandleMessage()) toolkit_->AwaitMessage();
    } catch (...) {
      HandleException(Object());
    }
  }
}

void TApplication::ProcessMessages() {
  while (HandleMessage()) {
  }
}

bool TApplication::HandleMessage() {
  const TMessageTaken taken = toolkit_->HandleMessage();
  // A quit still counts as a message taken, so ProcessMessages goes on; an enclosing Run stops
  // when control returns to it.
  if (taken == TMessageTaken::Quit) terminated_ = true;
  return taken != TMessageTaken::None;
}

void TApplication::Terminate() { toolkit_->Terminate(); }

void TApplication::HandleException(TObject* /*Sender*/) {
  if (!std::current_exception()) return;
  toolkit_->ReleasePointer();
  ShowCurrentError([this](const std::exception& error) { ShowException(error); });
}

void TApplication::ShowException(const std::exception& E) {
  // Our errors keep their whole text, a NUL typed into the count field included.
  const auto* error = dynamic_cast<const Exception*>(&E);
  const std::u16string message = TextFromUtf8(error ? std::string_view(error->Message()) : std::string_view(E.what()));
  MessageBox(ErrorBoxText(message), Title, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags) {
  TNativeWindow owner = toolkit_->ActiveWindow();
  if (!owner) owner = toolkit_->HiddenOwnerOver(FrontEnd().PrimaryWorkArea());
  return ShowMessageBox({owner, Text, Caption, Flags});
}

// Raised in a handler the toolkit called, so within the application's loop.
void ShowTrappedError() {
  if (Application) Application->HandleException(Application->Object());
}
