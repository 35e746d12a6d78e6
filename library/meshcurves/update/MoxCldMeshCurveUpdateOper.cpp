/*
 * Carries mesh curves over an edit that replaces some triangles by new ones. Binding must happen
 * before the edit: it records the triangles beside each edge point and the triangle each curve
 * segment crosses, which cannot be read from the mesh afterwards. Run then takes the map from old
 * to new triangles, relocates every point, and inserts the crossings with the new inner edges
 * wherever a segment ran through a replaced triangle. Regularize does that crossing work, both for
 * curve segments and for tracing an old edge that may have been split. A Run that finds replaced
 * triangles ends by unbinding, so the curves must be bound again before the next edit.
 */
#include "MoxCldMeshCurveUpdateOper.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <vector>

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldMeshPointClassifier.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"
#include "MoxMathLine.h"
#include "MoxMathPlane.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveUpdateOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
constexpr MeshPointType eVertexPoint = MoxCldMeshPoint::eVertexPoint;

MoxCldMeshPoint VertexPoint(MoxCldPolygon* iMesh, int iVertex) {
  MoxMathPoint position;
  iMesh->GetPoint(iVertex, position);
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  point.SetPosition(position);
  return point;
}

// Returns null instead of throwing, which the callers check with an assert. There is at least one
// record, and curve i uses record i - 1.
MoxRawCollint* NewRecords(int iCount) {
  return new (std::nothrow) MoxRawCollint[iCount > 0 ? iCount : 1];
}
}  // namespace

MoxCldMeshCurveUpdateOper::~MoxCldMeshCurveUpdateOper() { Reset(); }

// ---- Binding ----

MoxBoolean MoxCldMeshCurveUpdateOper::SetPolyMeshCurve(MoxCldMeshCurve* iCurve) {
  if (!iCurve) return FALSE;
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(iCurve);
  return SetPolyMeshCurves(curves);
}

MoxBoolean MoxCldMeshCurveUpdateOper::SetPolyMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves) {
  Reset();
  if (iCurves.Size() == 0) return TRUE;
  // The first curve supplies the mesh and so must not be null, while later null curves are
  // tolerated and skipped. Nothing is bound yet when a mismatch returns FALSE.
  MoxCldPolygon* mesh = iCurves[1] ? iCurves[1]->GetPolyMesh() : nullptr;
  if (!mesh) return FALSE;
  for (MoxCldMeshCurve* curve : iCurves)
    if (curve && curve->GetPolyMesh() != mesh) return FALSE;
  _curves = iCurves;
  _CldPolygon = mesh;
  _CldPolygon->AddRef();
  // Read before the utilities exist: they hold a level of their own.
  _wasOptimized = _CldPolygon->IsOptimized() ? true : false;
  // Raised only when the mesh was not optimized already, and given back once, either by Run or by
  // Reset.
  if (!_wasOptimized) _CldPolygon->Optimize();
  _PolyTopo = new MoxCldTopologyUtil(_CldPolygon);
  _PolyGeom = new MoxCldGeometryUtil(_CldPolygon);
  FindNeighborTrianglesOfAllEdges();
  FindTrianglePaths();
  return TRUE;
}

void MoxCldMeshCurveUpdateOper::FindNeighborTrianglesOfAllEdges() {
  MOX_ASSERT(_CldPolygon && _PolyTopo && _PolyGeom);
  MOX_ASSERT(_CldPolygon->IsOptimized ());
  MOX_ASSERT(_NeighborTrianglesOfEdges == NULL);
  _NeighborTrianglesOfEdges = NewRecords(_curves.Size());
  MOX_ASSERT(_NeighborTrianglesOfEdges);
  for (int i = 1; i <= _curves.Size(); ++i) {
    const MoxCldMeshCurve* curve = _curves[i];
    if (!curve) continue;
    MoxRawCollint& record = _NeighborTrianglesOfEdges[i - 1];
    // Two slots per point, preset to 0, so points that are not on an edge keep an empty pair.
    // Point 3 uses slots 5 and 6.
    record.Size(2 * curve->GetNumPoints(), 0);
    for (int j = 1; j <= curve->GetNumPoints(); ++j) {
      MoxCldMeshPoint point;
      curve->GetMeshPoint(j, point);
      int noVertex1 = 0, noVertex2 = 0;
      if (!point.GetEdge(noVertex1, noVertex2)) continue;
      MOX_ASSERT(noVertex1 && noVertex2);
      int t0 = 0, t1 = 0;
      _CldPolygon->GetEdgeTriangles(noVertex1, noVertex2, t0, t1);
      if (t0) {
        // The first slot takes the triangle in which the edge runs from the first vertex to the
        // second, the second slot the one on the opposite side. UpdateEdgePoint relies on this
        // order to know which way to trace the edge.
        const bool forwards = _PolyTopo->GetEdgeOrientation(t0, noVertex1, noVertex2) == 1;
        record[2 * j - 1] = forwards ? t0 : t1;
        record[2 * j] = forwards ? t1 : t0;
      } else if (t1) {
        const bool forwards = _PolyTopo->GetEdgeOrientation(t1, noVertex1, noVertex2) > 0;
        record[2 * j - 1] = forwards ? t1 : 0;
        record[2 * j] = forwards ? 0 : t1;
      }
    }
  }
}

