#include "MoxCldMeshHoleSet.h"

#include <utility>

#include "MoxCldPolygon.h"
#include "MoxCldScan.h"
#include "MoxFatalError.h"

namespace {
// The scan read backwards: scans run against their triangles, holes with them.
MoxCldMeshHole HoleOfScan(const MoxCldPolygon& iMesh, const MoxCldScan& iScan) {
  const int n = iScan.GetNbPoints(TRUE);
  std::vector<int> vertices;
  std::vector<MoxMathPoint> points;
  vertices.reserve(n);
  points.reserve(n);
  bool valid = n >= 2;
  for (int i = n; i >= 1; --i) {
    const int v = iMesh.GetVertexOfPointIndex(iScan.GetPointIndex(i));
    MoxMathPoint p;
    if (iMesh.IsAVertex(v))
      iMesh.GetPoint(v, p);
    else
      valid = false;
    vertices.push_back(v);
    points.push_back(p);
  }
  return MoxCldMeshHole(std::move(vertices), std::move(points), valid);
}
}  // namespace

MoxCldMeshHoleSet::MoxCldMeshHoleSet(const MoxCldPolygon& iMesh) {
  const MoxRawCollPV& scans = iMesh.GetScans();
  _holes.reserve(scans.Size());
  for (int k = 1; k <= scans.Size(); ++k) _holes.push_back(HoleOfScan(iMesh, *static_cast<const MoxCldScan*>(scans[k])));
}

const MoxCldMeshHole& MoxCldMeshHoleSet::GetHole(int k) const {
  MOX_ASSERT(k >= 1 && k <= GetNbHoles());
  return _holes[k - 1];
}
