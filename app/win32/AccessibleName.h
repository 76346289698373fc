// A control's name for assistive technology where the system's accessibility
// layer would give it none: its layer names a progress bar only by a label
// just before it, so the name is annotated on the bar's window (Dynamic
// Annotation) for as long as this object lives.
#pragma once

#include <string>

#include "Win32.h"

struct IAccPropServices;

class TAccessibleName {
 public:
  TAccessibleName() = default;
  ~TAccessibleName();
  TAccessibleName(const TAccessibleName&) = delete;
  TAccessibleName& operator=(const TAccessibleName&) = delete;

  // Names window's own object; a system without the annotation service (wine
  // 8 has none) leaves it unnamed here, to its window text.
  void Set(HWND window, const std::u16string& name);

 private:
  void Clear();
  HWND window_ = nullptr;
  IAccPropServices* services_ = nullptr;
  bool comStarted_ = false;
};
