// refine(mesh, ...): longest-edge bisection with the options of `moxmesh
// refine`, in place, on the whole mesh or on a selection of face rows.
#include <chrono>
#include <vector>

#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldTriangleMap.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyNumbering.h"
#include "MoxPyProgress.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"

namespace py = pybind11;

namespace {
py::dict Refine(MoxPyMesh& ioMesh, const py::object& iSelection, int iRounds, const py::object& iProgress) {
  // Checked before the mesh is claimed, since it depends on the argument alone.
  if (iRounds < 1) MoxPyRaiseValueError("rounds is at least 1");
  MoxPyMesh::Use mesh(ioMesh);
  // Face rows hold only for the mesh as it stands now. They are turned into triangle numbers
  // before the first cut, and the rounds follow those numbers.
  const MoxPyNumbering before(mesh.Get(), false);
  MoxRawCollint triangles;
  if (iSelection.is_none()) {
    for (int r = 0; r < before.NbTriangleRows(); ++r) triangles.Append(before.TriangleOfRow(r));
  } else {
    for (int r : MoxPyCheckRows(iSelection, before.NbTriangleRows(), "selection")) triangles.Append(before.TriangleOfRow(r));
  }
  py::dict report;
  // Both counts must be read before the run, as the mesh is changed in place.
  report["triangles before"] = mesh->GetNbTriangles(FALSE);
  report["vertices before"] = mesh->GetNbVertices();
  MoxRef<MoxPyProgress> progress(new MoxPyProgress(iProgress));
  MoxRef<MoxCldLocalBisectionRefineOper> op(new MoxCldLocalBisectionRefineOper);
  op->SetCallback(progress.Get());
  long long cut = 0;
  const auto start = std::chrono::steady_clock::now();
  const bool done = MoxPyRunWithoutGil(false, [&] {
    // Each round cuts what the previous one made of the chosen triangles.
    for (int round = 1; round <= iRounds && triangles.Size() > 0; ++round) {
      // A new map for each round, so that the children looked up below come from this round's cuts
      // alone.
      MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
      const MoxBoolean ok = op->RunOnSelectedTriangles(mesh.Get(), triangles, map.Get());
      MoxRawCollint refined, made;
      map->GetRefinedTriangles(refined);
      // Counted from the map and not from the selection, because a cut also takes in the face
      // across the edge. The total runs over the rounds.
      cut += refined.Size();
      for (int t : triangles) {
        MoxRawCollint children;
        // A cut triangle gives way to its children, an uncut one that is still valid stays, and
        // one that is neither drops out. If 4 is cut into 20 and 21 while 7 is left whole, the
        // choice {4, 7} becomes {20, 21, 7}, which the next round works on.
        if (map->GetChildren(t, children))
          made.Append(children);
        else if (mesh->IsTriangleValid(t))
          made.Append(t);
      }
      triangles = made;
      if (!ok) return false;
    }
    return true;
  });
  const double seconds = MoxPySecondsSince(start);
  // Detaches the bar from the operator before an exception may be thrown by the next step.
  op->SetCallback(nullptr);
  progress->Raise();  // Ctrl-C or the callback's exception; the cuts made so far stay
  // Tested after Raise, so a stop by the user keeps its own exception and this general one is left
  // for the operator's other failures.
  if (!done) MoxPyRaiseRuntimeError("the refinement stopped");
  // The cuts have changed which triangles exist, so the rows of the earlier numbering no longer
  // apply. The surviving choice is translated with a new one, and its rows match mesh.faces as
  // read after the call.
  const MoxPyNumbering after(mesh.Get(), false);
  std::vector<int> rows;
  for (int t : triangles) rows.push_back(after.RowOfTriangle(t));
  report["triangles cut"] = cut;
  report["triangles after"] = mesh->GetNbTriangles(FALSE);
  report["vertices after"] = mesh->GetNbVertices();
  report["selection after"] = MoxPyRows(rows);
  report["seconds"] = seconds;
  return report;
}

void DefineRefine(py::module_& ioModule) {
  ioModule.def("refine", &Refine, py::arg("mesh"), py::kw_only(), py::arg("selection") = py::none(),
               py::arg("rounds") = 1, py::arg("progress") = py::none(),
               "Cuts every chosen face (all, or the face rows of `selection`) through the midpoint of its\n"
               "longest edge, and the face across it (refining that one first when its own longest edge\n"
               "differs), so no vertex is left hanging; `rounds` cuts again what the previous round made.\n"
               "progress(fraction, text) is called as it runs; Ctrl-C or an exception from it stops the\n"
               "run, keeping the cuts made, and is raised. Answers the report of `moxmesh refine --json`\n"
               "plus 'selection after' (rows of the faces the chosen ones became).");
}
}  // namespace

MOX_PY_DEFINITIONS(Refine, 45, DefineRefine);
