#pragma once
// Load-time registry of the extensions that libraries attach to components.
//
// A library registers, from a static initialiser, an extension class of a
// component name with the interfaces it implements and a creation function.
// A component answers a query for such an interface through its
// MoxExtensionHost, which creates the extension once per component object.

#include "MoxTypes.h"

class MoxBaseUnknown;

class MoxExtensionRegistry {
 public:
  // Creates a new extension object (one reference) for the component.
  typedef MoxBaseUnknown* (*Creator)(MoxBaseUnknown* iComponent);

  struct Entry {
    const char* componentName;
    const char* extensionClassName;
    int kind;
    const IID* interfaces;
    int nbInterfaces;
    Creator creator;
  };

  // Registers an extension; returns its registration number (>= 0).
  // iInterfaces must stay valid for the life of the process.
  static int Register(const char* iComponentName, const char* iExtensionClassName, int iKind,
                      const IID* iInterfaces, int iNbInterfaces, Creator iCreator);
  // Registration number of the extension of iComponentName implementing
  // iIID, or -1. Cost: linear in the number of registrations (a handful).
  static int Find(const char* iComponentName, const IID& iIID);
  static const Entry& Get(int iRegistration);
  static int Count();
};
