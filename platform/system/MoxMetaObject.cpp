/*
 * Files each class record in a process-wide map under its name and answers ancestry questions
 * through that map. Parents are looked up at each call, not at registration, so a class may
 * register before its parent.
 */
#include "MoxMetaObject.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace {
// Construct-on-first-use: registrations run from static initialisers of
// several libraries in an unspecified order.
std::unordered_map<std::string, const MoxMetaObject*>& Registry() {
  static std::unordered_map<std::string, const MoxMetaObject*> registry;
  return registry;
}
}  // namespace

MoxMetaObject::MoxMetaObject(const char* iClassName, int iKind, const char* iParentName,
                             const char* iModuleName, Creator iCreator)
    : _className(iClassName), _kind(iKind), _parentName(iParentName), _moduleName(iModuleName),
      _creator(iCreator) {
  // A later record of the same name replaces the earlier one in the map.
  Registry()[iClassName] = this;
}

const MoxMetaObject* MoxMetaObject::Find(const char* iClassName) {
  if (!iClassName) return nullptr;
  auto& registry = Registry();
  auto it = registry.find(iClassName);
  return it == registry.end() ? nullptr : it->second;
}

const MoxMetaObject* MoxMetaObject::GetParent() const { return Find(_parentName); }

bool MoxMetaObject::IsKindOf(const char* iClassName) const {
  // Bounded walk: a misregistered cycle must not hang.
  const MoxMetaObject* meta = this;
  // Tests at most 64 records, this one included, so an ancestor 64 steps up answers false.
  for (int depth = 0; meta && depth < 64; ++depth) {
    if (std::strcmp(meta->_className, iClassName) == 0) return true;
    meta = meta->GetParent();
  }
  return false;
}
