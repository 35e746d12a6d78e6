/*
 * Edits a mesh through a chain of steps that stops at the first one to fail: an optional repair,
 * gathering the curves, imprinting them, and an optional slice. The steps share the mesh, changed
 * in place, and the result, whose paths list carries the curves from one step to the next. That
 * list is filled before the imprint, handed to it, measured, and then given to the slice, so the
 * order cannot be changed. A failing step leaves its message in the result's error.
 */
#include "MoxToolImprintPlane.h"

#include "MoxCldCurve2MeshCurveOper.h"
#include "MoxCldFixNonManifoldEdgesOper.h"
#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshSectionOper.h"
#include "MoxCldMeshSliceOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxRef.h"
#include "MoxToolPlaneLoop.h"
#include "MoxToolPolylineInput.h"

// Also covers a failed run: curves gathered before the imprint failed are already in paths and are
// released here. Copying is deleted, so no second result can release the same curves.
MoxToolImprintResult::~MoxToolImprintResult() { MoxCldUtil::ReleaseObjects(paths); }

namespace {

// A failed split counts as 0 components. The hole curves are extracted only to be counted, so they
// are released before returning.
void MeasureShape(MoxCldPolygon* iMesh, long long& oComponents, long long& oHoles) {
  MoxRef<MoxCldMeshComponentSplitOper> split(new MoxCldMeshComponentSplitOper);
  oComponents = split->Run(iMesh) ? split->GetNumComponents() : 0;
  MoxListPtrMoxCldMeshCurve holes;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(iMesh, holes);
  oHoles = holes.Size();
  MoxCldUtil::ReleaseObjects(holes);
}

bool Repair(MoxCldPolygon* iMesh, MoxToolImprintResult& ioResult) {
  MoxRef<MoxCldFixNonManifoldEdgesOper> fix(new MoxCldFixNonManifoldEdgesOper);
  // Returning here leaves removedByRepair at -1, which tells "nothing to repair" apart from a
  // repair that deleted 0 triangles.
  if (!fix->HasNonManifoldEdges(iMesh)) return true;
  if (!fix->Run(iMesh, nullptr)) {
    ioResult.error = "cannot repair the non-manifold edges";
    return false;
  }
  ioResult.removedByRepair = fix->GetNbDeletedTriangles();
  return true;
}

bool Imprint(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions, MoxToolImprintResult& ioResult) {
  // Taken before the run, which changes iMesh. The figures below are net differences: 1000
  // triangles before and 1015 after give trianglesAdded 15, whatever trianglesReplaced says.
  const long long vertices = iMesh->GetNbVertices(), triangles = iMesh->GetNbTriangles(FALSE);
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(iMesh));
  imprint->RemoveSlivers(!iOptions.keepSlivers);
  MoxCldTriangleMap map;
  if (!imprint->Run(ioResult.paths, &map)) {
    // The manifold test only chooses the message after a failure; it does not keep a non-manifold
    // mesh from being tried.
    ioResult.error = iMesh->IsManifold() ? "the imprint failed"
                                         : "the mesh has edges with more than two triangles (repair it first)";
    return false;
  }
  MoxRawCollint replaced;
  map.GetRefinedTriangles(replaced);
  ioResult.verticesAdded = iMesh->GetNbVertices() - vertices;
  ioResult.trianglesAdded = iMesh->GetNbTriangles(FALSE) - triangles;
  ioResult.trianglesReplaced = replaced.Size();
  // Summed per path, so a vertex shared by two paths counts once in each.
  for (const MoxCldMeshCurve* path : ioResult.paths) {
    ioResult.pathVertices += path->GetNumPoints();
    ioResult.pathLength += path->GetLength();
  }
  return true;
}

bool Slice(MoxCldPolygon* iMesh, MoxToolImprintResult& ioResult) {
  // Measured on both sides of the cut so that the caller can compare. If the slice fails, the two
  // "after" figures stay 0.
  MeasureShape(iMesh, ioResult.componentsBefore, ioResult.holesBefore);
  MoxRef<MoxCldMeshSliceOper> slice(new MoxCldMeshSliceOper(iMesh));
  if (!slice->Run(ioResult.paths)) {
    ioResult.error = "the slice failed";
    return false;
  }
  MeasureShape(iMesh, ioResult.componentsAfter, ioResult.holesAfter);
  return true;
}

}  // namespace

bool MoxToolReadPolylineFiles(const std::vector<std::string>& iFiles, std::vector<MoxMathSetOfPoints>& oPolylines,
                              std::string& oError) {
  for (const std::string& file : iFiles) {
    // Read into a local list first, so a file that fails halfway adds nothing; polylines of
    // earlier files stay in oPolylines.
    std::vector<MoxMathSetOfPoints> read;
    if (!MoxToolReadPolylines(file, read, oError)) return false;
    oPolylines.insert(oPolylines.end(), read.begin(), read.end());
  }
  return true;
}

bool MoxToolMapPolylines(MoxCldPolygon* iMesh, const std::vector<MoxMathSetOfPoints>& iPolylines,
                         const MoxMathVector* iDirection, MoxListPtrMoxCldMeshCurve& oCurves, std::string& oError) {
  MoxRef<MoxCldCurve2MeshCurveOper> map(new MoxCldCurve2MeshCurveOper(iMesh));
  if (iDirection) map->SetDirection(*iDirection);
  // One operator serves all polylines, so the direction set above holds for each. After a failure
  // oCurves still has the curves of the earlier polylines, and the caller must release them.
  for (size_t k = 0; k < iPolylines.size(); ++k) {
    map->SetCurvePoints(iPolylines[k]);
    if (!map->Run(oCurves)) {
      oError = "polyline " + std::to_string(k + 1) + " does not map onto the mesh";
      return false;
    }
  }
  return true;
}

bool MoxToolImprintInput(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions,
                         MoxListPtrMoxCldMeshCurve& oCurves, std::string& oError) {
  // Polylines take precedence: when there are some, the point and normal of the plane are not
  // looked at.
  if (!iOptions.polylines.empty())
    return MoxToolMapPolylines(iMesh, iOptions.polylines, iOptions.alongDirection ? &iOptions.direction : nullptr,
                               oCurves, oError);
  MoxCldMeshCurve* section = MoxToolSectionCurveThrough(iMesh, iOptions.point, iOptions.normal);
  if (!section) {
    oError = "the plane misses the mesh";
    return false;
  }
  // From here the section belongs to whoever releases oCurves.
  oCurves.Append(section);
  return true;
}

void MoxToolImprintCurves(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions, MoxToolImprintResult& oResult) {
  if (iOptions.repair && !Repair(iMesh, oResult)) return;
  if (!MoxToolImprintInput(iMesh, iOptions, oResult.paths, oResult.error)) return;
  if (!Imprint(iMesh, iOptions, oResult)) return;
  // The result of the last step needs no test, since its error is already in oResult.
  if (iOptions.slice) Slice(iMesh, oResult);
}
