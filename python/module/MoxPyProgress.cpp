/*
 * Carries progress from a running operator to Python and brings an exception back. OnProgress
 * limits how often the GIL is taken, CallPython keeps the exception that stops the run, and Raise
 * throws it later in the caller's thread.
 */
#include "MoxPyProgress.h"

#include <utility>

namespace py = pybind11;

MoxPyProgress::MoxPyProgress(py::object iCallback)
    : _callback(std::move(iCallback)), _lastCall(std::chrono::steady_clock::now()) {}

MoxPyProgress::~MoxPyProgress() {
  Py_XDECREF(_type);
  Py_XDECREF(_value);
  Py_XDECREF(_trace);
}

MoxBoolean MoxPyProgress::OnProgress(double iPercent, const char* iText) {
  // A stopped bar keeps answering FALSE without calling Python, so the kept exception is not
  // overwritten.
  if (Stopped()) return FALSE;
  const auto now = std::chrono::steady_clock::now();
  const int percent = static_cast<int>(iPercent);
  // Reports of 41.2 and 41.9 within 50 ms both truncate to 41, so the second returns without
  // taking the GIL.
  if (percent == _lastPercent && now - _lastCall < std::chrono::milliseconds(50)) return TRUE;
  _lastPercent = percent;
  _lastCall = now;
  py::gil_scoped_acquire acquire;
  return CallPython(iPercent, iText);
}

MoxBoolean MoxPyProgress::CallPython(double iPercent, const char* iText) {
  // A pending Ctrl-C leaves its exception set and skips the callback.
  if (PyErr_CheckSignals() == 0 && !_callback.is_none()) {
    PyObject* answer = PyObject_CallFunction(_callback.ptr(), "ds", iPercent / 100.0, iText ? iText : "");
    Py_XDECREF(answer);
  }
  if (!PyErr_Occurred()) return TRUE;
  PyErr_Fetch(&_type, &_value, &_trace);
  return FALSE;
}

void MoxPyProgress::Raise() {
  if (!Stopped()) return;
  // PyErr_Restore takes over the three references. Clearing the fields keeps the destructor from
  // releasing them again.
  PyErr_Restore(_type, _value, _trace);
  _type = _value = _trace = nullptr;
  throw py::error_already_set();
}
