// A form with the window's four controls, built from a description made for
// the test out of the window's own (res/Unit1.ui), which it finds itself
// under the class name it is given.
#pragma once

#include <string>
#include <vector>

#include "Application.h"
#include "Form.h"
#include "FormToolkit.h"
#include "StdCtrls.h"
#include "StdCtrlsToolkit.h"

struct TTextReplacement {
  std::string From;
  std::string To;
};

// A test form's class name, under whose upper-cased name it finds its
// description, and that description: the window's own with TForm1 named
// FormClass, then each From replaced by its To; none at all unless Stored.
struct TTestDescription {
  std::string FormClass;
  std::vector<TTextReplacement> Replacements;
  bool Stored = true;
};

class TTestForm : public TForm {
 public:
  // Fails the test (an error other than the program's own) when a
  // replacement's From is not in the window's description.
  TTestForm(TObject* AOwner, const TTestDescription& description);

  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  int Clicks = 0;
};

// The test form of a description as Application->CreateForm makes it, from
// its owner alone.
template <const TTestDescription& kDescription>
class TTestFormOf : public TTestForm {
 public:
  explicit TTestFormOf(TObject* AOwner) : TTestForm(AOwner, kDescription) {}
};

// Makes the test form of a description through the application, as the
// program makes its forms.
template <const TTestDescription& kDescription>
TTestForm* CreateTestForm() {
  TTestFormOf<kDescription>* form = nullptr;
  Application->CreateForm(form);
  return form;
}

// In DejaVu Sans 14 px, whose "0" is 16 px high.
inline const TTestDescription kDejaVu14Form{
    "TDejaVu14Form",
    {{"<string>Tahoma</string>", "<string>DejaVu Sans</string>"}, {"<number>-11</number>", "<number>-14</number>"}}};
// In a family that no machine has.
inline const TTestDescription kMissingFontForm{
    "TMissingFontForm", {{"<string>Tahoma</string>", "<string>Tintarama Test Missing Family</string>"}}};
// Edit1 described as a label.
inline const TTestDescription kWrongClassForm{"TWrongClassForm",
                                              {{"class=\"TEdit\" name=\"Edit1\"", "class=\"TLabel\" name=\"Edit1\""}}};
// Button1 bound to a handler the form does not publish.
inline const TTestDescription kUnknownHandlerForm{"TUnknownHandlerForm",
                                                  {{"<string>Button1Click</string>", "<string>Button2Click</string>"}}};
// Holding a description of TForm1.
inline const TTestDescription kMismatchForm{"TMismatchForm",
                                            {{"<widget class=\"TMismatchForm\"", "<widget class=\"TForm1\""}}};
// Without ProgressBar1.
inline const TTestDescription kMissingControlForm{
    "TMissingControlForm",
    {{"name=\"ProgressBar1\"", "name=\"ProgressBar2\""},
     {"<tabstop>ProgressBar1</tabstop>", "<tabstop>ProgressBar2</tabstop>"}}};
// With no description at all.
inline const TTestDescription kNoDescriptionForm{"TNoDescriptionForm", {}, false};
