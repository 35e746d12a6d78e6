// The curve side of the curve-bounded seed fill: each grouped curve is
// reduced to its vertex and edge points, its crossings of mesh edges are
// counted, and a seed is found on its left.
#include <utility>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveSeedFillOper.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"

namespace {
using Point = MoxCldMeshPoint;

// Curve points are numbered from 1 and the vector from 0, so point i lands at index i - 1. The
// result is a copy, which lets callers empty and refill the same curve through SetPoints while
// still reading the old points.
std::vector<Point> PointsOf(const MoxCldMeshCurve& iCurve) {
  std::vector<Point> points(static_cast<size_t>(iCurve.GetNumPoints()));
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) iCurve.GetMeshPoint(i, points[static_cast<size_t>(i - 1)]);
  return points;
}

void SetPoints(MoxCldMeshCurve& ioCurve, const std::vector<Point>& iPoints) {
  ioCurve.RemoveAllPoints();
  for (const Point& point : iPoints) ioCurve.AppendPoint(point);
}

bool OnSameEdge(const Point& iP, const Point& iQ) {
  int a = 0, b = 0, c = 0, d = 0;
  return iP.GetEdge(a, b) && iQ.GetEdge(c, d) && MoxCldTopologyUtil::EdgeEqual(a, b, c, d);
}

// The corners of a triangle in the order of its orientation.
void OrientedCorners(const MoxCldPolygon& iMesh, int iTriangle, int oCorners[3]) {
  MoxBoolean orientation = TRUE;
  iMesh.GetTriangleVertices(iTriangle, oCorners, orientation);
  // A false orientation means the stored order runs the other way round. Swapping two corners
  // reverses it: {5, 8, 9} becomes {5, 9, 8}. The left and right decisions in the seed search
  // depend on this order.
  if (!orientation) std::swap(oCorners[1], oCorners[2]);
}

// The pair k (0 or 1) of oriented corners (c[k], c[k+1]) that is edge (a, b)
// in either order; -1 when neither is.
int PairOfEdge(const int iCorners[3], int iVertexA, int iVertexB) {
  for (int k = 0; k < 2; ++k)
    if (MoxCldTopologyUtil::EdgeEqual(iCorners[k], iCorners[k + 1], iVertexA, iVertexB)) return k;
  return -1;
}
}  // namespace

// ---- Filtering ----

unsigned char MoxCldMeshCurveSeedFillOper::Filter(MoxCldMeshCurve* iMeshCurve) {
  if (!iMeshCurve) return FALSE;
  // The order matters. Rotating first puts an edge point at both ends of a loop, so dropping face
  // points cannot remove the closing point and open it. Face points must be gone before
  // FilterEdgePoints, which treats them as fatal.
  if (!Reorder(iMeshCurve) || !FilterFacePoints(iMeshCurve) || !FilterEdgePoints(iMeshCurve)) return FALSE;
  MOX_ASSERT(iMeshCurve->IsRegular());
  return TRUE;
}

