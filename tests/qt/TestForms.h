// Forms with the window's four controls, each built from a description made
// for the tests out of the window's own (see CMakeLists.txt).
#pragma once

#include "Form.h"
#include "FormToolkit.h"
#include "StdCtrls.h"
#include "StdCtrlsToolkit.h"

class TTestForm : public TForm {
 public:
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  int Clicks = 0;

 protected:
  explicit TTestForm(TObject* AOwner) : TForm(AOwner) {}
  void Load() {
    InitInheritedComponent({Published("Label1", Label1), Published("Edit1", Edit1), Published("Button1", Button1),
                            Published("ProgressBar1", ProgressBar1)},
                           {{"Button1Click", [this](TObject*) { ++Clicks; }}});
  }
};

// In DejaVu Sans 14 px, whose "0" is 16 px high.
class TDejaVu14Form : public TTestForm {
 public:
  explicit TDejaVu14Form(TObject* AOwner) : TTestForm(AOwner) { Load(); }
};

// In a family that no machine has.
class TMissingFontForm : public TTestForm {
 public:
  explicit TMissingFontForm(TObject* AOwner) : TTestForm(AOwner) { Load(); }
};

// Edit1 described as a label.
class TWrongClassForm : public TTestForm {
 public:
  explicit TWrongClassForm(TObject* AOwner) : TTestForm(AOwner) { Load(); }
};

// Button1 bound to a handler the form does not publish.
class TUnknownHandlerForm : public TTestForm {
 public:
  explicit TUnknownHandlerForm(TObject* AOwner) : TTestForm(AOwner) { Load(); }
};

// Holding the description of TForm1.
class TMismatchForm : public TTestForm {
 public:
  explicit TMismatchForm(TObject* AOwner) : TTestForm(AOwner) { Load(); }
};

// Without ProgressBar1.
class TMissingControlForm : public TTestForm {
 public:
  explicit TMissingControlForm(TObject* AOwner) : TTestForm(AOwner) { Load(); }
};

// With no description at all.
class TNoDescriptionForm : public TTestForm {
 public:
  explicit TNoDescriptionForm(TObject* AOwner) : TTestForm(AOwner) { Load(); }
};
