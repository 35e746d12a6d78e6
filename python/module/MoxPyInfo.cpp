// info(mesh): the report of `moxmesh info --json` as a dict, made by the
// tool's own code (its figures and the extra lines its subcommands register),
// so the keys and values are the tool's.
#include <string>
#include <vector>

#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyRun.h"
#include "MoxToolArgs.h"
#include "MoxToolInfoExtras.h"
#include "MoxToolMeshStats.h"
#include "MoxToolReport.h"

namespace py = pybind11;

namespace {
// Goes through the tool's own parser instead of filling MoxToolArgs by hand. With iIntersections
// set, the words are "info" and "--intersections", and parsing starts at index 1, past the
// subcommand.
MoxToolArgs InfoArgs(bool iIntersections) {
  std::vector<std::string> words = {"info"};
  if (iIntersections) words.push_back("--intersections");
  std::vector<char*> argv;
  // The pointers refer to the characters held by words, so words must not grow or change once this
  // loop has run.
  for (std::string& w : words) argv.push_back(&w[0]);
  MoxToolArgs args;
  std::string error;
  args.Parse(static_cast<int>(argv.size()), argv.data(), 1, {"json", "intersections"}, error);
  return args;
}

py::dict Info(MoxPyMesh& ioMesh, bool iIntersections) {
  MoxPyMesh::Use mesh(ioMesh);
  const MoxToolArgs args = InfoArgs(iIntersections);
  // The report becomes a plain JSON string while the GIL is released. The dict is built after the
  // call, when Python objects may be touched again.
  const std::string json = MoxPyRunWithoutGil(false, [&] {
    MoxToolReport report;
    report.Add("file", ioMesh.File());
    MoxToolMeshStats::Compute(mesh.Get()).AddTo(report);
    MoxToolAddInfoExtras(mesh.Get(), args, report);
    return report.ToJson();
  });
  py::dict info = py::module_::import("json").attr("loads")(json);
  // A mesh made from arrays has an empty file name, which would come out as ''. It is replaced by
  // None to agree with Mesh.file.
  if (ioMesh.File().empty()) info["file"] = py::none();
  return info;
}

void DefineInfo(py::module_& ioModule) {
  const char* doc =
      "The report of `moxmesh info --json` as a dict (same keys): counts, box, free and non-manifold\n"
      "edges, holes, duplicate points, degenerate triangles, components; with intersections=True also\n"
      "the self-intersecting pairs. 'file' is None for a mesh made from arrays.";
  ioModule.def("info", &Info, py::arg("mesh"), py::arg("intersections") = false, doc);
  // Hangs the same function on the class as a method, so mesh.info() and info(mesh) give the same
  // dict. The Mesh type must be registered by then, which order 10 after Mesh's 0 ensures.
  py::type::of<MoxPyMesh>().attr("info") =
      py::cpp_function(&Info, py::is_method(py::type::of<MoxPyMesh>()), py::arg("intersections") = false, doc);
}
}  // namespace

MOX_PY_DEFINITIONS(Info, 10, DefineInfo);