unsigned char MoxCldMeshCurveSeedFillOper::Reorder(MoxCldMeshCurve* iMeshCurve) {
  if (!iMeshCurve) return FALSE;
  if (!iMeshCurve->IsClosedLoop()) return TRUE;
  const std::vector<Point> points = PointsOf(*iMeshCurve);
  const size_t n = points.size();
  size_t k = 0;
  while (k < n && points[k].GetType() != Point::eEdgePoint) ++k;
  // k is 0 when the loop already starts on an edge point and n when it has none; both leave the
  // curve untouched.
  if (k > 0 && k < n) {
    // Points k .. n-1 (0-based, the closing point left out), then 0 .. k.
    std::vector<Point> rotated(points.begin() + static_cast<std::ptrdiff_t>(k), points.end() - 1);
    // For the loop A B E C A with E the first edge point, k is 2 and n is 5: the first part is E
    // C, then A B E is added, giving E C A B E. The extra + 1 repeats E as the new closing point.
    rotated.insert(rotated.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    SetPoints(*iMeshCurve, rotated);
  }
  MOX_ASSERT(iMeshCurve->IsClosedLoop());
  return TRUE;
}

unsigned char MoxCldMeshCurveSeedFillOper::FilterFacePoints(MoxCldMeshCurve* iMeshCurve) {
  if (!iMeshCurve) return FALSE;
  std::vector<Point> kept;
  for (const Point& point : PointsOf(*iMeshCurve))
    if (point.GetType() == Point::eVertexPoint || point.GetType() == Point::eEdgePoint) kept.push_back(point);
  if (static_cast<int>(kept.size()) != iMeshCurve->GetNumPoints()) SetPoints(*iMeshCurve, kept);
  return TRUE;
}

unsigned char MoxCldMeshCurveSeedFillOper::FilterEdgePoints(MoxCldMeshCurve* iMeshCurve) {
  if (!iMeshCurve) return FALSE;
  const std::vector<Point> points = PointsOf(*iMeshCurve);
  if (points.empty()) return TRUE;
  // Starting with the first point guarantees that filtered.back() exists for every comparison
  // below.
  std::vector<Point> filtered(1, points[0]);
  for (size_t i = 1; i < points.size(); ++i) {
    const Point& point = points[i];
    const MeshPointType type = filtered.back().GetType(), currType = point.GetType();
    if (currType == Point::eVertexPoint || type == Point::eVertexPoint) {
      // A curve that left a vertex into a triangle and came back to it keeps
      // the vertex once, so the curve stays regular.
      if (currType != Point::eVertexPoint || point != filtered.back()) filtered.push_back(point);
      continue;
    }
    MOX_ASSERT_MSG(currType == Point::eEdgePoint, "currType == eEdgePoint");
    MOX_ASSERT_MSG(type == Point::eEdgePoint, "type == eEdgePoint");
    // Compared with the last point kept, not the last one read, so a run of points along one edge
    // shrinks to its first. SetupEdgeCrossingInfo then counts that passage over the edge once.
    if (!OnSameEdge(point, filtered.back())) filtered.push_back(point);
  }
  MoxCldMeshCurve filteredCurve(iMeshCurve->GetPolyMesh());
  SetPoints(filteredCurve, filtered);
  // Merging can drop a loop's closing point. If E ... F E has F on the same edge as E, the final E
  // is dropped and the curve ends at F. Overwriting F with the first point closes the loop again
  // without adding a point.
  if (!filteredCurve.IsClosedLoop() && filtered.size() > 1 && OnSameEdge(filtered.front(), filtered.back())) {
    filteredCurve.SetMeshPoint(filteredCurve.GetNumPoints(), filtered.front());
    MOX_ASSERT(filteredCurve.IsClosedLoop());
  }
  *iMeshCurve = filteredCurve;
  return TRUE;
}

// ---- Crossing counts ----

void MoxCldMeshCurveSeedFillOper::SetupEdgeCrossingInfo(const MoxCldMeshCurve* iMeshCurve) {
  if (!iMeshCurve) return;
  MoxCldPolyEdgeList* edgeList = new MoxCldPolyEdgeList();
  const std::vector<Point> points = PointsOf(*iMeshCurve);
  const size_t n = points.size();
  const bool closed = iMeshCurve->IsClosedLoop() ? true : false;
  // A closed loop's last point is its first again: counted once, with the
  // points on either side of the closing point as its neighbours.
  const size_t last = closed ? n - 1 : n;
  for (size_t i = 0; i < last; ++i) {
    const Point& point = points[i];
    int a = 0, b = 0;
    if (point.GetType() == Point::eVertexPoint) {
      AddCurveVertex(point);
    } else if (point.GetEdge(a, b)) {
      const bool inner = i > 0 && i + 1 < n;
      // If the points before and after share a triangle, the curve touched the edge and returned.
      // Take triangles (1, 2, 3) and (2, 3, 4): going from edge (1, 2) over (2, 3) to (1, 3)
      // counts 2 on (2, 3), while going on to (3, 4) counts 1. At the start of a closed loop the
      // previous point is n - 2, since n - 1 repeats the first. The ends of an open curve count 1.
      const bool backsUp = inner ? CurveBacksUp(points[i - 1], points[i + 1])
                                 : (closed && i == 0 && n > 2 && CurveBacksUp(points[n - 2], points[1]));
      SetupEdgeData(edgeList, a, b, backsUp ? 2 : 1);
    }
  }
  // Appended even when the list holds no edge, so that list i belongs to grouped curve i. The Run
  // form that finds its own seeds pairs them by that index. The list is released in Clear.
  _EdgeCrossingLists.Append(edgeList);
}

void MoxCldMeshCurveSeedFillOper::SetupEdgeData(MoxCldPolyEdgeList* edgeList, int iVertexA, int iVertexB, int iCount) {
  MOX_ASSERT(edgeList);
  if (MoxCldPolyEdge* edge = edgeList->Locate(iVertexA, iVertexB)) {
    // Counts from separate passages add up, and their parity decides: 1 followed by 2 gives 3,
    // which still blocks the flood at this edge.
    edge->SetData(edge->GetData() + iCount);
    return;
  }
  MoxCldPolyEdge* edge = edgeList->Create(iVertexA, iVertexB);
  MOX_ASSERT(edge);
  edge->SetData(iCount);
  edgeList->Insert(edge);
}

unsigned char MoxCldMeshCurveSeedFillOper::CurveBacksUp(const MoxCldMeshPoint& iPrevious,
                                                        const MoxCldMeshPoint& iNext) const {
  MOX_ASSERT(_Topo);
  return _Topo->SameTriangle(iPrevious, iNext) ? TRUE : FALSE;
}

// ---- Seeds ----

int MoxCldMeshCurveSeedFillOper::GetSeedVertex(const MoxCldMeshCurve* iMeshCurve, const MoxCldPolyEdgeList* iEdgeList) {
  MOX_ASSERT(_Topo);
  if (!iMeshCurve || !iEdgeList || !iMeshCurve->GetPolyMesh()) return 0;
  Point p, q;
  // Segments are tried in curve order and the first one that yields a seed ends the search. A
  // curve with fewer than two points has no segment and gives 0.
  for (int i = 1; i < iMeshCurve->GetNumPoints(); ++i) {
    iMeshCurve->GetMeshPoint(i, p);
    iMeshCurve->GetMeshPoint(i + 1, q);
    if (const int seed = SeedOfSegment(p, q, iEdgeList)) return seed;
  }
  return 0;
}

int MoxCldMeshCurveSeedFillOper::SeedOfSegment(const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ,
                                               const MoxCldPolyEdgeList* iEdgeList) {
  // The result is used as a triangle number, with 0 meaning that the points share none.
  const int triangle = _Topo->SameTriangle(iP, iQ);
  MOX_ASSERT(triangle);
  int corners[3];
  OrientedCorners(*_Topo->GetPolygon(), triangle, corners);
  int a = 0, b = 0, v = 0, w = 0;
  if (iP.GetEdge(a, b)) {
    // A segment that ends on a vertex of its own starting edge runs along that edge and shows no
    // side. An even count is refused too, since the flood treats both ends of such an edge as
    // lying on the same side.
    const bool qOffEdge = iQ.GetType() == Point::eEdgePoint || (iQ.GetVertex(w) && w != a && w != b);
    if (!qOffEdge || NumEdgeCrossings(iEdgeList, a, b) % 2 == 0) return 0;
    const int k = PairOfEdge(corners, a, b);
    // The curve enters the triangle through the edge. With counter-clockwise corners the interior
    // lies left of the direction from corners[k] to corners[k + 1], so corners[k] is on the
    // curve's left. Example: on an edge from (0, 0) to (1, 0) with the triangle above it, a curve
    // going up has (0, 0) on its left.
    return k < 0 ? 0 : OffCurve(corners[k]);
  }
  if (!iP.GetVertex(v)) return 0;
  if (iQ.GetVertex(w)) return SeedOfVertexSegment(v, w);
  if (!iQ.GetEdge(a, b) || v == a || v == b || NumEdgeCrossings(iEdgeList, a, b) % 2 == 0) return 0;
  const int k = PairOfEdge(corners, a, b);
  // Here the curve leaves the triangle through the edge opposite its starting vertex, so the left
  // end is the other one, corners[k + 1].
  return k < 0 ? 0 : OffCurve(corners[k + 1]);
}

int MoxCldMeshCurveSeedFillOper::SeedOfVertexSegment(int iV, int iW) const {
  int triangles[2] = {0, 0};
  const MoxCldPolygon& mesh = *_Topo->GetPolygon();
  mesh.GetEdgeTriangles(iV, iW, triangles[0], triangles[1]);
  for (int triangle : triangles) {
    // A slot of 0 means that there is no triangle on that side of the edge.
    if (!triangle) continue;
    int c[3];
    OrientedCorners(mesh, triangle, c);
    // If iV is followed by iW in the oriented corners, the remaining corner lies left of the
    // segment. With corners (4, 9, 6), the segment 4 to 9 proposes 6, while 9 to 4 does not match
    // and is left to the other triangle. A corner that is itself a curve vertex is passed over.
    for (int k = 0; k < 2; ++k)
      if (c[k] == iV && c[(k + 1) % 3] == iW)
        if (const int seed = OffCurve(c[(k + 2) % 3])) return seed;
  }
  return 0;
}
