/*
 * Refines triangles by cutting them at the middle of their longest edge. The entry points all lead
 * to the RunOnSelectedTriangles that takes a map, which does Setup, refines the listed triangles
 * in turn and ends with CleanupHashTable. Refine walks from a triangle to the neighbours that must
 * be cut before it; Bisect then puts one vertex on the edge and cuts the triangles on both sides,
 * so that they share it. The mesh, map, utilities and visited set are members that are usable only
 * between Setup and CleanupHashTable.
 */
#include "MoxCldLocalBisectionRefineOper.h"

#include "MoxCldGeometryUtil.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"

#include <algorithm>
#include <utility>

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldLocalBisectionRefineOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldLocalBisectionRefineOper::MoxCldLocalBisectionRefineOper() = default;

MoxCldLocalBisectionRefineOper::~MoxCldLocalBisectionRefineOper() { CleanupHashTable(); }

MoxBoolean MoxCldLocalBisectionRefineOper::Run(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  MoxRawCollint triangles;
  // The bound is read before any cut, so triangles made by the run are not listed themselves.
  const int highest = iMesh->GetNbTriangles(TRUE);
  for (int t = 1; t <= highest; ++t)
    if (iMesh->IsTriangleValid(t)) triangles.Append(t);
  return RunOnSelectedTriangles(iMesh, triangles);
}

MoxBoolean MoxCldLocalBisectionRefineOper::RunOnSelectedTriangles(MoxCldPolygon* iMesh,
                                                                  const MoxRawCollint& iTriangles) {
  MoxRef<MoxCldTriangleMap> triangleMap(new MoxCldTriangleMap);
  MOX_ASSERT_MSG(triangleMap.Get(), "triangleMap");
  return RunOnSelectedTriangles(iMesh, iTriangles, triangleMap.Get());
}

MoxBoolean MoxCldLocalBisectionRefineOper::RunOnSelectedTriangles(MoxCldPolygon* iMesh,
                                                                  const MoxRawCollint& iTriangles,
                                                                  MoxCldTriangleMap* ioMap) {
  if (!iMesh || !ioMap) return FALSE;
  CleanupHashTable();
  _polygon = iMesh;
  _polygon->AddRef();
  _triangleMap = ioMap;
  _triangleMap->AddRef();
  Setup();
  _triangleMap->Clear();
  MoxBoolean result = TRUE;
  MoxQalProgressBar* callback = GetCallback();
  const int nbListed = iTriangles.Size();
  for (int k = 1; k <= nbListed && result; ++k) {
    const int t = iTriangles[k];
    if (_polygon->IsTriangleValid(t)) {
      SetVisited(t);
      Refine(t);
    }
    // Asked only after Refine has emptied its stack, so a stop does not leave a chain half done.
    if (callback && !callback->SetProgress(k, nbListed)) result = FALSE;
  }
  CleanupHashTable();
  return result;
}

MoxMathPoint MoxCldLocalBisectionRefineOper::CalculateMidPoint(int iVertexA, int iVertexB) const {
  const MoxMathPoint a = _geometryUtil->GetVertexPoint(iVertexA);
  const MoxMathPoint b = _geometryUtil->GetVertexPoint(iVertexB);
  return MoxMathPoint(0.5 * (a.GetX() + b.GetX()), 0.5 * (a.GetY() + b.GetY()), 0.5 * (a.GetZ() + b.GetZ()));
}

void MoxCldLocalBisectionRefineOper::Refine(int iTriangle) {
  // The frames are the recursion's: a triangle is entered, its neighbour is
  // entered before it when needed, and it is cut once that neighbour is done.
  _stack.clear();
  _stack.push_back(Enter(iTriangle));
  while (!_stack.empty()) {
    Frame& top = _stack.back();
    // The flag makes a frame ask for a neighbour only once. When the frame is on top again its
    // neighbour is done, and it goes straight to its own cut. If 1 waits for 2 and 2 waits for 3,
    // the cuts are made for 3, 2, 1.
    if (!top.expanded) {
      top.expanded = true;
      const int first = NeighborToRefineFirst(top);
      if (first) {
        _stack.push_back(Enter(first));  // top is not used past this point
        continue;
      }
    }
    // Copied because pop_back ends the frame's life. The two vertices are enough for the cut,
    // since Bisect looks the triangles up afresh.
    const int a = top.vertexA, b = top.vertexB;
    _stack.pop_back();
    Bisect(a, b);
  }
}

MoxCldLocalBisectionRefineOper::Frame MoxCldLocalBisectionRefineOper::Enter(int triangle) {
  MOX_ASSERT(_running);
  MOX_ASSERT(_polygon->IsTriangleValid(triangle));
  // NeighborToRefineFirst passes over visited triangles, which keeps a chain from circling.
  SetVisited(triangle);
  Frame frame{triangle, 0, 0, false};
  _topologyUtil->GetEdgeVertices(triangle, _geometryUtil->GetMaximumEdge(triangle), frame.vertexA, frame.vertexB);
  return frame;
}

