#include "AccessibleName.h"

// The annotation service's identifiers are defined here, from the header.
#include <initguid.h>
//
#include <oleacc.h>

TAccessibleName::~TAccessibleName() { Clear(); }

void TAccessibleName::Set(HWND window, const std::u16string& name) {
  Clear();
  // The service is a COM object: COM stays started on this thread while the
  // annotation holds.
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comStarted_ = SUCCEEDED(started);
  if (!comStarted_ && started != RPC_E_CHANGED_MODE) return;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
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
  if (comStarted_) CoUninitialize();
  comStarted_ = false;
}
