// TObject, the root of the program's objects on every front end: the owner
// of forms, and the sender that event handlers and error reports name.
#pragma once

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};
