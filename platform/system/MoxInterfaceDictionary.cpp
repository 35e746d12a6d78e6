/*
 * Keeps two append-only lists, one giving a name to each interface identifier and one giving an
 * adapter creator to a class name and identifier together. Registration does not check for
 * duplicates and lookups scan from the front, so the earliest matching entry wins.
 */
#include "MoxInterfaceDictionary.h"

#include <cstring>
#include <vector>

namespace {
struct InterfaceRecord {
  IID iid;
  const char* name;
};
struct AdapterRecord {
  const char* className;
  IID iid;
  MoxInterfaceDictionary::AdapterCreator creator;
};
// Built on first call, so a registration made during static initialisation finds the list ready.
std::vector<InterfaceRecord>& Interfaces() {
  static std::vector<InterfaceRecord> records;
  return records;
}
std::vector<AdapterRecord>& Adapters() {
  static std::vector<AdapterRecord> records;
  return records;
}
}  // namespace

void MoxInterfaceDictionary::RegisterInterface(const IID& iIID, const char* iInterfaceName) {
  Interfaces().push_back({iIID, iInterfaceName});
}

void MoxInterfaceDictionary::RegisterAdapter(const char* iClassName, const IID& iIID,
                                             AdapterCreator iCreator) {
  // Stores the name's pointer, not its text, so the string must outlive every lookup.
  Adapters().push_back({iClassName, iIID, iCreator});
}

const char* MoxInterfaceDictionary::InterfaceName(const IID& iIID) {
  for (const auto& r : Interfaces())
    if (r.iid == iIID) return r.name;
  return nullptr;
}

MoxInterfaceDictionary::AdapterCreator MoxInterfaceDictionary::FindAdapter(const char* iClassName,
                                                                           const IID& iIID) {
  for (const auto& r : Adapters())
    if (r.iid == iIID && std::strcmp(r.className, iClassName) == 0) return r.creator;
  return nullptr;
}
