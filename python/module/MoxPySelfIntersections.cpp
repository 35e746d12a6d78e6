// self_intersections(mesh): the pairs of faces that meet without sharing a
// vertex, found by the tool's own finder, as a k x 2 array of face rows.
#include <utility>
#include <vector>

#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyRun.h"
#include "MoxToolSelfIntersect.h"

namespace py = pybind11;

namespace {
py::array_t<int64_t> SelfIntersections(MoxPyMesh& ioMesh) {
  MoxPyMesh::Use mesh(ioMesh);
  const auto pairs = MoxPyRunWithoutGil(false, [&] { return MoxToolFindSelfIntersections(mesh.Get()); });
  const MoxPyNumbering rows(mesh.Get(), false);
  py::array_t<int64_t> out({static_cast<py::ssize_t>(pairs.size()), static_cast<py::ssize_t>(2)});
  int64_t* data = out.mutable_data();
  for (size_t i = 0; i < pairs.size(); ++i) {
    data[2 * i] = rows.RowOfTriangle(pairs[i].first);
    data[2 * i + 1] = rows.RowOfTriangle(pairs[i].second);
  }
  return out;
}

void DefineSelfIntersections(py::module_& ioModule) {
  ioModule.def("self_intersections", &SelfIntersections, py::arg("mesh"),
               "The pairs of faces that meet (touching included) and share no vertex, corners at the same\n"
               "position counting as shared: a k x 2 int64 array of face rows (a < b), ascending, as\n"
               "`moxmesh selfintersect --json` lists them.");
}
}  // namespace

MOX_PY_DEFINITIONS(SelfIntersections, 70, DefineSelfIntersections);
