#pragma once
// Load-time dictionary of interfaces and of the adapters that realise an
// interface on an implementation class. Implementation classes here inherit
// their interfaces, so an adapter is the object itself; the dictionary lets a
// host ask by name which class implements which interface.

#include "MoxTypes.h"

class MoxBaseUnknown;

class MoxInterfaceDictionary {
 public:
  // Gives the interface pointer of iIID on iObject, with a reference; S_OK or E_FAIL.
  typedef HRESULT (*AdapterCreator)(MoxBaseUnknown* iObject, void** oInterface);

  static void RegisterInterface(const IID& iIID, const char* iInterfaceName);
  static void RegisterAdapter(const char* iClassName, const IID& iIID, AdapterCreator iCreator);

  // Name registered for iIID, or null.
  static const char* InterfaceName(const IID& iIID);
  // Adapter of iClassName for iIID, or null.
  static AdapterCreator FindAdapter(const char* iClassName, const IID& iIID);
};
