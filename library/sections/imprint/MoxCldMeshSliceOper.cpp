/*
 * Opens a mesh along vertex paths by giving the triangles beside a path copies of its vertices.
 * Run checks the curves, breaks them into distinct pieces held in _pieces and cuts these in turn,
 * each on the mesh as the earlier cuts left it. Slice breaks a piece again at hole vertices and
 * picks the kind of cut. A single edge has no interior vertex to double, so its triangles are
 * split at separate mid-points. Longer pieces go through SliceNVertices and MoveSide, with
 * PartitionTriangles walking around each vertex to find the triangles to move.
 */
#include "MoxCldMeshSliceOper.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUniqueOper.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxCldVertexPathIntersectOper.h"
#include "MoxFatalError.h"
#include "MoxMathPoint.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshSliceOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldMeshSliceOper::MoxCldMeshSliceOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (!_polygon) return;
  _polygon->AddRef();
  // Noted before optimizing, so that the destructor undoes only an optimization made here.
  _wasOptimized = _polygon->IsOptimized() != FALSE;
  if (!_wasOptimized) _polygon->Optimize();
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
}

MoxCldMeshSliceOper::~MoxCldMeshSliceOper() {
  MoxCldUtil::ReleaseObjects(_pieces);
  if (_topologyUtil) _topologyUtil->Release();
  if (!_polygon) return;
  // Comes before Release, because the reference given up there may be the last one.
  if (!_wasOptimized) _polygon->ReleaseOptimization();
  _polygon->Release();
}

MoxBoolean MoxCldMeshSliceOper::Run(MoxCldMeshCurve* iCurve) {
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(iCurve);
  return Run(curves);
}

MoxBoolean MoxCldMeshSliceOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves) {
  MOX_ASSERT(_polygon);
  if (!CheckMeshCurves(iCurves)) return FALSE;
  MoxListPtrMoxCldMeshCurve broken;
  MoxRef<MoxCldVertexPathIntersectOper> intersect(new MoxCldVertexPathIntersectOper(_polygon));
  const MoxBoolean split = intersect->Run(iCurves, broken);
  MoxRef<MoxCldMeshCurveUniqueOper> unique(new MoxCldMeshCurveUniqueOper);
  if (split) unique->Run(broken, _pieces);
  // The broken curves are owned by this call and are released whether or not the split worked; the
  // pieces have their own release below.
  MoxCldUtil::ReleaseObjects(broken);
  MoxBoolean result = split;
  for (int i = 1; i <= _pieces.Size() && result; ++i)
    if (_pieces[i]->GetNumPoints() > 1) result = Slice(_pieces[i]);
  MoxCldUtil::ReleaseObjects(_pieces);
  return result;
}

MoxBoolean MoxCldMeshSliceOper::CheckMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves) const {
  for (const MoxCldMeshCurve* curve : iCurves)
    if (!curve || curve->GetPolyMesh() != _polygon || !curve->IsAVertexPath()) return FALSE;
  return TRUE;
}

void MoxCldMeshSliceOper::GetHoleIndices(const MoxRawCollint& iVertices, MoxRawCollint& oIndices) const {
  // The two ends are left out, as the piece stops there anyway and a break would add nothing.
  for (int i = 2; i < iVertices.Size(); ++i)
    if (_topologyUtil->IsHoleVertex(iVertices[i])) oIndices.Append(i);
}

MoxBoolean MoxCldMeshSliceOper::CreateNewVertices(const MoxRawCollint& iVertices, MoxRawCollint& oCopies) {
  for (int v : iVertices) {
    MoxMathPoint position;
    _polygon->GetPoint(v, position);
    int copy = 0;
    // The copy has the same coordinates as the original, so moving triangles to it changes their
    // connections but not the shape.
    if (!_polygon->AddPoint(position, copy) || copy == 0) return FALSE;
    oCopies.Append(copy);
  }
  return TRUE;
}

