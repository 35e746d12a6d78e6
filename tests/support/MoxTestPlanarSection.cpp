/*
 * Computes plane sections of a mesh independently, as a reference for curves that follow a plane.
 * Each triangle yields at most one segment, whose ends are named by the vertex or edge they lie
 * on; equal names join the segments of neighbouring triangles into a loop without comparing
 * positions. Separate checks test a pair of arcs against the plane and each other, with an
 * exemption for flagged hole vertices.
 */
#include "MoxTestPlanarSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygon.h"

namespace {
// A section point: (v, 0) for vertex v, (a, b) with a < b for an edge.
using Key = std::pair<int, int>;

// points[i] is the position of ends[i]; the two arrays are filled together.
struct Segment {
  Key ends[2];
  MoxMathPoint points[2];
};

// Snapping to exactly 0 lets the code below compare with 0.0 and multiply signs: a vertex 4e-7 off
// the plane counts as on it and cannot also produce a crossing on an edge beside it.
double SnappedDistance(const MoxMathPlane& iPlane, const MoxMathPoint& iPoint) {
  const double d = iPlane.GetSignedDistance(iPoint);
  return std::fabs(d) <= 1e-6 ? 0.0 : d;
}

// The segment of triangle iTriangle; FALSE unless it has two section points.
bool TriangleSegment(MoxCldPolygon* iMesh, const MoxMathPlane& iPlane, int iTriangle, Segment& oSegment) {
  int c[3];
  if (!iMesh->GetTriangle(iTriangle, c)) return false;
  MoxMathPoint p[3];
  double d[3];
  for (int k = 0; k < 3; ++k) {
    iMesh->GetPoint(c[k], p[k]);
    d[k] = SnappedDistance(iPlane, p[k]);
  }
  // Vertices on the plane are gathered first, then edges whose ends lie strictly on opposite
  // sides. Distances (0, 2, -1) give a vertex and a crossing, and (0, 0, 3) gives the edge lying
  // in the plane. (0, 1, 2) only touches it and yields nothing, as does (0, 0, 0), where the third
  // hit returns false.
  int count = 0;
  for (int k = 0; k < 3; ++k) {
    if (d[k] != 0.0) continue;
    if (count == 2) return false;
    oSegment.ends[count] = Key(c[k], 0);
    oSegment.points[count++] = p[k];
  }
  for (int k = 0; k < 3; ++k) {
    const int a = k, b = (k + 1) % 3;
    if (d[a] * d[b] >= 0.0) continue;
    // Ordering the ends by vertex number gives both triangles of an edge the same key and the same
    // interpolated point.
    const int lo = c[a] < c[b] ? a : b, hi = lo == a ? b : a;
    if (count == 2) return false;
    // Distances 1 at lo and -3 at hi give t = 0.25, a quarter of the way from lo.
    const double t = std::fabs(d[lo]) / (std::fabs(d[lo]) + std::fabs(d[hi]));
    oSegment.ends[count] = Key(c[lo], c[hi]);
    oSegment.points[count++] = p[lo] + (p[hi] - p[lo]) * t;
  }
  return count == 2;
}

bool OnVertex(const MoxCldMeshPoint& iPoint, int& oVertex) { return iPoint.GetVertex(oVertex) != FALSE; }
}  // namespace

// Lists the valid triangles around each vertex, indexed by vertex number with slot 0 unused. The
// lists are taken once, so the mesh's triangles must stay unchanged while this object is in use.
MoxTestSectionReference::MoxTestSectionReference(MoxCldPolygon* iMesh) : _mesh(iMesh) {
  _vertexTriangles.resize(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1);
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->IsTriangleValid(t) || !iMesh->GetTriangle(t, c)) continue;
    for (int v : c) _vertexTriangles[static_cast<size_t>(v)].push_back(t);
  }
}

