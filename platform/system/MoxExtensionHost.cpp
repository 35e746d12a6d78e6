#include "MoxExtensionHost.h"

#include "MoxBaseUnknown.h"
#include "MoxExtensionRegistry.h"

MoxBaseUnknown* MoxExtensionHost::Existing(int iRegistration) const {
  for (const auto& slot : _extensions)
    if (slot.first == iRegistration) return slot.second;
  return nullptr;
}

HRESULT MoxExtensionHost::Query(MoxBaseUnknown* iComponent, const IID& iIID, void** oObject) {
  if (!oObject) return E_FAIL;
  *oObject = nullptr;
  const int registration = MoxExtensionRegistry::Find(_componentName, iIID);
  if (registration < 0) return E_FAIL;
  MoxBaseUnknown* extension = Existing(registration);
  if (!extension) {
    extension = MoxExtensionRegistry::Get(registration).creator(iComponent);
    if (!extension) return E_FAIL;
    // From here on the extension's count is the component's: its creation
    // reference is dropped, the host owns it.
    extension->_outer = iComponent;
    _extensions.emplace_back(registration, extension);
  }
  // Aggregated: the reference handed out counts on the component.
  return extension->QueryInterface(iIID, oObject);
}

void MoxExtensionHost::DestroyAll() {
  // Newest first: a later extension may rely on an earlier one.
  while (!_extensions.empty()) {
    MoxBaseUnknown* extension = _extensions.back().second;
    _extensions.pop_back();
    delete extension;
  }
}
