// The application object: its title, the forms it owns (the first of them
// the main form), the event loop, the handling of errors that escape event
// handlers, and termination. The steps are written once (Application.cpp);
// the toolkit's side is the front end's part (FrontEnd.h).
#pragma once

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "MessageBox.h"
#include "Object.h"

class TForm;
class TApplicationToolkit;
struct TApplicationPart;

class TApplication {
 public:
  // Takes the title from the executable's file name and the icon MAINICON
  // (the front end's).
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  std::u16string Title = DefaultTitle();
  bool MainFormOnTaskBar = false;
  TForm* MainForm() const { return mainForm_; }
  bool Terminated() const { return terminated_; }

  // Nothing to prepare: the program uses no COM, and the toolkit is up
  // before the application object is made.
  void Initialize() {}

  // Makes a form owned by the application; the first one becomes MainForm.
  // Reference points at the form while it is being built and is cleared
  // again when building it fails.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference);

  // The event loop: Run shows the main form and handles events until
  // Terminated, waiting while there are none; ProcessMessages handles every
  // pending event and returns without waiting; Terminate posts a quit, and
  // whichever loop takes it sets Terminated.
  void Run();
  void ProcessMessages();
  void Terminate();

  // Shows the error being handled (call it from a catch block). Sender is
  // the object whose handling raised it; the box is the same whoever it is.
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& E);
  // A box owned by the active window, or by the toolkit part's hidden window
  // while none of the program's windows is active.
  int MessageBox(const std::u16string& Text, const std::u16string& Caption, int Flags);

  // The text in lower case, as the toolkit's own conversion makes it; the
  // title follows it, so that it reads as the system would.
  static std::u16string LowerCase(std::u16string_view text);
  // UTF-8 text, and a path of the system's, as the toolkit reads them.
  static std::u16string TextFromUtf8(std::string_view text);
  static std::u16string PathText(std::string_view path);

  // The application among the toolkit's objects: the owner of its forms and
  // the sender of the errors of its own loop.
  TObject* Object() const;

  // The front end's part, as the front end's own class (FrontEnd.h).
  using TToolkit = TApplicationPart;
  template <class TPart = TToolkit>
  TPart& Toolkit() const {
    return static_cast<TPart&>(*toolkit_);
  }

 private:
  static std::u16string DefaultTitle();
  // The forms go in the reverse order of their making, and before the
  // toolkit's part, whose hidden window owns boxes while none of theirs is
  // active (call it first thing in the destructor).
  void FreeForms();

  struct TFormDeleter {
    void operator()(TForm* form) const;
  };
  void AddForm(TForm* form);
  // One message through the part; false when none was pending.
  bool HandleMessage();

  std::vector<std::unique_ptr<TForm, TFormDeleter>> forms_;  // freed in the reverse order of their making
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  std::unique_ptr<TApplicationToolkit> toolkit_;
};

extern TApplication* Application;

template <class TFormClass>
void TApplication::CreateForm(TFormClass*& Reference) {
  // Undone while unwinding, not caught and rethrown: an error that no one
  // takes must reach the last-resort handler as raised (on Windows a rethrown
  // error that no one takes ends the process without it).
  struct TUnbuilt {
    TFormClass*& reference;
    void* storage;
    bool built = false;
    ~TUnbuilt() {
      if (built) return;
      reference = nullptr;
      ::operator delete(storage);
    }
  } unbuilt{Reference, ::operator new(sizeof(TFormClass))};
  Reference = static_cast<TFormClass*>(unbuilt.storage);
  TFormClass* form = new (unbuilt.storage) TFormClass(Object());
  unbuilt.built = true;
  AddForm(form);
}
