/*
 * Collects the functions that fill the Python module and runs them on import. Static initialisers
 * in the operator files register theirs as the library loads, and the module's init function then
 * calls them in ascending order.
 */
#include "MoxPyModule.h"

#include <map>

namespace {
std::multimap<int, MoxPyDefinitions>& Definitions() {
  // Built on first use, because static initialisers of different files run in no fixed order. A
  // multimap lets two definitions share an order.
  static std::multimap<int, MoxPyDefinitions> definitions;
  return definitions;
}
}  // namespace

bool MoxPyRegisterDefinitions(int iOrder, MoxPyDefinitions iDefinitions) {
  Definitions().emplace(iOrder, iDefinitions);
  return true;
}

PYBIND11_MODULE(moxmesh, m) {
  m.doc() =
      "Operators for triangle meshes from 3D scans, on NumPy arrays.\n\n"
      "A Mesh is made from (V, F) arrays (float64 n x 3 positions, integer m x 3 zero-based corners) or\n"
      "read with load(path). Indices handed in or out (holes, selections, triangle pairs, maps) are rows\n"
      "of mesh.vertices and mesh.faces. Operators that change a mesh work in place and return their\n"
      "report as a dict; they release the GIL while they run (distinct meshes may run in threads).";
  for (const auto& definitions : Definitions()) definitions.second(m);
}
