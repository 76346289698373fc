// Forms are built from the description stored under their class name; a
// missing or faulty description makes the construction fail.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <string>

#include "Errors.h"
#include "ShellTestSupport.h"
#include "TestForms.h"

namespace {

using QtFormDescription = ShellTest;

// Makes a form of FormClass and reports how its reference ended up.
template <class FormClass>
std::function<bool()> Creating() {
  // The form is not made here but when the returned callable runs, so a table row can hold the
  // attempt and the test can run it inside its own try block.
  return [] {
    FormClass* reference = nullptr;
    try {
      Application->CreateForm(reference);
    } catch (...) {
      // Checked before the rethrow, since the reference is local to the callable and is gone once
      // the exception leaves it.
      EXPECT_EQ(reference, nullptr) << "the reference keeps a form that failed";
      throw;
    }
    return reference != nullptr;
  };
}

TEST_F(QtFormDescription, FaultsEndTheConstruction) {
  struct Row {
    std::function<bool()> create;
    std::string className;
    std::string message;
  };
  const Row rows[] = {
      {Creating<TTestFormOf<kNoDescriptionForm>>(), "EResNotFound", "Resource TNODESCRIPTIONFORM not found"},
      {Creating<TTestFormOf<kWrongClassForm>>(), "Exception",
       "Error reading TWRONGCLASSFORM: Edit1 is a TLabel, not a TEdit"},
      {Creating<TTestFormOf<kUnknownHandlerForm>>(), "Exception",
       "Error reading Button1.OnClick: no handler Button2Click"},
      {Creating<TTestFormOf<kMismatchForm>>(), "Exception",
       "Error reading TMISMATCHFORM: The description is of TForm1, not of TMismatchForm"},
      {Creating<TTestFormOf<kMissingControlForm>>(), "Exception",
       "Error reading TMISSINGCONTROLFORM: The description has no control ProgressBar1"},
  };
  for (const Row& row : rows) {
    try {
      row.create();
      // Reached only when the construction went through. ADD_FAILURE doesn't throw, so the
      // remaining rows still run.
      ADD_FAILURE() << "no error; expected " << row.message;
    } catch (const Exception& error) {
      // Both kinds of error are caught through their base class, so the class name is what tells
      // EResNotFound from a plain Exception.
      EXPECT_EQ(error.ClassName(), row.className);
      EXPECT_EQ(error.Message(), row.message);
    }
  }
  // After five failed attempts no form may have become the main form, and no half-built window may
  // be left showing.
  EXPECT_EQ(Application->MainForm(), nullptr);
  for (const QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

TEST_F(QtFormDescription, FirstFormMadeIsTheMainForm) {
  // The failed attempt comes first to show that it doesn't use up the main form's place. The next
  // form takes it, and the one after that doesn't replace it.
  EXPECT_THROW(Creating<TTestFormOf<kNoDescriptionForm>>()(), EResNotFound);
  TTestForm* const first = CreateTestForm<kDejaVu14Form>();
  CreateTestForm<kMissingFontForm>();
  EXPECT_EQ(Application->MainForm(), first);
  EXPECT_EQ(first->Owner(), Application->Object());
}

TEST_F(QtFormDescription, ClickReachesTheHandlerNamedInTheDescription) {
  TTestForm* const form = CreateTestForm<kDejaVu14Form>();
  WidgetOf(form->Button1)->click();
  WidgetOf(form->Button1)->click();
  EXPECT_EQ(form->Clicks, 2);
}

class TProbeForm;
// Global because the constructor of TProbeForm has to compare it with this while CreateForm is
// still at work.
TProbeForm* Probe = nullptr;

// Notes whether the reference that CreateForm fills was set before it was built.
class TProbeForm : public TForm {
 public:
  // SawItself is initialised after the TForm base and before the constructor returns. A reference
  // assigned only from the finished object would come too late and leave it false.
  explicit TProbeForm(TObject* AOwner) : TForm(AOwner), SawItself(Probe == this) {}
  const bool SawItself;
};

TEST_F(QtFormDescription, ReferenceIsSetBeforeTheFormIsBuilt) {
  Probe = nullptr;
  Application->CreateForm(Probe);
  ASSERT_NE(Probe, nullptr);
  EXPECT_TRUE(Probe->SawItself);
  Probe = nullptr;
}

}  // namespace
