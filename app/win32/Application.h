// The application object on Windows: its title, its hidden window, the forms
// it owns, the message loop, the handling of errors that escape event
// handlers, and termination.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Controls.h"
#include "Form.h"
#include "FormConstruction.h"
#include "MessageBox.h"
#include "Win32.h"

class TApplication : public TObject {
 public:
  // Takes the title from the executable's file name and makes the hidden
  // application window.
  TApplication();
  ~TApplication() override;

  std::u16string Title;
  bool MainFormOnTaskBar = false;
  TForm* MainForm() const { return mainForm_; }
  bool Terminated() const { return terminated_; }
  // The hidden application window: never shown; owns error boxes while none
  // of the program's windows is active, hears the end of the session, and a
  // close sent to it closes the main form.
  HWND Handle() const { return handle_; }

  void Initialize();

  // Makes a form owned by the application; the first one becomes MainForm.
  // Reference points at the form while it is being built and is cleared
  // again when building it fails.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference);

  // Shows the main form as the launcher asked and handles messages until
  // Terminated, waiting while there are none.
  void Run();
  // Handles every pending message, then returns without waiting.
  void ProcessMessages();
  // Takes one message if there is one: a quit sets Terminated; a key message
  // goes to its form's keyboard rules first; anything else is translated and
  // dispatched. False when the queue was empty.
  bool ProcessMessage();
  // Shows the error being handled (call it from a catch block).
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& E);
  int MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags = MB_OK);
  // Posts a quit; whichever loop takes it sets Terminated.
  void Terminate();

  // The show command for the main form: the launcher's request to open
  // maximized (3) or minimized (7), otherwise normal.
  static int MainFormShowCommand(const STARTUPINFOW& startup);

 private:
  void AdoptForm(TForm* form);
  void HandleMessage();
  static LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  HWND handle_ = nullptr;
  std::vector<std::unique_ptr<TForm, TFormDeleter<TForm>>> forms_;
};

extern TApplication* Application;

// The end of the desktop session: the program ends at once, exit code 0.
[[noreturn]] void EndSession();

// The session's end as every window of the program hears it: the end is
// agreed to, and once it is confirmed the program ends at once. True when
// message was one of those, with the answer in result.
bool HandleSessionEnd(UINT message, WPARAM wParam, LRESULT& result);

template <class TFormClass>
void TApplication::CreateForm(TFormClass*& Reference) {
  static_assert(std::is_base_of_v<TForm, TFormClass>);
  AdoptForm(ConstructForm(Reference, this));
}
