// Closest-point projection onto the mesh.

#include <algorithm>

#include "MoxCldPolygonQal.h"
#include "detail/MoxCldClosestPoint.h"
#include "detail/MoxCldProjectionTree.h"

// Finds the mesh point closest to a given point and classifies it as lying on a vertex, an edge or
// a triangle. Preparing only sets a flag; the first query after that builds the search tree, and
// later queries reuse it while it stands. Without the flag a query runs a brute-force search over
// the triangles, so preparing is optional.
MoxBoolean MoxCldPolygonQal::PrepareProjection(MoxBoolean) {
  if (_nbLiveTriangles == 0) return FALSE;
  // The tree itself waits for the first query.
  _projectionPrepared = true;
  return TRUE;
}

void MoxCldPolygonQal::ReleaseProjection() {
  _projectionPrepared = false;
  _tree.reset();
}

MoxBoolean MoxCldPolygonQal::IsProjectionPrepared() const { return _projectionPrepared ? TRUE : FALSE; }

MoxBoolean MoxCldPolygonQal::ProjectPoint(MoxMathPoint& oPoint, const MoxMathPoint& iPoint, int& oKind, int& oE1,
                                          int& oE2, double iTol) const {
  oKind = eProjectionFailed;
  oE1 = oE2 = 0;
  const double p[3] = {iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()};
  MoxCldProjectionTree::Hit hit;
  bool found;
  if (_projectionPrepared) {
    if (!_tree) _tree.reset(new MoxCldProjectionTree(_xyz.data(), _corners.data(), _nbTriangles));
    found = _tree->Nearest(_xyz.data(), _corners.data(), p, hit);
  } else {
    found = MoxCldProjectionTree::NearestBruteForce(_xyz.data(), _corners.data(), _nbTriangles, p, hit);
  }
  if (!found) return FALSE;

  oPoint.SetCoord(hit.point[0], hit.point[1], hit.point[2]);
  const int* c = &_corners[3 * hit.triangle];
  // Region codes run corners, edges, inside, so a value below eOnEdge0 is an exact corner hit and
  // needs no tolerance.
  if (hit.region < eOnEdge0) {
    oKind = eProjectionOnVertex;
    oE1 = c[hit.region - eOnCorner0];
    return TRUE;
  }
  // Widen the region by the tolerance: a corner first, then an edge.
  const double tol2 = iTol > 0.0 ? iTol * iTol : 0.0;
  int corner = -1;
  double cornerD2 = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double* q = Xyz(c[k]);
    const double d2 = (q[0] - hit.point[0]) * (q[0] - hit.point[0]) + (q[1] - hit.point[1]) * (q[1] - hit.point[1]) +
                      (q[2] - hit.point[2]) * (q[2] - hit.point[2]);
    // Nearest corner within tolerance wins: with iTol 0.1, tol2 is 0.01 and a corner 0.05 away (d2
    // 0.0025) qualifies. Only the classification changes; oPoint keeps the projected position.
    if (d2 <= tol2 && (corner < 0 || d2 < cornerD2)) {
      corner = k;
      cornerD2 = d2;
    }
  }
  if (corner >= 0) {
    oKind = eProjectionOnVertex;
    oE1 = c[corner];
    return TRUE;
  }
  // An exact edge hit stands whatever the tolerance; only an inside hit is compared with the three
  // edges.
  int edge = hit.region < eInside ? hit.region - eOnEdge0 : -1;
  if (edge < 0 && tol2 > 0.0) {
    double edgeD2 = 0.0;
    for (int k = 0; k < 3; ++k) {
      const double d2 = MoxCldDistance2ToSegment(Xyz(c[k]), Xyz(c[(k + 1) % 3]), hit.point);
      if (d2 <= tol2 && (edge < 0 || d2 < edgeD2)) {
        edge = k;
        edgeD2 = d2;
      }
    }
  }
  if (edge >= 0) {
    oKind = eProjectionOnEdge;
    oE1 = c[edge];
    oE2 = c[(edge + 1) % 3];
    return TRUE;
  }
  oKind = eProjectionOnTriangle;
  oE1 = hit.triangle;
  return TRUE;
}
