/*
 * Reads a file's polylines and projects their points one by one onto a mesh, making one mesh curve
 * per polyline. The mesh's projection is prepared once before the loop and released once after it,
 * also when a polyline is refused. Counting the regular curves is a separate pass over the
 * finished list.
 */
#include "MoxToolCarriedCurves.h"

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxRef.h"

bool MoxToolReadCarriedCurves(MoxCldPolygon* iMesh, const std::string& iPath, MoxListPtrMoxCldMeshCurve& oCurves,
                              std::string& oError) {
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  if (!MoxMeshReader::ReadArrays(iPath.c_str(), arrays, error)) {
    oError = error.ToString();
    return false;
  }
  if (arrays.polylines.empty()) {
    oError = "'" + iPath + "' holds no polyline";
    return false;
  }
  MoxRef<MoxCldGeometryUtil> geometry(new MoxCldGeometryUtil(iMesh));
  iMesh->PrepareProjection(TRUE);
  // oError must be empty on entry, as it both stops the loop and decides the result.
  for (size_t k = 0; k < arrays.polylines.size() && oError.empty(); ++k) {
    MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
    // Appended before it is filled, so the caller can release it even after a failure.
    oCurves.Append(curve);
    for (int v : arrays.polylines[k]) {
      MoxCldMeshPoint point;
      // Polyline indices count from 1: v = 3 reads xyz from 6.
      if (geometry->ProjectPoint(MoxMathPoint(&arrays.xyz[3 * (v - 1)]), point)) curve->AppendPoint(point);
    }
    curve->RemoveDuplicates();
    if (curve->GetNumPoints() < 2)
      oError = "'" + iPath + "': polyline " + std::to_string(k + 1) + " has fewer than two distinct points on the mesh";
  }
  iMesh->ReleaseProjection();
  return oError.empty();
}

int MoxToolCountRegularCurves(const MoxListPtrMoxCldMeshCurve& iCurves) {
  int regular = 0;
  for (int c = 1; c <= iCurves.Size(); ++c) regular += iCurves[c] && iCurves[c]->IsRegular() ? 1 : 0;
  return regular;
}
