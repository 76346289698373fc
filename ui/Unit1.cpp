/*
 * Ties the form's published fields and its click handler to their names in the description, and
 * passes what a run asks for on to the controls and the application.
 */
#include "Unit1.h"

#include "Application.h"
#include "Files.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TObject* AOwner) : TForm(AOwner) {
  InitInheritedComponent({Published("Label1", Label1), Published("Edit1", Edit1), Published("Button1", Button1),
                          Published("ProgressBar1", ProgressBar1)},
                         {{"Button1Click", [this](TObject* Sender) { Button1Click(Sender); }}});
}

// The form is the run's host, so the run calls back into the overrides below.
void TForm1::Button1Click(TObject* /*Sender*/) { GenerateBitmaps(*this, exePath_ ? *exePath_ : ParamStr0()); }

std::string TForm1::CountText() { return Edit1->Text(); }

void TForm1::SetProgressPosition(std::int64_t position) { ProgressBar1->SetPosition(position); }

void TForm1::ProcessMessages() { Application->ProcessMessages(); }
