// triangulate(points): a closed polygon's triangles in its fitted plane,
// without added points, as `moxmesh triangulate` makes them.
#include <pybind11/numpy.h>

#include <string>

#include "MoxCldTriangulateOper.h"
#include "MoxPyErrors.h"
#include "MoxPyModule.h"

namespace py = pybind11;

namespace {
// Turns a polygon into an array of point-row triples, one per triangle. The parameter type makes
// pybind11 convert the input to contiguous row-major doubles, which the pointer arithmetic on xyz
// relies on. The operator fills a flat list of indices, which is copied into a new array; a
// polygon it refuses raises before that array is made.
py::array_t<int64_t> Triangulate(const py::array_t<double, py::array::c_style | py::array::forcecast>& iPoints) {
  if (iPoints.ndim() != 2 || iPoints.shape(1) != 3) MoxPyRaiseValueError("points is an (n, 3) array");
  const int n = static_cast<int>(iPoints.shape(0));
  if (n < 3) MoxPyRaiseValueError("a polygon has at least 3 points");
  MoxMathSetOfPoints points;
  const double* xyz = iPoints.data();
  // Each row is three doubles, so point 2 starts at xyz + 6 and reads entries 6, 7 and 8.
  for (int k = 0; k < n; ++k) points.Append(MoxMathPoint(xyz + 3 * k));
  MoxRawCollint triples;
  if (!MoxCldTriangulateOper().Triangulate(points, triples))
    MoxPyRaiseRuntimeError("the polygon of " + std::to_string(n) +
                           " points cannot be triangulated without added points in its fitted plane");
  py::array_t<int64_t> faces({static_cast<py::ssize_t>(triples.Size() / 3), static_cast<py::ssize_t>(3)});
  int64_t* out = faces.mutable_data();
  // The list counts from 1 and the buffer from 0; four points split into two triangles give six
  // entries, filling a (2, 3) array.
  for (int k = 1; k <= triples.Size(); ++k) out[k - 1] = triples[k];
  return faces;
}

void DefineTriangulate(py::module_& ioModule) {
  ioModule.def("triangulate", &Triangulate, py::arg("points"),
               "The triangles of the closed polygon `points` ((n, 3) array, in order around it, no\n"
               "repeated closing point) in its least-squares plane, without added points: an (n - 2, 3)\n"
               "array of 0-based point rows in the polygon's own winding. Raises ValueError on a bad\n"
               "array, RuntimeError when the polygon (collinear, or not simple in that plane) cannot be\n"
               "split into n - 2 triangles.");
}
}  // namespace

MOX_PY_DEFINITIONS(Triangulate, 46, DefineTriangulate);
