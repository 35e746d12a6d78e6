#include "MoxPyPolylineArgument.h"

#include <pybind11/numpy.h>

namespace py = pybind11;

bool MoxPyIsPolyline(const py::handle& iValue) {
  // ensure() answers a null array (the error cleared) for what NumPy cannot read.
  const py::array array = py::array::ensure(iValue);
  return array && array.ndim() == 2;
}
