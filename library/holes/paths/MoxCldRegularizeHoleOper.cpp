#include "MoxCldRegularizeHoleOper.h"

#include <new>

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldRegularizeHoleOper, 1, "MoxCldOper", MOX_CLD_MODULE)

namespace {
// Steps a walk takes before the free edges are first counted: the count
// costs a pass over the triangles, which short walks should not pay.
constexpr int kUncountedSteps = 1024;

// The two vertices a walk starts from: an edge point's ends in their stored
// order, or a vertex and its first boundary neighbour (0 when it has none).
void StartingPair(const MoxCldTopologyUtil& iTopology, const MoxCldMeshPoint& iPoint, int& oVertex0,
                  int& oVertex1) {
  if (iPoint.GetEdge(oVertex0, oVertex1)) return;
  oVertex0 = oVertex1 = 0;
  if (iPoint.GetVertex(oVertex0)) oVertex1 = iTopology.GetNextHoleVertex(oVertex0);
}
}  // namespace

MoxCldRegularizeHoleOper::MoxCldRegularizeHoleOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (!_polygon) return;
  _polygon->AddRef();
  _wasOptimized = _polygon->IsOptimized();
  if (!_wasOptimized) _polygon->Optimize();
  _geometryUtil = new (std::nothrow) MoxCldGeometryUtil(_polygon);
  _topologyUtil = new (std::nothrow) MoxCldTopologyUtil(_polygon);
}

MoxCldRegularizeHoleOper::~MoxCldRegularizeHoleOper() {
  if (_geometryUtil) _geometryUtil->Release();
  if (_topologyUtil) _topologyUtil->Release();
  if (_polygon) {
    if (!_wasOptimized) _polygon->ReleaseOptimization();
    _polygon->Release();
  }
}

MoxBoolean MoxCldRegularizeHoleOper::Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                                         MoxCldMeshCurve* ioMeshCurve0, MoxCldMeshCurve* ioMeshCurve1) {
  MoxCldMeshCurve* const meshCurve0 = ioMeshCurve0;
  MoxCldMeshCurve* const meshCurve1 = ioMeshCurve1;
  MOX_ASSERT(meshCurve0);
  MOX_ASSERT(meshCurve1);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_geometryUtil);
  if (!_topologyUtil->IsHoleMeshPoint(iStart) || !_topologyUtil->IsHoleMeshPoint(iEnd)) return FALSE;

  const bool edgeStart = iStart.GetType() == MoxCldMeshPoint::eEdgePoint;
  int vertex0 = 0, vertex1 = 0;
  StartingPair(*_topologyUtil, iStart, vertex0, vertex1);
  if (!edgeStart) MOX_ASSERT(vertex1 > 0);

  // Walk 0 leaves the start away from vertex1, walk 1 towards it.
  MoxRawCollint list0, list1;
  if (!TraverseHole(vertex0, vertex1, iEnd, list0)) return FALSE;
  if (edgeStart) {
    if (!TraverseHole(vertex1, vertex0, iEnd, list1)) return FALSE;
  } else {
    const int vertex = _topologyUtil->GetNextHoleVertex(vertex0, vertex1);
    MOX_ASSERT(vertex > 0);
    if (!TraverseHole(vertex0, vertex, iEnd, list1)) return FALSE;
  }

  // A failed walk above leaves the caller's curves as they were; only the
  // curves built here are checked for regularity.
  meshCurve0->RemoveAllPoints();
  meshCurve1->RemoveAllPoints();
  if (edgeStart) {
    meshCurve0->AppendPoint(iStart);
    meshCurve1->AppendPoint(iStart);
  }
  AppendVertexPoints(list0, *meshCurve0);
  AppendVertexPoints(list1, *meshCurve1);
  for (MoxCldMeshCurve* curve : {meshCurve0, meshCurve1}) {
    MoxCldMeshPoint last;
    curve->GetEndPoint(last);
    if (last != iEnd) curve->AppendPoint(iEnd);
  }
  MOX_ASSERT(meshCurve0->IsRegular());
  MOX_ASSERT(meshCurve1->IsRegular());
  return TRUE;
}

