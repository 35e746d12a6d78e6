/*
 * Keeps the registrations in one process-wide vector that only grows, so an entry's index serves
 * as its lasting registration number. Register appends an entry, Find turns a component name and
 * interface into a number, and Get turns that number into the entry.
 */
#include "MoxExtensionRegistry.h"

#include <cstring>
#include <vector>

#include "MoxFatalError.h"

namespace {
// Built on first use, so static initialisers in other files can register in whatever order they
// run.
std::vector<MoxExtensionRegistry::Entry>& Entries() {
  static std::vector<MoxExtensionRegistry::Entry> entries;
  return entries;
}
}  // namespace

int MoxExtensionRegistry::Register(const char* iComponentName, const char* iExtensionClassName,
                                   int iKind, const IID* iInterfaces, int iNbInterfaces,
                                   Creator iCreator) {
  MOX_ASSERT(iComponentName && iCreator && iInterfaces && iNbInterfaces > 0);
  // Names are stored as pointers, so they must stay valid as long as the interfaces.
  Entries().push_back({iComponentName, iExtensionClassName, iKind, iInterfaces, iNbInterfaces, iCreator});
  return static_cast<int>(Entries().size()) - 1;
}

int MoxExtensionRegistry::Find(const char* iComponentName, const IID& iIID) {
  const auto& entries = Entries();
  // The lowest number wins: if entries 0 and 2 both match, 0 is returned.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (std::strcmp(entries[i].componentName, iComponentName) != 0) continue;
    for (int k = 0; k < entries[i].nbInterfaces; ++k)
      if (entries[i].interfaces[k] == iIID) return static_cast<int>(i);
  }
  return -1;
}

// A later Register may move the entries, so the reference must not be kept across one.
const MoxExtensionRegistry::Entry& MoxExtensionRegistry::Get(int iRegistration) {
  MOX_ASSERT(iRegistration >= 0 && iRegistration < Count());
  return Entries()[iRegistration];
}

int MoxExtensionRegistry::Count() { return static_cast<int>(Entries().size()); }
