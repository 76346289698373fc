// What a form of either front end does with a close request and with the
// event handlers it runs; TApp is the front end's TApplication.
#pragma once

#include <functional>

// A close request: the main form asks the application to terminate and stays
// as it is; any other form hides.
template <class TApp, class TFormClass, class THide>
void CloseForm(TApp* application, const TFormClass* form, THide&& hide) {
  if (application && application->MainForm() == form)
    application->Terminate();
  else
    hide();
}

// Every handler that a form runs goes through this trap: an error must not
// reach the toolkit's code below, and the loop that dispatched goes on after
// the error box.
template <class TApp, class TSender>
void DispatchTrapped(TApp* application, const std::function<void(TSender*)>& handler, TSender* sender) {
  try {
    handler(sender);
  } catch (...) {
    if (application) application->HandleException(sender);
  }
}
