#include "MoxToolImprintPlane.h"

#include "MoxCldFixNonManifoldEdgesOper.h"
#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshSectionOper.h"
#include "MoxCldMeshSliceOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxToolPlaneLoop.h"

namespace {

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
  if (!fix->HasNonManifoldEdges(iMesh)) return true;
  if (!fix->Run(iMesh, nullptr)) {
    ioResult.error = "cannot repair the non-manifold edges";
    return false;
  }
  ioResult.removedByRepair = fix->GetNbDeletedTriangles();
  return true;
}

bool Imprint(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions, MoxToolImprintResult& ioResult) {
  const long long vertices = iMesh->GetNbVertices(), triangles = iMesh->GetNbTriangles(FALSE);
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(iMesh));
  imprint->RemoveSlivers(!iOptions.keepSlivers);
  MoxCldTriangleMap map;
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(ioResult.path.Get());
  if (!imprint->Run(curves, &map)) {
    ioResult.error = iMesh->IsManifold() ? "the imprint failed"
                                         : "the mesh has edges with more than two triangles (repair it first)";
    return false;
  }
  MoxRawCollint replaced;
  map.GetRefinedTriangles(replaced);
  ioResult.verticesAdded = iMesh->GetNbVertices() - vertices;
  ioResult.trianglesAdded = iMesh->GetNbTriangles(FALSE) - triangles;
  ioResult.trianglesReplaced = replaced.Size();
  return true;
}

bool Slice(MoxCldPolygon* iMesh, MoxToolImprintResult& ioResult) {
  MeasureShape(iMesh, ioResult.componentsBefore, ioResult.holesBefore);
  MoxRef<MoxCldMeshSliceOper> slice(new MoxCldMeshSliceOper(iMesh));
  if (!slice->Run(ioResult.path.Get())) {
    ioResult.error = "the slice failed";
    return false;
  }
  MeasureShape(iMesh, ioResult.componentsAfter, ioResult.holesAfter);
  return true;
}

}  // namespace

MoxToolImprintResult MoxToolImprintPlane(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions) {
  MoxToolImprintResult result;
  if (iOptions.repair && !Repair(iMesh, result)) return result;
  result.path = MoxRef<MoxCldMeshCurve>(MoxToolSectionCurveThrough(iMesh, iOptions.point, iOptions.normal));
  if (!result.path) {
    result.error = "the plane misses the mesh";
    return result;
  }
  if (!Imprint(iMesh, iOptions, result)) return result;
  if (iOptions.slice) Slice(iMesh, result);
  return result;
}
