// The application object's Qt part: the object that takes its quit and owns
// its forms, and the window that owns error boxes while none of the
// program's windows is active.
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "Application.h"

struct TApplication::TToolkit {
  explicit TToolkit(TApplication& application);
  ~TToolkit();

  // Owns error boxes while none of the program's windows is active. Never shown.
  QWidget* FallbackOwner() const { return fallbackOwner.get(); }

  std::unique_ptr<QObject> object;
  std::unique_ptr<QWidget> fallbackOwner;
};