MoxBoolean MoxCldRegularizeHoleOper::Run(const MoxCldMeshPoint& iPoint, MoxCldMeshCurve* ioLoop) {
  MOX_ASSERT(_geometryUtil);
  MOX_ASSERT(_topologyUtil);
  if (!ioLoop || !_topologyUtil->IsHoleMeshPoint(iPoint)) return FALSE;
  int a = 0, b = 0;
  StartingPair(*_topologyUtil, iPoint, a, b);
  if (a < 1 || b < 1) return FALSE;

  // Leaves a away from b and comes back to a from b's side.
  MoxRawCollint vertices;
  vertices.Append(a);
  int current = a, previous = b, steps = 0;
  do {
    const int next = NextBoundaryVertex(current, previous, steps);
    if (next == 0) return FALSE;
    vertices.Append(next);
    previous = current;
    current = next;
  } while (current != a);

  const bool edgePoint = iPoint.GetType() == MoxCldMeshPoint::eEdgePoint;
  if (edgePoint) ioLoop->AppendPoint(iPoint);
  AppendVertexPoints(vertices, *ioLoop);
  if (edgePoint) ioLoop->SetMeshPoint(ioLoop->GetNumPoints(), iPoint);
  return TRUE;
}

MoxBoolean MoxCldRegularizeHoleOper::SameHole(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd) {
  MoxCldMeshCurve path0(_polygon), path1(_polygon);
  return Run(iStart, iEnd, &path0, &path1);
}

MoxBoolean MoxCldRegularizeHoleOper::TraverseHole(int iVertex0, int iVertex1, const MoxCldMeshPoint& meshPoint,
                                                  MoxRawCollint& oVertices) {
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(iVertex0 > 0);
  MOX_ASSERT(iVertex1 > 0);
  MOX_ASSERT_MSG(meshPoint.GetType() == MoxCldMeshPoint::eVertexPoint ||
                     meshPoint.GetType() == MoxCldMeshPoint::eEdgePoint,
                 "meshPoint.GetType() == eVertexPoint || meshPoint.GetType() == eEdgePoint");
  int target0 = 0, target1 = 0;
  if (meshPoint.GetVertex(target0))
    target1 = target0;
  else
    meshPoint.GetEdge(target0, target1);

  oVertices.RemoveAll();
  oVertices.Append(iVertex0);
  int current = iVertex0, previous = iVertex1, steps = 0;
  while (current != target0 && current != target1) {
    const int next = NextBoundaryVertex(current, previous, steps);
    if (next == 0) return FALSE;
    oVertices.Append(next);
    if (next == iVertex0) return FALSE;  // once round without meeting the target
    previous = current;
    current = next;
  }
  return TRUE;
}

int MoxCldRegularizeHoleOper::NextBoundaryVertex(int iCurrent, int iPrevious, int& ioSteps) {
  // No boundary is longer than the mesh's free edges: a walk past that many
  // steps runs round a damaged boundary that does not lead back. The count
  // is refreshed before it decides, so an edit since the last count cannot
  // stop a sound walk.
  if (ioSteps >= kUncountedSteps && ioSteps >= _nbFreeEdges) {
    _nbFreeEdges = CountFreeEdges();
    if (ioSteps >= _nbFreeEdges) return 0;
  }
  ++ioSteps;
  return _topologyUtil->GetNextHoleVertex(iCurrent, iPrevious);
}

void MoxCldRegularizeHoleOper::AppendVertexPoints(const MoxRawCollint& iVertices, MoxCldMeshCurve& ioCurve) const {
  MoxCldMeshPoint point;
  for (int vertex : iVertices) {
    point.SetVertex(vertex);
    point.SetPosition(_geometryUtil->GetVertexPoint(vertex));
    ioCurve.AppendPoint(point);
  }
}

int MoxCldRegularizeHoleOper::CountFreeEdges() const {
  int count = 0;
  const int nbTriangles = _polygon->GetNbTriangles(TRUE);
  for (int t = 1; t <= nbTriangles; ++t) {
    int corners[3], neighbors[3];
    if (!_polygon->GetTriangle(t, corners, neighbors)) continue;
    count += (neighbors[0] == 0) + (neighbors[1] == 0) + (neighbors[2] == 0);
  }
  return count;
}