MoxBoolean MoxCldMeshSliceOper::Slice(MoxCldMeshCurve* iCurve) {
  // Run tested the input curves, not the pieces, and cuts made since then may have changed the
  // edges a piece runs along.
  if (!iCurve || !iCurve->IsAVertexPath()) return FALSE;
  if (iCurve->GetNumPoints() == 2) return Slice2Vertices(iCurve);
  MoxRawCollint vertices;
  iCurve->GetVertexPath(vertices);
  return Slice(vertices);
}

MoxBoolean MoxCldMeshSliceOper::Slice(const MoxRawCollint& iVertices) {
  if (iVertices.Size() < 2) return TRUE;
  if (iVertices.Size() == 2) return Slice2Vertices(iVertices[1], iVertices[2]);
  MoxRawCollint breaks;
  // Collected before the first cut, because cutting itself turns path vertices into boundary
  // vertices.
  GetHoleIndices(iVertices, breaks);
  if (breaks.Size() == 0) return SliceNVertices(iVertices);
  breaks.Append(iVertices.Size());
  MoxBoolean result = TRUE;
  int first = 1;
  // Example: seven vertices with holes at 3 and 4 give breaks 3, 4, 7 and the pieces 1 to 3, 3 to
  // 4 and 4 to 7. Neighbouring pieces share the break vertex, and the middle one is a single edge.
  for (int k = 1; k <= breaks.Size() && result; ++k) {
    MoxRawCollint piece;
    for (int i = first; i <= breaks[k]; ++i) piece.Append(iVertices[i]);
    first = breaks[k];
    result = piece.Size() == 2 ? Slice2Vertices(piece[1], piece[2]) : SliceNVertices(piece);
  }
  return result;
}

MoxBoolean MoxCldMeshSliceOper::Slice2Vertices(MoxCldMeshCurve* iCurve) {
  MoxRawCollint vertices;
  if (!iCurve || !iCurve->GetVertexPath(vertices) || vertices.Size() != 2) return FALSE;
  return Slice2Vertices(vertices[1], vertices[2]);
}

MoxBoolean MoxCldMeshSliceOper::Slice2Vertices(int iVertexA, int iVertexB) {
  MoxRawCollint triangles;
  _polygon->GetAllEdgeTriangles(iVertexA, iVertexB, triangles);
  // More than two triangles on an edge leave no clear pair of sides, so such an edge is refused
  // before anything is edited.
  if (triangles.Size() == 0 || triangles.Size() > 2) return FALSE;
  MoxMathPoint a, b;
  _polygon->GetPoint(iVertexA, a);
  _polygon->GetPoint(iVertexB, b);
  const MoxMathPoint middle = (a + b) * 0.5;
  for (int t : triangles) {
    int m = 0;
    // One mid-point for each triangle: the halves on either side of the edge then share only its
    // two end vertices, which opens the slit.
    if (!_polygon->AddPoint(middle, m) || m == 0) return FALSE;
    // Each triangle runs the edge its own way; its halves keep that way.
    const bool forward = _topologyUtil->GetEdgeOrientation(t, iVertexA, iVertexB) > 0;
    const MoxBoolean split = forward ? SplitTriangle(t, iVertexA, iVertexB, m)
                                     : SplitTriangle(t, iVertexB, iVertexA, m);
    if (!split) return FALSE;
  }
  return TRUE;
}

MoxBoolean MoxCldMeshSliceOper::SplitTriangle(int iTriangle, int iVertexP, int iVertexQ, int iVertexM) {
  const int c = _topologyUtil->GetOppositeVertex(iTriangle, iVertexP, iVertexQ);
  if (c == 0) return FALSE;
  const int first[3] = {iVertexP, iVertexM, c};
  // The halves run their common edge in opposite directions, m to c and c to m, as neighbours of
  // equal orientation do.
  const int second[3] = {iVertexQ, c, iVertexM};
  // The halves go in before the triangle leaves, so no corner loses its
  // last triangle on the way.
  if (!_polygon->AddTriangle(first) || !_polygon->AddTriangle(second)) return FALSE;
  return _polygon->RemoveTriangle(iTriangle);
}