// Walks the section from iStart through segments sharing an end and adds up their lengths. It
// covers everything connected to the start, so branches count too.
double MoxTestSectionReference::LoopLength(const MoxMathPlane& iPlane, int iStart, int iEnd,
                                           bool& oEndOnLoop) const {
  std::set<Key> reached = {Key(iStart, 0)};
  std::vector<Key> queue = {Key(iStart, 0)};
  std::set<std::pair<Key, Key>> counted;
  double length = 0.0;
  while (!queue.empty()) {
    const Key key = queue.back();
    queue.pop_back();
    // Every triangle holding a crossed edge also holds that edge's first vertex, so this one list
    // serves both kinds of key. Triangles whose segment does not end at key are dropped below.
    for (int t : _vertexTriangles[static_cast<size_t>(key.first)]) {
      Segment segment;
      if (!TriangleSegment(_mesh, iPlane, t, segment)) continue;
      const int side = segment.ends[0] == key ? 0 : (segment.ends[1] == key ? 1 : -1);
      if (side < 0) continue;
      // An edge lying in the plane is found from both of its triangles, and any segment can be met
      // again from its other end; the sorted pair of keys makes it count once.
      const std::pair<Key, Key> id = std::minmax(segment.ends[0], segment.ends[1]);
      if (!counted.insert(id).second) continue;
      length += segment.points[0].DistanceTo(segment.points[1]);
      const Key other = segment.ends[1 - side];
      if (reached.insert(other).second) queue.push_back(other);
    }
  }
  oEndOnLoop = reached.count(Key(iEnd, 0)) > 0;
  return length;
}

double MoxExpectSectionArcs(const MoxCldMeshCurve& iArc0, const MoxCldMeshCurve& iArc1,
                            const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, const MoxMathPlane& iPlane,
                            const std::vector<char>* iHoleVertices) {
  for (const MoxCldMeshCurve* arc : {&iArc0, &iArc1}) {
    MoxCldMeshPoint first, last;
    EXPECT_TRUE(arc->GetStartPoint(first) && first == iStart) << "arc does not begin at the start";
    EXPECT_TRUE(arc->GetEndPoint(last) && last == iEnd) << "arc does not end at the end";
    EXPECT_TRUE(arc->IsRegular()) << "arc is not regular";
    for (int i = 1; i <= arc->GetNumPoints(); ++i) {
      MoxCldMeshPoint point;
      arc->GetMeshPoint(i, point);
      const double distance = std::fabs(iPlane.GetSignedDistance(point.GetPosition()));
      // Points within the same 1e-6 as the reference pass. Beyond it, only vertices flagged in
      // iHoleVertices are accepted; without flags every such point fails.
      if (distance <= 1e-6) continue;
      int vertex = 0;
      const bool onHole = iHoleVertices && OnVertex(point, vertex) &&
                          (*iHoleVertices)[static_cast<size_t>(vertex)] != 0;
      EXPECT_TRUE(onHole) << "point " << i << " lies " << distance << " off the plane";
    }
  }
  // Arc 0 then arc 1 backwards: a closed loop (its steps are the arcs'
  // steps, regular when they are).
  MoxCldMeshCurve loop(iArc0);
  // Starts one before the last point, because arc 1 ends where arc 0 does and the loop already has
  // that point.
  for (int i = iArc1.GetNumPoints() - 1; i >= 1; --i) {
    MoxCldMeshPoint point;
    iArc1.GetMeshPoint(i, point);
    loop.AppendPoint(point);
  }
  EXPECT_TRUE(loop.IsClosedLoop()) << "the arcs do not make a loop";
  EXPECT_FALSE(iArc0 == iArc1) << "both arcs run the same way round";
  return iArc0.GetLength() + iArc1.GetLength();
}

std::vector<char> MoxTestHoleVertexFlags(MoxCldPolygon* iMesh) {
  std::vector<char> flags(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1, 0);
  std::map<std::pair<int, int>, int> edges;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->IsTriangleValid(t) || !iMesh->GetTriangle(t, c)) continue;
    // The smaller vertex number goes first, so both directions of an edge share one counter.
    for (int k = 0; k < 3; ++k) ++edges[std::minmax(c[k], c[(k + 1) % 3])];
  }
  // An edge counted once borders a single triangle, so both its ends lie on a boundary.
  for (const auto& edge : edges)
    if (edge.second == 1) flags[static_cast<size_t>(edge.first.first)] = flags[static_cast<size_t>(edge.first.second)] = 1;
  return flags;
}

MoxCldMeshPoint MoxTestVertexPoint(MoxCldPolygon* iMesh, int iVertex) {
  MoxCldMeshPoint point;
  MoxMathPoint position;
  iMesh->GetPoint(iVertex, position);
  point.SetVertex(iVertex);
  point.SetPosition(position);
  return point;
}
