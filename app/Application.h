// The application object, the same on every front end: its title, the forms
// it owns (the first of them the main form), the event loop, the handling of
// errors that escape event handlers, and termination. What only one toolkit
// has lives in its private part, TToolkit (the front end's
// ApplicationToolkit.h).
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "FormConstruction.h"
#include "Object.h"

class TForm;

class TApplication {
 public:
  // Takes the title from the executable's file name and the icon MAINICON.
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  std::u16string Title;
  bool MainFormOnTaskBar = false;
  TForm* MainForm() const { return forms_.Main(); }
  bool Terminated() const { return terminated_; }

  // Nothing to prepare: the program uses no COM, and the toolkit is up
  // before the application object is made.
  void Initialize() {}

  // Makes a form owned by the application; the first one becomes MainForm.
  // Reference points at the form while it is being built and is cleared
  // again when building it fails.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    if (forms_.Create(Reference, Object())) MainFormCreated();
  }

  // The event loop: Run shows the main form and handles events until
  // Terminated, waiting while there are none; ProcessMessages handles every
  // pending event and returns without waiting; Terminate posts a quit, and
  // whichever loop takes it sets Terminated.
  void Run();
  void ProcessMessages();
  void Terminate();

  // Shows the error being handled (call it from a catch block).
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& E);
  // A box owned by the active window, or by the toolkit part's hidden window
  // while none of the program's windows is active.
  int MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags);

  // The text in lower case, as the toolkit's own conversion makes it; the
  // title follows it, so that it reads as the system would.
  static std::u16string LowerCase(std::u16string_view text);

  // The application among the toolkit's objects: the owner of its forms and
  // the sender of the errors of its own loop.
  TObject* Object() const;

  struct TToolkit;
  TToolkit& Toolkit() const { return *toolkit_; }

 private:
  void MainFormCreated();

  TOwnedForms<TForm> forms_;
  bool terminated_ = false;
  std::unique_ptr<TToolkit> toolkit_;
};

extern TApplication* Application;
