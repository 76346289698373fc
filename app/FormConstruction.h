// How the application object makes and frees its forms, the same for every
// front end: the reference points at the form while it is being built (so
// that its construction can see it) and is cleared when building it fails.
#pragma once

#include <new>

template <class TFormClass, class TOwner>
TFormClass* ConstructForm(TFormClass*& Reference, TOwner* owner) {
  // Undone while unwinding, not caught and rethrown: an error that no one
  // takes must reach the last-resort handler as raised (on Windows a rethrown
  // error that no one takes ends the process without it).
  struct TUnbuilt {
    TFormClass*& reference;
    void* storage;
    bool built = false;
    ~TUnbuilt() {
      if (built) return;
      reference = nullptr;
      ::operator delete(storage);
    }
  } unbuilt{Reference, ::operator new(sizeof(TFormClass))};
  Reference = static_cast<TFormClass*>(unbuilt.storage);
  TFormClass* form = new (unbuilt.storage) TFormClass(owner);
  unbuilt.built = true;
  return form;
}

// Frees a form made by ConstructForm, whatever its final class.
template <class TBaseForm>
struct TFormDeleter {
  void operator()(TBaseForm* form) const {
    void* storage = dynamic_cast<void*>(form);
    form->~TBaseForm();
    ::operator delete(storage);
  }
};