int MoxCldLocalBisectionRefineOper::NeighborToRefineFirst(const Frame& iFrame) const {
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iFrame.vertexA, iFrame.vertexB, t0, t1);
  const int other = t0 == iFrame.triangle ? t1 : t0;
  if (!other || other == iFrame.triangle || IsVisited(other)) return 0;
  // When the edge is the longest of both triangles, the one cut in Bisect splits both, and the
  // chain ends here.
  if (_geometryUtil->IsMaximumEdge(other, iFrame.vertexA, iFrame.vertexB)) return 0;
  return other;
}

void MoxCldLocalBisectionRefineOper::Bisect(int iVertexA, int iVertexB) {
  int midVertex = 0;
  if (!_polygon->AddPoint(CalculateMidPoint(iVertexA, iVertexB), midVertex)) return;
  // The chain may have replaced the triangles of a-b: take them again.
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, t0, t1);
  if (t0) Bisect(t0, iVertexA, iVertexB, midVertex);
  if (t1) Bisect(t1, iVertexA, iVertexB, midVertex);
}

void MoxCldLocalBisectionRefineOper::Bisect(int iTriangle, int iVertexA, int iVertexB, int iMidVertex) {
  int p = iVertexA, q = iVertexB;
  // The swap makes p to q follow the triangle's own direction, so that both children keep its
  // winding.
  if (_topologyUtil->GetEdgeOrientation(iTriangle, iVertexA, iVertexB) <= 0) std::swap(p, q);
  int newTriangle1 = 0, newTriangle2 = 0;
  BisectOrientedEdge(iTriangle, p, q, iMidVertex, newTriangle1, newTriangle2);
}

MoxBoolean MoxCldLocalBisectionRefineOper::BisectOrientedEdge(int iTriangle, int iVertexP, int iVertexQ,
                                                              int iMidVertex, int& oNewTriangle1,
                                                              int& oNewTriangle2) {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_triangleMap);
  MOX_ASSERT(_polygon->IsTriangleValid(iTriangle));
  // Read while the triangle still exists; a 0 leaves the triangle and the map as they were.
  const int c = _topologyUtil->GetOppositeVertex(iTriangle, iVertexP, iVertexQ);
  if (!c) return FALSE;
  _polygon->RemoveTriangle(iTriangle);
  const int first[3] = {c, iVertexP, iMidVertex};
  const int second[3] = {c, iMidVertex, iVertexQ};
  _polygon->AddTriangle(first);
  _polygon->AddTriangle(second);
  // The two adds are taken to have the two highest numbers: if the highest was 10, (c, p, M) is 11
  // and (c, M, q) is 12, and the map receives 12 before 11.
  oNewTriangle1 = _polygon->GetNbTriangles(TRUE) - 1;
  oNewTriangle2 = _polygon->GetNbTriangles(TRUE);
  MoxRawCollint children;
  children.Append(oNewTriangle2);
  children.Append(oNewTriangle1);
  _triangleMap->UpdateTriangle(iTriangle, children);
  return TRUE;
}

MoxBoolean MoxCldLocalBisectionRefineOper::IsVisited(int iTriangle) const {
  const size_t t = static_cast<size_t>(iTriangle);
  return t < _visited.size() && _visited[t] ? TRUE : FALSE;
}

void MoxCldLocalBisectionRefineOper::SetVisited(int iTriangle) {
  MOX_ASSERT(_running);
  const size_t t = static_cast<size_t>(iTriangle);
  // Cuts append triangles: grow geometrically so marking stays O(1).
  if (t >= _visited.size()) _visited.resize(std::max(2 * _visited.size(), t + 1), 0);
  _visited[t] = 1;
}

void MoxCldLocalBisectionRefineOper::Setup() {
  _noTriangle = _polygon->GetNbTriangles(TRUE);
  // Remembers whether this run did the optimizing, so that the cleanup does not undo a state the
  // mesh came with.
  _optimized = _polygon->IsOptimized() ? FALSE : TRUE;
  if (_optimized) _polygon->Optimize();
  _geometryUtil = new MoxCldGeometryUtil(_polygon);
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
  // Triangle numbers start at 1, hence the extra entry. For 100 triangles the set has 101 entries;
  // marking triangle 101 then enlarges it to 202.
  _visited.assign(static_cast<size_t>(_noTriangle) + 1, 0);
  _running = true;
}

// Called at the start and end of a run and by the destructor, so each pointer is tested and then
// nulled, and a second call finds nothing to release. NotifyChanged has to come before Release,
// which may drop the last reference to the mesh.
void MoxCldLocalBisectionRefineOper::CleanupHashTable() {
  _running = false;
  _visited.clear();
  _visited.shrink_to_fit();
  if (_topologyUtil) _topologyUtil->Release();
  _topologyUtil = nullptr;
  if (_geometryUtil) _geometryUtil->Release();
  _geometryUtil = nullptr;
  if (_polygon && _optimized) _polygon->ReleaseOptimization();
  _optimized = FALSE;
  if (_polygon) {
    _polygon->NotifyChanged();
    _polygon->Release();
  }
  _polygon = nullptr;
  if (_triangleMap) _triangleMap->Release();
  _triangleMap = nullptr;
  _stack.clear();
}
