/*
 * Converts loosely typed Python values to C++ ones and raises a Python exception for what does not
 * fit. The scalar readers first refuse kinds that Python would silently convert, then convert,
 * then check the outcome. Point arrays are brought to one memory layout before their rows are
 * read, and the reverse function writes points into a new array. All of it works on Python
 * objects, so the caller must hold the GIL.
 */
#include "MoxPyArguments.h"

#include <climits>
#include <cmath>
#include <string>

#include "MoxPyErrors.h"

namespace py = pybind11;

namespace {
// Marked noreturn because MoxPyOnOffArgument ends with this call and has no return value after it.
[[noreturn]] void RaiseTypeError(const std::string& iMessage) {
  PyErr_SetString(PyExc_TypeError, iMessage.c_str());
  throw py::error_already_set();
}

std::string TypeName(const py::handle& iValue) { return Py_TYPE(iValue.ptr())->tp_name; }
}  // namespace

int MoxPyIntArgument(const py::handle& iValue, const char* iName) {
  // Python's bool is a subclass of int, so without the first test True would be read as 1.
  if (PyBool_Check(iValue.ptr()) || !PyIndex_Check(iValue.ptr()))
    RaiseTypeError(std::string(iName) + " must be an integer, not " + TypeName(iValue));
  // PyNumber_Index returns a new reference; stealing it lets number release it.
  const py::int_ number = py::reinterpret_steal<py::int_>(PyNumber_Index(iValue.ptr()));
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  // The overflow flag covers values too large for long long, the comparisons those that fit there
  // but not in an int, such as 3000000000.
  if (overflow || value > INT_MAX || value < INT_MIN)
    MoxPyRaiseValueError(std::string(iName) + " is out of range");
  return static_cast<int>(value);
}

double MoxPyFloatArgument(const py::handle& iValue, const char* iName) {
  if (PyBool_Check(iValue.ptr()) || py::isinstance<py::str>(iValue))
    RaiseTypeError(std::string(iName) + " must be a number, not " + TypeName(iValue));
  const double value = PyFloat_AsDouble(iValue.ptr());
  // -1.0 is a legal value as well as the error mark, so only a pending Python error tells them
  // apart. That error is cleared to make room for one that names the argument.
  if (value == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    RaiseTypeError(std::string(iName) + " must be a number, not " + TypeName(iValue));
  }
  return value;
}

bool MoxPyOnOffArgument(const py::handle& iValue, const char* iName) {
  if (py::isinstance<py::str>(iValue)) {
    const std::string text = iValue.cast<std::string>();
    if (text != "on" && text != "off") MoxPyRaiseValueError(std::string(iName) + " is True/False or 'on'/'off'");
    return text == "on";
  }
  if (PyBool_Check(iValue.ptr())) return iValue.ptr() == Py_True;
  const std::string type = TypeName(iValue);
  // NumPy's bool does not derive from Python's, so it fails the test above; its type name differs
  // between NumPy versions, hence two spellings.
  if (type == "numpy.bool_" || type == "numpy.bool") return PyObject_IsTrue(iValue.ptr()) == 1;
  RaiseTypeError(std::string(iName) + " must be True/False or 'on'/'off', not " + type);
}

MoxMathSetOfPoints MoxPyPointsArgument(const py::handle& iValue, const std::string& iName, int iMinimum) {
  py::array_t<double, py::array::c_style | py::array::forcecast> array;
  try {
    // On a failed conversion ensure gives an empty handle, which the shape test below turns into a
    // ValueError.
    array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(iValue);
  } catch (const py::error_already_set&) {
  }
  if (!array || array.ndim() != 2 || array.shape(1) != 3 || array.shape(0) < iMinimum)
    MoxPyRaiseValueError(iName + " must be an n x 3 array of points" +
                         (iMinimum > 1 ? ", n >= " + std::to_string(iMinimum) : std::string()));
  MoxMathSetOfPoints points;
  for (py::ssize_t i = 0; i < array.shape(0); ++i) {
    // The c_style layout puts the three coordinates of a row side by side, so one pointer per row
    // is enough.
    const double* p = array.data(i, 0);
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
      MoxPyRaiseValueError(iName + ": point " + std::to_string(i) + " is not finite");
    points.Append(MoxMathPoint(p[0], p[1], p[2]));
  }
  return points;
}

py::array_t<double> MoxPyPointArray(const MoxMathSetOfPoints& iPoints) {
  py::array_t<double> array({static_cast<py::ssize_t>(iPoints.GetNumberOfPoints()), static_cast<py::ssize_t>(3)});
  for (int i = 0; i < iPoints.GetNumberOfPoints(); ++i) iPoints[i].GetCoord(array.mutable_data(i, 0));
  return array;
}
