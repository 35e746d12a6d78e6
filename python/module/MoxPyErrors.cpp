/*
 * Sets a Python exception of the wanted type and throws it through pybind11, which unwinds the C++
 * frames and hands it to the Python caller.
 */
#include "MoxPyErrors.h"

#include <pybind11/pybind11.h>

namespace {
[[noreturn]] void Raise(PyObject* iType, const std::string& iMessage) {
  // Must precede the throw, since error_already_set picks up the pending Python error when
  // constructed. Both need the GIL.
  PyErr_SetString(iType, iMessage.c_str());
  throw pybind11::error_already_set();
}
}  // namespace

void MoxPyRaiseValueError(const std::string& iMessage) { Raise(PyExc_ValueError, iMessage); }
void MoxPyRaiseOSError(const std::string& iMessage) { Raise(PyExc_OSError, iMessage); }
void MoxPyRaiseRuntimeError(const std::string& iMessage) { Raise(PyExc_RuntimeError, iMessage); }