void MoxCldMeshCurveUpdateOper::FindTrianglePaths() {
  MOX_ASSERT(_CldPolygon && _PolyTopo && _PolyGeom);
  MOX_ASSERT(_CldPolygon->IsOptimized ());
  MOX_ASSERT(_TrianglePaths == NULL && _RegularCurveFlags.Size() == 0);
  _TrianglePaths = NewRecords(_curves.Size());
  MOX_ASSERT(_TrianglePaths);
  _RegularCurveFlags.Size(_curves.Size(), 0);
  // IsRegular also fills the record with the triangles the curve passes through; UpdateCurve reads
  // element j - 1 as the triangle between points j - 1 and j.
  for (int i = 1; i <= _curves.Size(); ++i)
    if (_curves[i] && _curves[i]->IsRegular(&_TrianglePaths[i - 1])) _RegularCurveFlags[i] = 1;
}

// ---- Running ----

MoxBoolean MoxCldMeshCurveUpdateOper::Run(MoxCldTriangleMap* iMap) {
  if (!IsBound() || !iMap) return FALSE;
  MoxRawCollint refined;
  MoxRawCollint* newTriangles = nullptr;
  iMap->GetTriangles(refined, newTriangles);
  // With nothing refined the curves are left alone and the binding is kept, so Run can be called
  // again.
  if (refined.Size() == 0) return TRUE;
  const MoxBoolean ok = UpdateCurves(refined, newTriangles);
  // The map holds pointers into newTriangles, so it is emptied before that array is deleted.
  _replacements.clear();
  delete[] newTriangles;
  if (!_wasOptimized) {
    _CldPolygon->ReleaseOptimization();
    _wasOptimized = true;  // given back: Reset must not do it again
  }
  Reset();
  return ok;
}

MoxBoolean MoxCldMeshCurveUpdateOper::UpdateCurves(const MoxRawCollint& iRefined,
                                                   const MoxRawCollint* iNewTriangles) {
  if (!IsBound()) return FALSE;
  if (iRefined.Size() == 0) return TRUE;
  const int nbTriangles = _CldPolygon->GetNbTriangles(TRUE);
  _replacements.clear();
  _replacements.reserve(static_cast<size_t>(iRefined.Size()));
  for (int k = 1; k <= iRefined.Size(); ++k) {
    const int noTriangle = iRefined[k];
    MOX_ASSERT(0 < noTriangle && noTriangle <= nbTriangles);
    // Only the address is stored, so iNewTriangles must outlive the use of the map. Triangle k of
    // the refined list belongs to array element k - 1.
    _replacements[noTriangle] = &iNewTriangles[k - 1];
  }
  // Each curve on its own: the mesh is already edited, so a curve left
  // behind by another's failure would name deleted triangles.
  MoxBoolean ok = TRUE;
  for (int i = 1; i <= _curves.Size(); ++i) {
    MoxCldMeshCurve* curve = _curves[i];
    if (!curve) continue;
    // The new curve is built aside and copied over only on success, so a curve that fails keeps
    // its old points and makes the whole call answer FALSE.
    MoxCldMeshCurve updated(_CldPolygon);
    bool curveOk = UpdateCurve(i, updated) ? true : false;
    // A curve that was regular at binding must still be regular; one that was irregular then is
    // not held to that.
    if (curveOk && _RegularCurveFlags[i] && !updated.IsRegular()) curveOk = false;
    if (curveOk)
      *curve = updated;
    else
      ok = FALSE;
  }
  return ok;
}

