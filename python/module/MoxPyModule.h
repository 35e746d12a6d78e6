#pragma once
// The Python module `moxmesh` is put together from one file per operator:
// each registers a function that adds its definitions to the module, so a
// new operator touches no other file. Definitions run in ascending order
// (the Mesh class first, at order 0, so that signatures name it).

#include <pybind11/pybind11.h>

typedef void (*MoxPyDefinitions)(pybind11::module_& ioModule);

bool MoxPyRegisterDefinitions(int iOrder, MoxPyDefinitions iDefinitions);

#define MOX_PY_DEFINITIONS(ident, order, function) \
  static const bool gMoxPyDefinitions_##ident = MoxPyRegisterDefinitions(order, function)
