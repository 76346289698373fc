// How the application object makes and frees its forms, the same for every
// front end: the reference points at the form while it is being built (so
// that its construction can see it) and is cleared when building it fails.
#pragma once

#include <new>

template <class TFormClass, class TOwner>
TFormClass* ConstructForm(TFormClass*& Reference, TOwner* owner) {
  void* storage = ::operator new(sizeof(TFormClass));
  Reference = static_cast<TFormClass*>(storage);
  try {
    return new (storage) TFormClass(owner);
  } catch (...) {
    Reference = nullptr;
    ::operator delete(storage);
    throw;
  }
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