MoxBoolean MoxCldMeshCurveUpdateOper::UpdateCurve(int iPosition, MoxCldMeshCurve& oCurve) const {
  const MoxCldMeshCurve& curve = *_curves[iPosition];
  const MoxRawCollint& path = _TrianglePaths[iPosition - 1];
  MoxCldMeshPoint previous;
  for (int j = 1; j <= curve.GetNumPoints(); ++j) {
    MoxCldMeshPoint point;
    curve.GetMeshPoint(j, point);
    if (!UpdateMeshPoint(point, iPosition - 1, j)) return FALSE;
    // The first point has no segment before it. For j = 3 the segment from point 2 to point 3 lies
    // in path[2], and if that triangle was replaced the segment is routed through its
    // replacements.
    const MoxRawCollint* replacements = j > 1 ? Replacements(path[j - 1]) : nullptr;
    if (!replacements)
      oCurve.AppendPoint(point);
    else if (!Regularize(previous, point, *replacements, oCurve, FALSE))
      return FALSE;
    previous = point;
  }
  return TRUE;
}

const MoxRawCollint* MoxCldMeshCurveUpdateOper::Replacements(int iTriangle) const {
  const auto found = _replacements.find(iTriangle);
  return found == _replacements.end() ? nullptr : found->second;
}

// ---- One point ----

MoxBoolean MoxCldMeshCurveUpdateOper::UpdateMeshPoint(MoxCldMeshPoint& ioPoint, int iCurve, int iIndex) const {
  MOX_ASSERT(_CldPolygon);
  switch (ioPoint.GetType()) {
    case MoxCldMeshPoint::eVertexPoint: {
      int vertex = 0;
      ioPoint.GetVertex(vertex);
      // A vertex point keeps its number and position; all that is checked is that the vertex still
      // exists.
      return _CldPolygon->IsAVertex(vertex);
    }
    case MoxCldMeshPoint::eFacePoint:
      return UpdateFacePoint(ioPoint);
    case MoxCldMeshPoint::eEdgePoint:
      return UpdateEdgePoint(ioPoint, iCurve, iIndex);
    default:
      return TRUE;
  }
}

MoxBoolean MoxCldMeshCurveUpdateOper::UpdateFacePoint(MoxCldMeshPoint& ioPoint) const {
  int triangle = 0;
  ioPoint.GetTriangle(triangle);
  const MoxRawCollint* replacements = Replacements(triangle);
  if (!replacements) return _CldPolygon->IsTriangleValid(triangle);
  // Copied out first, because ioPoint is also what Classify writes its answer to.
  const MoxMathPoint position = ioPoint.GetPosition();
  MoxCldMeshPointClassifier classifier;
  for (int noNewTriangle : *replacements) {
    MOX_ASSERT(noNewTriangle);
    // The first new triangle that accepts the position wins, so for a position on an edge shared
    // by two of them the list order decides.
    if (classifier.Classify(_CldPolygon, noNewTriangle, position, ioPoint)) return TRUE;
  }
  return FALSE;
}

MoxBoolean MoxCldMeshCurveUpdateOper::UpdateEdgePoint(MoxCldMeshPoint& ioPoint, int iCurve, int iIndex) const {
  int a = 0, b = 0;
  ioPoint.GetEdge(a, b);
  if (!_CldPolygon->IsAVertex(a) || !_CldPolygon->IsAVertex(b)) return FALSE;
  const MoxRawCollint& record = _NeighborTrianglesOfEdges[iCurve];
  int side = record[2 * iIndex - 1];
  if (!side) {
    // Swapping the ends along with the side keeps the edge running from a to b inside the triangle
    // that is used.
    std::swap(a, b);
    side = record[2 * iIndex];
  }
  if (!side) return FALSE;
  const MoxRawCollint* replacements = Replacements(side);
  // Only the chosen side is looked at: if its triangle was not replaced, the point stays as it is.
  if (!replacements) return TRUE;
  MoxCldMeshCurve path(_CldPolygon);
  // Traces the old edge from a to b through the new triangles, accepting only a path made of
  // vertices.
  if (!Regularize(VertexPoint(_CldPolygon, a), VertexPoint(_CldPolygon, b), *replacements, path, TRUE))
    return FALSE;
  // Two points mean the old edge was not divided, so its vertex numbers still hold.
  if (path.GetNumPoints() <= 2) return TRUE;
  return LocateOnVertexPath(path, ioPoint);
}

