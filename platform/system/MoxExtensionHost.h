#pragma once
// Extension slots of one component object.
//
// The component calls Query from its QueryInterface for interfaces it does not
// implement itself. The first request for an interface of a registered
// extension creates that extension, aggregated into the component (its
// reference count and unknown interfaces go to the component); later requests
// reuse it. The host destroys its extensions when the component dies.

#include <vector>

#include "MoxTypes.h"

class MoxBaseUnknown;

class MoxExtensionHost {
 public:
  explicit MoxExtensionHost(const char* iComponentName) : _componentName(iComponentName) {}
  ~MoxExtensionHost() { DestroyAll(); }
  MoxExtensionHost(const MoxExtensionHost&) = delete;
  MoxExtensionHost& operator=(const MoxExtensionHost&) = delete;

  const char* GetComponentName() const { return _componentName; }
  // S_OK with a reference when a registered extension implements iIID.
  HRESULT Query(MoxBaseUnknown* iComponent, const IID& iIID, void** oObject);
  // The extension already created for that registration, or null.
  MoxBaseUnknown* Existing(int iRegistration) const;
  // Destroys every extension; the component's destructor calls it first.
  void DestroyAll();

 private:
  const char* _componentName;
  std::vector<std::pair<int, MoxBaseUnknown*>> _extensions;
};
