// The application object's Qt part: the object that takes its quit, and the
// window that owns error boxes while none of the program's windows is
// active. The part itself is the owner of the forms.
#pragma once

#include <QIcon>
#include <QObject>
#include <QWidget>
#include <memory>

#include "Application.h"
#include "FrontEnd.h"

struct TApplicationPart : TApplicationToolkit {
  // Takes the quit that Terminate posts, in whichever loop runs, and keeps it
  // for the next HandleMessage to tell.
  bool quitTaken = false;
  std::unique_ptr<QObject> object;
  // Owns error boxes while none of the program's windows is active. Never shown.
  std::unique_ptr<QWidget> fallbackOwner;

  TApplicationPart();
  ~TApplicationPart() override;

  QWidget* FallbackOwner() const { return fallbackOwner.get(); }

  TMessageTaken HandleMessage() override;
  void AwaitMessage() override;
  void Terminate() override;
  void ShowMainForm(TForm& form) override;
  void MainFormCreated() override {}
  void ReleasePointer() override;
  TNativeWindow ActiveWindow() const override;
  TNativeWindow HiddenOwnerOver(const std::optional<TBounds>& area) override;
};