MoxBoolean MoxCldMeshCurveUpdateOper::LocateOnVertexPath(const MoxCldMeshCurve& iPath,
                                                         MoxCldMeshPoint& ioPoint) const {
  const MoxTolerance& tol = MoxCldTolerances::GetTolerance(_CldPolygon);
  const MoxMathPoint x = ioPoint.GetPosition();
  MoxCldMeshPoint start;
  iPath.GetMeshPoint(1, start);
  const MoxMathPoint a = start.GetPosition();
  if (MoxCldComparePoints(x, a, tol)) {
    ioPoint = start;
    return TRUE;
  }
  // Squared distances from the start stand in for positions along the path, which relies on the
  // path leading steadily away from a.
  const double d = (x - a).SquareNorm();
  for (int k = 2; k <= iPath.GetNumPoints(); ++k) {
    MoxCldMeshPoint vertexPoint;
    iPath.GetMeshPoint(k, vertexPoint);
    MOX_ASSERT(vertexPoint.GetType () == eVertexPoint);
    // Skips path points closer to the start than x. With path vertices at distances 0, 4 and 10
    // and x at 6, 36 > 16 skips the second and 36 <= 100 stops at the third, so x lies on the edge
    // between those two.
    if (d > (vertexPoint.GetPosition() - a).SquareNorm()) continue;
    MoxCldMeshPoint q;
    iPath.GetMeshPoint(k - 1, q);
    if (MoxCldComparePoints(x, q.GetPosition(), tol)) {
      ioPoint = q;
    } else if (MoxCldComparePoints(x, vertexPoint.GetPosition(), tol)) {
      ioPoint = vertexPoint;
    } else {
      int vq = 0, vs = 0;
      q.GetVertex(vq);
      vertexPoint.GetVertex(vs);
      // Only the type and vertex numbers change; the point keeps its position.
      ioPoint.SetEdge(vq, vs);
    }
    return TRUE;
  }
  // Reached when x is farther from the start than every path vertex.
  return FALSE;
}

// ---- Crossing a re-triangulated region ----

int MoxCldMeshCurveUpdateOper::GetEdges(const MoxRawCollint& iTriangles, MoxRawCollint& oEdges) const {
  MOX_ASSERT(_PolyTopo);
  oEdges.RemoveAll();
  for (int i = 1; i <= iTriangles.Size(); ++i)
    for (int j = i + 1; j <= iTriangles.Size(); ++j) {
      int u = 0, w = 0;
      if (!_PolyTopo->IsANeighborOf(iTriangles[i], iTriangles[j])) continue;
      if (!_PolyTopo->GetEdge(iTriangles[i], iTriangles[j], u, w)) continue;
      oEdges.Append(u);
      oEdges.Append(w);
    }
  return oEdges.Size() / 2;
}

void MoxCldMeshCurveUpdateOper::CrossedEdges(const MoxRawCollint& iEdges, int iFirstTriangle, const MoxMathPoint& iA,
                                             const MoxMathPoint& iB, MoxRawCollint& oEdges,
                                             MoxRawColldouble& oParams) const {
  const MoxMathVector normal = _PolyGeom->GetTriangleNormal(iFirstTriangle);
  const MoxMathLine line(iA, iB);
  const double tolerance = MoxCldTolerances::GetTolerance(static_cast<MoxGeoFactory*>(nullptr)).EpsilonForLengthTest();
  std::vector<int> kept;
  std::vector<double> params;
  for (int e = 1; e + 1 <= iEdges.Size(); e += 2) {
    const MoxMathPoint pu = _PolyGeom->GetVertexPoint(iEdges[e]);
    const MoxMathPoint pw = _PolyGeom->GetVertexPoint(iEdges[e + 1]);
    // The edge is extended along the normal into a plane, so a line that passes slightly above or
    // below the edge still yields a crossing. The plane has no ends, so crossings beyond the edge
    // are kept here and sorted out by Regularize.
    const MoxMathPlane plane(pu, pw - pu, normal);
    double t = 0.0;
    MoxMathPoint crossing;
    if (line.Intersect(plane, tolerance, t, crossing) != ePointIntersection) continue;
    kept.push_back(e);
    params.push_back(t);
  }
  std::vector<size_t> order(kept.size());
  std::iota(order.begin(), order.end(), 0);
  // Puts the crossings in order of travel from iA to iB, with ties staying in edge order. Edges 1,
  // 3, 5 of the flat list with parameters 0.7, 0.2, 0.5 come out as 3, 5, 1.
  std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return params[i] < params[j]; });
  oEdges.RemoveAll();
  oParams.RemoveAll();
  for (size_t k : order) {
    oEdges.Append(iEdges[kept[k]]);
    oEdges.Append(iEdges[kept[k] + 1]);
    oParams.Append(params[k]);
  }
}

