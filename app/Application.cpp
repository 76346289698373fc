#include "Application.h"

#include "ErrorText.h"
#include "ErrorTrap.h"
#include "Errors.h"
#include "Files.h"
#include "Form.h"
#include "MessageBox.h"
#include "Placement.h"
#include "StepClock.h"
#include "Title.h"

TApplication* Application = nullptr;

std::u16string TApplication::DefaultTitle() { return TitleFromExeName(PathText(ParamStr0()), LowerCase); }

void TApplication::FreeForms() {
  while (!forms_.empty()) forms_.pop_back();
}

// A form is made in storage of its own class's size (CreateForm).
void TApplication::TFormDeleter::operator()(TForm* form) const {
  void* const storage = dynamic_cast<void*>(form);
  form->~TForm();
  ::operator delete(storage);
}

void TApplication::AddForm(TForm* form) {
  forms_.emplace_back(form);
  if (mainForm_) return;
  mainForm_ = form;
  MainFormCreated();
}

void TApplication::Run() {
  if (TForm* const mainForm = MainForm()) ShowMainForm(*mainForm);
  ClockStep("main form shown");
  while (!terminated_) {
    try {
      if (!HandleMessage()) AwaitMessage();
    } catch (...) {
      HandleException(Object());
    }
  }
}

void TApplication::ProcessMessages() {
  while (HandleMessage()) {
  }
}

void TApplication::HandleException(TObject* /*Sender*/) {
  if (!std::current_exception()) return;
  ReleasePointer();
  ShowCurrentError([this](const std::exception& error) { ShowException(error); });
}

void TApplication::ShowException(const std::exception& E) {
  // Our errors keep their whole text, a NUL typed into the count field included.
  const auto* error = dynamic_cast<const Exception*>(&E);
  const std::u16string message = TextFromUtf8(error ? std::string_view(error->Message()) : std::string_view(E.what()));
  MessageBox(ErrorBoxText(message), Title, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags) {
  TNativeWindow owner = ActiveWindow();
  if (!owner) owner = HiddenOwnerOver(PrimaryWorkArea());
  return ShowMessageBox({owner, Text, Caption, Flags});
}

void ShowTrappedError(TObject* sender) {
  if (Application) Application->HandleException(sender);
}
