// curve_pieces(mesh, points) and fix_curve_ends(mesh, points): a curve given
// by points placed on the mesh, cut into its stretches along holes and the
// others, or with its ends inside triangles made vertices, as `moxmesh curve
// --points ... --pieces / --fix-ends` report them.
#include <chrono>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxPyArguments.h"
#include "MoxPyErrors.h"
#include "MoxPyMesh.h"
#include "MoxPyModule.h"
#include "MoxPyReport.h"
#include "MoxPyRun.h"
#include "MoxToolCurvePieces.h"
#include "MoxToolCurves.h"

namespace py = pybind11;

namespace {
// The curve through the points placed on the mesh, and what `moxmesh curve
// --json` says about it in oReport.
MoxCldMeshCurve* PlacedCurve(MoxCldPolygon* iMesh, const py::handle& iPoints, const py::object& iResolution,
                             py::dict& oReport) {
  // The checks all come before the resolution is set, so a refused call leaves the mesh's
  // tolerance as it was.
  const MoxMathSetOfPoints points = MoxPyPointsArgument(iPoints, "points");
  if (points.GetNumberOfPoints() == 0) MoxPyRaiseValueError("points must hold at least one point");
  const double asked = iResolution.is_none() ? 0.0 : MoxPyFloatArgument(iResolution, "resolution");
  if (asked < 0.0) MoxPyRaiseValueError("resolution must be positive");
  // FALSE counts the valid triangles only, so a mesh whose triangles have all been removed is
  // refused too.
  if (iMesh->GetNbTriangles(FALSE) == 0) MoxPyRaiseValueError("the mesh has no triangle");
  const double resolution = MoxToolSetCurveResolution(iMesh, asked);
  // Uses the resolution handed back rather than the one asked for, which may be the 0.0 that
  // stands for none given.
  MoxCldMeshCurve* curve = MoxPyRunWithoutGil(false,
                                              [&] { return MoxToolCurveThroughPoints(iMesh, points, resolution); });
  const MoxToolPointKinds kinds = MoxToolCountPointKinds(*curve);
  oReport["resolution"] = resolution;
  oReport["points"] = curve->GetNumPoints();
  oReport["vertex points"] = kinds.vertices;
  oReport["edge points"] = kinds.edges;
  oReport["face points"] = kinds.faces;
  oReport["length"] = curve->GetLength();
  oReport["closed"] = curve->IsClosedLoop() ? "yes" : "no";
  oReport["regular"] = curve->IsRegular() ? "yes" : "no";
  // Returned as a plain pointer; both callers put it straight into a MoxRef, and a new caller has
  // to do the same.
  return curve;
}

// The report is filled in two stages: PlacedCurve writes what concerns the whole curve, then the
// stretches are added. The mesh gets no new vertices here, unlike in FixCurveEnds.
py::dict CurvePieces(MoxPyMesh& ioMesh, const py::object& iPoints, const py::object& iResolution) {
  MoxPyMesh::Use mesh(ioMesh);
  py::dict report;
  // Declared after mesh, so the curve is released before the hold on the mesh ends.
  MoxRef<MoxCldMeshCurve> curve(PlacedCurve(mesh.Get(), iPoints, iResolution, report));
  const auto start = std::chrono::steady_clock::now();
  std::vector<MoxToolCurvePiece> pieces;
  std::string error;
  // A failure here goes back to the points given, so it is raised as a ValueError.
  const bool ok = MoxPyRunWithoutGil(false, [&] { return MoxToolCurvePieces(curve.Get(), pieces, error); });
  if (!ok) MoxPyRaiseValueError(error);
  py::list rows;
  int along = 0;
  // The rows are built after the cutting is done, because they are Python objects and the cutting
  // runs without the GIL.
  for (size_t i = 0; i < pieces.size(); ++i) {
    const MoxToolCurvePiece& p = pieces[i];
    along += p.alongHole ? 1 : 0;
    py::dict row;
    // Stretches are numbered from 1 in the report, so the first entry of the list has piece 1.
    row["piece"] = i + 1;
    row["along hole"] = p.alongHole;
    row["first"] = p.first;
    row["last"] = p.last;
    row["length"] = p.length;
    row["hole"] = p.hole;
    row["positions"] = MoxPyPointArray(p.points);
    rows.append(row);
  }
  report["hole pieces"] = along;
  // Found by subtraction: with 5 stretches of which 2 run along a hole, this is 3.
  report["other pieces"] = static_cast<int>(pieces.size()) - along;
  report["pieces"] = rows;
  // The clock started once the curve was placed, so the time for placing it is not included.
  report["seconds"] = MoxPySecondsSince(start);
  return report;
}

// Places the curve, then edits the mesh under it. The length and the counts of vertex, edge and
// face points come from PlacedCurve and so describe the curve before the edit, while 'positions'
// is read afterwards.
py::dict FixCurveEnds(MoxPyMesh& ioMesh, const py::object& iPoints, const py::object& iResolution) {
  MoxPyMesh::Use mesh(ioMesh);
  py::dict report;
  MoxRef<MoxCldMeshCurve> curve(PlacedCurve(mesh.Get(), iPoints, iResolution, report));
  // Both counts have to be taken before the edit, which changes the mesh in place.
  report["vertices before"] = mesh->GetNbVertices();
  report["triangles before"] = mesh->GetNbTriangles(FALSE);
  const auto start = std::chrono::steady_clock::now();
  int fixed = 0;
  std::string error;
  // The curve is passed along with the mesh because it must follow the edit: its end points refer
  // to triangles that are being split.
  const bool ok = MoxPyRunWithoutGil(false, [&] { return MoxToolFixCurveEnds(mesh.Get(), curve.Get(), fixed, error); });
  // A RuntimeError, not a ValueError: the points were already accepted, and it is the edit that
  // failed.
  if (!ok) MoxPyRaiseRuntimeError(error);
  report["ends made vertices"] = fixed;
  report["vertices after"] = mesh->GetNbVertices();
  // Splitting replaces one triangle by three, so fixing one end takes 100 triangles to 102 and
  // adds one vertex.
  report["triangles after"] = mesh->GetNbTriangles(FALSE);
  // The position function takes a list of curves, so the single curve is wrapped in one and entry
  // 0 of the answer is read.
  MoxListPtrMoxCldMeshCurve updated;
  updated.Append(curve.Get());
  report["positions"] = MoxPyPointArray(MoxToolCurvePositions(updated)[0]);
  report["seconds"] = MoxPySecondsSince(start);
  return report;
}

// Registers two functions that take the same arguments, since both start by placing the curve
// through PlacedCurve.
void DefineCurvePieces(py::module_& ioModule) {
  ioModule.def("curve_pieces", &CurvePieces, py::arg("mesh"), py::arg("points"), py::arg("resolution") = py::none(),
               "A curve through `points` (an n x 3 array, each point placed on the closest vertex, edge\n"
               "or triangle of the mesh) cut into the stretches that run along a hole and the others:\n"
               "the report of `moxmesh curve --points ... --pieces --json` (points, vertex/edge/face\n"
               "points, length, closed, regular, hole pieces, other pieces) with 'pieces', one dict per\n"
               "stretch in curve order (first and last point, 1-based; length; hole, numbered as\n"
               "holes() lists them, 0 for the others; positions). resolution is the mesh's TolG0\n"
               "(default 1e-6 of its box diagonal) and stays set on the mesh. ValueError for a curve\n"
               "whose consecutive points share no triangle.");
  ioModule.def("fix_curve_ends", &FixCurveEnds, py::arg("mesh"), py::arg("points"), py::arg("resolution") = py::none(),
               "A curve through `points`, placed on the mesh as curve_pieces() does; each end of an open\n"
               "curve that lies inside a triangle becomes a mesh vertex (the triangle split in three),\n"
               "in place. Answers the report of `moxmesh curve --points ... --fix-ends --json` (ends made\n"
               "vertices, vertices and triangles before and after) with 'positions', the updated curve.\n"
               "RuntimeError when the curve could not be carried across the edit.");
}
}  // namespace

MOX_PY_DEFINITIONS(CurvePieces, 85, DefineCurvePieces);