// Example: the loop A, B, C, D, A has n = 5 and interior B, C, D, A. The loop over i handles B, C
// and D with copies 1 to 3, and the closing call handles A, between D and B, with copy 4.
MoxBoolean MoxCldMeshSliceOper::SliceNVertices(const MoxRawCollint& iVertices) {
  const int n = iVertices.Size();
  const bool closed = n > 2 && iVertices[1] == iVertices[n];
  MoxRawCollint interior;
  for (int i = 2; i < n; ++i) interior.Append(iVertices[i]);
  if (closed) interior.Append(iVertices[1]);
  MoxRawCollint copies;
  if (!CreateNewVertices(interior, copies)) return FALSE;
  // The order matters. Once the side of a vertex has moved to its copy, the next path edge keeps
  // only the triangle across the path under its old numbers, so the next walk starts there. The
  // moved side thus alternates from vertex to vertex, and the two sides still come apart.
  for (int i = 1; i <= n - 2; ++i)
    if (!MoveSide(iVertices[i], iVertices[i + 1], iVertices[i + 2], copies[i])) return FALSE;
  if (closed) return MoveSide(iVertices[n - 1], iVertices[1], iVertices[2], copies[n - 1]);
  return TRUE;
}

MoxBoolean MoxCldMeshSliceOper::MoveSide(int iVertexA, int iVertexV, int iVertexB, int iCopy) {
  MoxRawCollint side;
  // The whole side is gathered before any corner changes, because the walk finds its way through v
  // and would lose it in a half-rewritten fan.
  if (!PartitionTriangles(iVertexA, iVertexV, iVertexB, side)) return FALSE;
  for (int t : side) {
    int corners[3];
    _polygon->GetTriangle(t, corners);
    for (int& corner : corners)
      if (corner == iVertexV) corner = iCopy;
    if (!_polygon->SetTriangle(t, corners)) return FALSE;
  }
  return TRUE;
}

MoxBoolean MoxCldMeshSliceOper::PartitionTriangles(int iVertexA, int iVertexV, int iVertexB,
                                                   MoxRawCollint& oSide) const {
  if (!iVertexA || !iVertexV || !iVertexB) return FALSE;
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexV, t0, t1);
  // With two triangles on the edge the first one reported decides which side is moved.
  int current = t0 ? t0 : t1;
  if (!current) return FALSE;
  // A path that goes out and back along the same edge encloses no side at v.
  if (iVertexA == iVertexB) return TRUE;
  int previous = iVertexA;
  // A closed fan ends the walk at b at the latest: one turn at most.
  for (int steps = 0; steps <= _polygon->GetNbTriangles(TRUE); ++steps) {
    oSide.Append(current);
    // Example: around v = 1 with a = 10 and b = 13, the triangles (1, 10, 11), (1, 11, 12) and (1,
    // 12, 13) give 11, 12 and 13 in turn, and the walk stops with all three collected.
    const int nextVertex = _topologyUtil->GetOppositeVertex(current, iVertexV, previous);
    MOX_ASSERT(nextVertex);
    if (nextVertex == iVertexB) return TRUE;
    int n0 = 0, n1 = 0;
    if (_polygon->GetEdgeTriangles(iVertexV, nextVertex, n0, n1) == 0) return FALSE;
    if (n0 != current && n1 != current) return FALSE;
    const int next = n0 == current ? n1 : n0;
    // A boundary ends the side as well. This also happens in a loop when b's copy has already
    // taken over on this side, so that b itself is not met.
    if (!next) return TRUE;
    previous = nextVertex;
    current = next;
  }
  // Reached only when the step limit runs out without meeting b or a boundary.
  return FALSE;
}
