// How the application object makes and frees its forms, the same for every
// front end: the reference points at the form while it is being built (so
// that its construction can see it) and is cleared when building it fails.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <vector>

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

// The forms an application owns: the first one made is the main form, and
// they go in the reverse order of their making.
template <class TBaseForm>
class TOwnedForms {
 public:
  ~TOwnedForms() { Clear(); }

  TBaseForm* Main() const { return main_; }

  // Makes a form of TFormClass as ConstructForm does and keeps it; true when
  // it is the first, which becomes the main form.
  template <class TFormClass, class TOwner>
  bool Create(TFormClass*& Reference, TOwner* owner) {
    static_assert(std::is_base_of_v<TBaseForm, TFormClass>);
    forms_.emplace_back(ConstructForm(Reference, owner));
    if (main_) return false;
    main_ = forms_.back().get();
    return true;
  }

  void Clear() {
    while (!forms_.empty()) forms_.pop_back();
  }

 private:
  TBaseForm* main_ = nullptr;
  std::vector<std::unique_ptr<TBaseForm, TFormDeleter<TBaseForm>>> forms_;
};
