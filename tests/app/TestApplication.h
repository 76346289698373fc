// A fresh application object for one test, with every message box recorded
// in boxes instead of shown (onBox, when set, runs while a box would be up);
// the same for every front end.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Application.h"
#include "MessageBox.h"

class TTestApplication {
 public:
  TTestApplication(std::vector<TMessageBoxRequest>& boxes, std::function<void(const TMessageBoxRequest&)>& onBox)
      : previousApplication_(Application), application_(std::make_unique<TApplication>()) {
    Application = application_.get();
    previousHandler_ = SetMessageBoxHandler([&boxes, &onBox](const TMessageBoxRequest& request) {
      boxes.push_back(request);
      if (onBox) onBox(request);
      return int(IDOK);
    });
  }
  ~TTestApplication() {
    SetMessageBoxHandler(previousHandler_);
    application_.reset();
    Application = previousApplication_;
  }
  TTestApplication(const TTestApplication&) = delete;
  TTestApplication& operator=(const TTestApplication&) = delete;

 private:
  TApplication* previousApplication_;
  std::unique_ptr<TApplication> application_;
  TMessageBoxHandler previousHandler_;
};
