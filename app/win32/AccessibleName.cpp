#include "AccessibleName.h"

// The annotation service's identifiers are defined here, from the header.
#include <initguid.h>
//
#include <oleacc.h>

namespace {

// COM, loaded the first time a name is annotated rather than at start-up,
// which it would slow by some milliseconds under wine.
struct TCom {
  decltype(&CoInitializeEx) Initialize = nullptr;
  decltype(&CoUninitialize) Uninitialize = nullptr;
  decltype(&CoCreateInstance) CreateInstance = nullptr;
};

const TCom* Com() {
  static const TCom com = [] {
    TCom loaded;
    const HMODULE library = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) return loaded;
    loaded.Initialize = reinterpret_cast<decltype(&CoInitializeEx)>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "CoInitializeEx")));
    loaded.Uninitialize = reinterpret_cast<decltype(&CoUninitialize)>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "CoUninitialize")));
    loaded.CreateInstance = reinterpret_cast<decltype(&CoCreateInstance)>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "CoCreateInstance")));
    return loaded;
  }();
  return com.Initialize && com.Uninitialize && com.CreateInstance ? &com : nullptr;
}

}  // namespace

TAccessibleName::~TAccessibleName() { Clear(); }

void TAccessibleName::Set(HWND window, const std::u16string& name) {
  Clear();
  const TCom* com = Com();
  if (!com) return;
  // The service is a COM object: COM stays started on this thread while the
  // annotation holds.
  const HRESULT started = com->Initialize(nullptr, COINIT_APARTMENTTHREADED);
  comStarted_ = SUCCEEDED(started);
  if (!comStarted_ && started != RPC_E_CHANGED_MODE) return;
  if (FAILED(com->CreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                 reinterpret_cast<void**>(&services_)))) {
    services_ = nullptr;
    Clear();
    return;
  }
  std::u16string text = name;  // the service takes a writable string
  if (SUCCEEDED(services_->SetHwndPropStr(window, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                          reinterpret_cast<LPWSTR>(text.data()))))
    window_ = window;
  else
    Clear();
}

void TAccessibleName::Clear() {
  if (services_ && window_ && IsWindow(window_)) {
    const MSAAPROPID names[] = {PROPID_ACC_NAME};
    services_->ClearHwndProps(window_, DWORD(OBJID_CLIENT), CHILDID_SELF, names, 1);
  }
  window_ = nullptr;
  if (services_) services_->Release();
  services_ = nullptr;
  if (comStarted_) Com()->Uninitialize();
  comStarted_ = false;
}
