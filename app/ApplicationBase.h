// What the application object is on every front end: the forms it owns, the
// first of them the main form, and whether it has been told to terminate.
// TApp is the front end's TApplication, the owner of the forms; it is told
// MainFormCreated() when its main form is made.
#pragma once

#include "FormConstruction.h"

template <class TApp, class TBaseForm>
class TApplicationBase {
 public:
  bool MainFormOnTaskBar = false;
  TBaseForm* MainForm() const { return forms_.Main(); }
  bool Terminated() const { return terminated_; }

  // Nothing to prepare: the program uses no COM, and the toolkit is up
  // before the application object is made.
  void Initialize() {}

  // Makes a form owned by the application; the first one becomes MainForm.
  // Reference points at the form while it is being built and is cleared
  // again when building it fails.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    TApp* const application = static_cast<TApp*>(this);
    if (forms_.Create(Reference, application)) application->MainFormCreated();
  }

 protected:
  TOwnedForms<TBaseForm> forms_;
  bool terminated_ = false;
};
