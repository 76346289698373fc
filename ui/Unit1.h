// The program's window: a count field, a progress bar and Generate, on the
// form and controls declared in app/ (Form.h, StdCtrls.h).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Form.h"
#include "GenerationRun.h"
#include "StdCtrls.h"

class TForm1 : public TForm, private RunHost {
 public:
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;

  void Button1Click(TObject* Sender);

  explicit TForm1(TObject* AOwner);

  // Runs put their folders beside this path; by default the running executable.
  void SetExePath(std::string exePath) { exePath_ = std::move(exePath); }

 private:
  std::string CountText() override;
  void SetProgressPosition(std::int64_t position) override;
  void ProcessMessages() override;

  std::optional<std::string> exePath_;
};

extern TForm1* Form1;