MoxBoolean MoxCldMeshCurveUpdateOper::Regularize(const MoxCldMeshPoint& iA, const MoxCldMeshPoint& iB,
                                                 const MoxRawCollint& iTriangles, MoxCldMeshCurve& ioCurve,
                                                 unsigned char iVertexPath) const {
  MOX_ASSERT(_CldPolygon && _PolyTopo && _PolyGeom);
  if (iA == iB) return TRUE;
  MoxCldMeshCurve way(ioCurve.GetPolyMesh());
  way.AppendPoint(iA);
  MoxRawCollint edges;
  // With both points in one triangle, or no inner edge among the new triangles, the way is the
  // straight segment.
  if (_PolyTopo->SameTriangle(iA, iB) || GetEdges(iTriangles, edges) == 0) {
    way.AppendPoint(iB);
  } else {
    const int noTriangle = iTriangles.Size() ? iTriangles[1] : 0;
    MOX_ASSERT(noTriangle);
    const MoxMathPoint a = iA.GetPosition(), b = iB.GetPosition();
    // Written as a negated comparison so that a NaN distance fails as well as a zero one.
    if (!((b - a).SquareNorm() > 0.0)) return FALSE;
    MoxRawCollint crossed;
    MoxRawColldouble params;
    CrossedEdges(edges, noTriangle, a, b, crossed, params);
    const MoxTolerance& tol = MoxCldTolerances::GetTolerance(_CldPolygon);
    const double lambda = a.DistanceTo(b);
    if (lambda <= tol.EpsilonForLengthTest()) return FALSE;
    // Converts the resolution into line parameters: resolution 0.01 over length 5 gives 0.002, so
    // parameters between -0.002 and 1.002 pass. The length test above keeps the divisor positive.
    const double r = tol.GetResolution() / lambda;
    const MoxMathLine line(a, b);
    MoxCldMeshPointClassifier classifier;
    MoxCldMeshPoint last = iA;
    for (int k = 1; k <= params.Size(); ++k) {
      const double t = params[k];
      const int u = crossed[2 * k - 1], w = crossed[2 * k];
      // The edge must share a triangle with the last point reached, so the way advances from
      // triangle to triangle and drops crossings with edges elsewhere.
      if (!(-r < t && t < 1.0 + r) || !_PolyTopo->CheckSameTriangleMeshPointEdge(last, u, w)) continue;
      const MoxMathPoint pu = _PolyGeom->GetVertexPoint(u), pw = _PolyGeom->GetVertexPoint(w);
      MoxCldMeshPoint q;
      // An edge end lying on the line is taken as a vertex point, instead of placing an edge point
      // right beside it.
      if (MoxCldComparePointToLine(pu, line, tol))
        q = VertexPoint(_CldPolygon, u);
      else if (MoxCldComparePointToLine(pw, line, tol))
        q = VertexPoint(_CldPolygon, w);
      else if (!classifier.Classify(_CldPolygon, u, w, line.GetPoint(t), q))
        continue;
      // Several edges meeting at one vertex each report that same vertex, which must enter the way
      // once.
      if (q != last) {
        way.AppendPoint(q);
        last = q;
      }
    }
    if (iB != last) way.AppendPoint(iB);
  }
  // The finished way is checked before it is appended, so ioCurve is untouched on failure.
  if (!way.IsRegular() || (iVertexPath && !way.IsAVertexPath())) return FALSE;
  ioCurve.Append(way);
  return TRUE;
}

// ---- Unbinding ----

void MoxCldMeshCurveUpdateOper::Reset() {
  _replacements.clear();
  _RegularCurveFlags.RemoveAll();
  delete[] _NeighborTrianglesOfEdges;
  _NeighborTrianglesOfEdges = nullptr;
  delete[] _TrianglePaths;
  _TrianglePaths = nullptr;
  if (_PolyGeom) _PolyGeom->Release();
  _PolyGeom = nullptr;
  if (_PolyTopo) _PolyTopo->Release();
  _PolyTopo = nullptr;
  if (_CldPolygon) {
    if (!_wasOptimized) _CldPolygon->ReleaseOptimization();
    _CldPolygon->Release();
  }
  _CldPolygon = nullptr;
  _wasOptimized = false;
  _curves.RemoveAll();
}
