// TObject, the root of the program's objects on every front end: the owner
// of forms, and the sender that event handlers and error reports name.
#pragma once

// A window of the toolkit as the shell passes it along without looking
// inside: a QWidget* on Qt, an HWND on Windows; nullptr for none.
using TNativeWindow = void*;

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};
