/*
 * Removes very thin triangles in repeated rounds of two steps. SplitCaps cuts each flat,
 * wide-angled triangle at the foot of its height, which leaves a very short edge;
 * RemoveNeedlesSmallEdge then collapses short edges, that one included. What one round leaves is
 * the input of the next, until the triangle count stays the same or the round limit is reached.
 * Curves and an optional triangle map follow both steps: through a local map and a curve update
 * for splits, through MoxSliverCollapseOper for collapses. _largestCapHeight carries the cap
 * height from the first step to the collapse length of the second.
 */
#include "MoxCldRemoveSliverTrianglesOper.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "MoxCldDecimateOper.h"
#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUpdateOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxMathConstants.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldRemoveSliverTrianglesOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
const int kMaximumIterations = 5;

double ToRadians(double iDegrees) { return std::max(0.0, std::min(180.0, iDegrees)) * MoxPI / 180.0; }

// Whether point iIndex of the curve is a vertex point on iVertex.
bool IsOnVertex(const MoxCldMeshCurve& iCurve, int iIndex, int iVertex) {
  MoxCldMeshPoint point;
  int v = 0;
  // Indices start at 1. The range test lets callers ask about the neighbours of the first and last
  // points, where the answer is false.
  return iIndex >= 1 && iIndex <= iCurve.GetNumPoints() && iCurve.GetMeshPoint(iIndex, point) &&
         point.GetType() == MoxCldMeshPoint::eVertexPoint && point.GetVertex(v) && v == iVertex;
}

// The curve after removed was contracted onto kept at iPoint.
void FollowContraction(MoxCldMeshCurve& ioCurve, int iKept, int iRemoved, const MoxMathPoint& iPoint) {
  const bool closed = ioCurve.IsClosedLoop() != FALSE;
  // Goes backwards so that removing point i does not shift the points still to be visited.
  for (int i = ioCurve.GetNumPoints(); i >= 1; --i) {
    MoxCldMeshPoint point;
    if (IsOnVertex(ioCurve, i, iKept)) {
      ioCurve.GetMeshPoint(i, point);
      point.SetPosition(iPoint);
      ioCurve.SetMeshPoint(i, point);
    } else if (IsOnVertex(ioCurve, i, iRemoved)) {
      // The edge between the two vertices has shrunk to a point, so one of the two curve points
      // must go: x, kept, removed, y becomes x, kept, y.
      if (IsOnVertex(ioCurve, i - 1, iKept) || IsOnVertex(ioCurve, i + 1, iKept)) {
        ioCurve.RemovePoint(i);
        continue;
      }
      point.SetVertex(iKept);
      point.SetPosition(iPoint);
      ioCurve.SetMeshPoint(i, point);
    }
  }
  // A closed curve that started on the removed vertex closes again.
  MoxCldMeshPoint first, last;
  if (closed && ioCurve.GetNumPoints() > 1 && ioCurve.GetStartPoint(first) && ioCurve.GetEndPoint(last) &&
      first != last)
    ioCurve.AppendPoint(first);
}

// The contraction used for needles: moves the curves' points with each
// collapse and records the collapsed triangles in the caller's map as
// replaced by nothing.
class MoxSliverCollapseOper : public MoxCldEdgeCollapseOper {
 public:
  MoxSliverCollapseOper(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* iMap)
      : MoxCldEdgeCollapseOper(iMesh), _curves(iCurves), _map(iMap) {}
  using MoxCldEdgeCollapseOper::PairContraction;
  int PairContraction(int iKept, int iRemoved, const MoxMathPoint& iPoint, int& oTriangle1, int& oTriangle2,
                      int& oOpposite1, int& oOpposite2) override {
    const int deleted =
        MoxCldEdgeCollapseOper::PairContraction(iKept, iRemoved, iPoint, oTriangle1, oTriangle2, oOpposite1, oOpposite2);
    // Without a contraction the curves and the map must stay as they are.
    if (!deleted) return deleted;
    for (int c = 1; c <= _curves.Size(); ++c)
      if (_curves[c]) FollowContraction(*_curves[c], iKept, iRemoved, iPoint);
    if (_map) {
      if (oTriangle1) _map->UpdateTriangle(oTriangle1, 0);
      if (oTriangle2) _map->UpdateTriangle(oTriangle2, 0);
    }
    return deleted;
  }

 private:
  MoxListPtrMoxCldMeshCurve _curves;
  MoxCldTriangleMap* _map;
};
}  // namespace

// At the default cap angle of pi no triangle counts as a cap, since no angle exceeds it;
// SetCapAngle has to lower it before caps are split. Without a mesh the constructor stops early
// and the runs answer FALSE.
MoxCldRemoveSliverTrianglesOper::MoxCldRemoveSliverTrianglesOper(MoxCldPolygon* iMesh)
    : _polygon(iMesh), _capAngle(MoxPI), _needleAngle(ToRadians(5.0)), _tolerance(MoxCldTolerances::TolG0Default()) {
  if (!_polygon) return;
  _polygon->AddRef();
  // Remembered so that the destructor releases the optimization only when it was made here.
  _optimizedBefore = _polygon->IsOptimized();
  if (!_optimizedBefore) _polygon->Optimize();
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
  _geometryUtil = new MoxCldGeometryUtil(_polygon);
  _tolerance = MoxCldTolerances::TolG0(_polygon);
}

MoxCldRemoveSliverTrianglesOper::~MoxCldRemoveSliverTrianglesOper() {
  if (_geometryUtil) _geometryUtil->Release();
  if (_topologyUtil) _topologyUtil->Release();
  if (_polygon) {
    if (!_optimizedBefore) _polygon->ReleaseOptimization();
    _polygon->Release();
  }
}

void MoxCldRemoveSliverTrianglesOper::SetCapAngle(double iDegrees) { _capAngle = ToRadians(iDegrees); }

void MoxCldRemoveSliverTrianglesOper::SetNeedleAngle(double iDegrees) { _needleAngle = ToRadians(iDegrees); }

MoxBoolean MoxCldRemoveSliverTrianglesOper::Run(MoxCldTriangleMap* ioMap) {
  MoxRawCollint triangles;
  for (int t = 1; _polygon && t <= _polygon->GetNbTriangles(TRUE); ++t)
    if (_polygon->IsTriangleValid(t)) triangles.Append(t);
  return RunOnSelectedTriangles(triangles, ioMap);
}

MoxBoolean MoxCldRemoveSliverTrianglesOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap) {
  // The list stays stored, so a later run without curves still carries these along.
  _curves = iCurves;
  return Run(ioMap);
}

MoxBoolean MoxCldRemoveSliverTrianglesOper::RunOnSelectedTriangles(const MoxRawCollint& iTriangles,
                                                                   const MoxListPtrMoxCldMeshCurve& iCurves,
                                                                   MoxCldTriangleMap* ioMap) {
  _curves = iCurves;
  return RunOnSelectedTriangles(iTriangles, ioMap);
}

MoxBoolean MoxCldRemoveSliverTrianglesOper::RunOnSelectedTriangles(const MoxRawCollint& iTriangles,
                                                                   MoxCldTriangleMap* ioMap) {
  _nbCapsSplit = _nbCollapses = _nbIterations = 0;
  if (!_polygon) return FALSE;
  MoxRef<MoxCldTriangleMap> map = MoxRef<MoxCldTriangleMap>::Share(ioMap);
  MoxRawCollint working = iTriangles;
  MoxBoolean result = TRUE;
  for (int iteration = 1; iteration <= kMaximumIterations; ++iteration) {
    _nbIterations = iteration;
    MoxRawCollint needleInput;
    // A failed curve update only turns the result to FALSE; the caps are split all the same and
    // the rounds go on.
    if (!SplitCaps(working, needleInput, ioMap)) result = FALSE;
    MoxRawCollint remaining;
    if (!RemoveNeedlesSmallEdge(needleInput, remaining, ioMap)) break;
    working = remaining;
  }
  _polygon->NotifyChanged();
  return result;
}

MoxBoolean MoxCldRemoveSliverTrianglesOper::SplitCaps(const MoxRawCollint& iWorking, MoxRawCollint& oNeedleInput,
                                                      MoxCldTriangleMap* ioMap) {
  MoxRawCollint caps;
  GetCaps(iWorking, caps);
  if (caps.Size() == 0) {
    oNeedleInput = iWorking;
    return TRUE;
  }
  MoxCldTriangleMap local;
  SetupTriangleMap(caps, &local);
  _largestCapHeight = 0.0;
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  // The curves are handed over while the caps still exist, and updated once the local map holds
  // the splits.
  const bool withCurves = _curves.Size() > 0 && update->SetPolyMeshCurves(_curves);
  RemoveCaps(caps, &local);
  const MoxBoolean carried = withCurves ? update->Run(&local) : (_curves.Size() > 0 ? FALSE : TRUE);
  MoxRawCollint refined;
  local.GetRefinedTriangles(refined);
  std::unordered_set<int> split;
  for (int t : refined) {
    MoxRawCollint children;
    local.GetChildren(t, children);
    if (children.Size() == 1 && children[1] == t) continue;  // a cap left alone
    split.insert(t);
    if (ioMap) ioMap->UpdateTriangle(t, children);
  }
  // First the triangles left uncut, then the children of those that were cut, including neighbours
  // that were not in iWorking.
  for (int t : iWorking)
    if (!split.count(t) && _polygon->IsTriangleValid(t)) oNeedleInput.Append(t);
  for (int t : refined) {
    if (!split.count(t)) continue;
    MoxRawCollint children;
    local.GetChildren(t, children);
    oNeedleInput.Append(children);
  }
  return carried;
}

MoxBoolean MoxCldRemoveSliverTrianglesOper::IsCap(int iTriangle) const {
  int index = 0;
  double angle = 0.0;
  _geometryUtil->GetMaximumAngle(iTriangle, index, angle);
  if (!(angle > _capAngle)) return FALSE;
  int c[3], a = 0, b = 0;
  _topologyUtil->GetVertices(iTriangle, c);
  _topologyUtil->GetOppositeEdge(iTriangle, c[index], a, b);
  const MoxMathPoint v = _geometryUtil->GetVertexPoint(c[index]);
  const MoxMathPoint pa = _geometryUtil->GetVertexPoint(a), pb = _geometryUtil->GetVertexPoint(b);
  const MoxMathVector ab = pb - pa;
  const double length = ab.Norm();
  if (!(length > 0.0)) return FALSE;
  // The height is the parallelogram area over the base length: with a = (0, 0, 0), b = (10, 0, 0)
  // and v = (4, 0.01, 0) it is 0.1 / 10 = 0.01, a cap only for a tolerance above that.
  const double height = (ab ^ (v - pa)).Norm() / length;
  return height < _tolerance ? TRUE : FALSE;
}

void MoxCldRemoveSliverTrianglesOper::GetCaps(const MoxRawCollint& iTriangles, MoxRawCollint& oCaps) const {
  for (int t : iTriangles)
    if (_polygon->IsTriangleValid(t) && IsCap(t)) oCaps.Append(t);
}

void MoxCldRemoveSliverTrianglesOper::RemoveCaps(const MoxRawCollint& iCaps, MoxCldTriangleMap* ioMap) {
  for (int t : iCaps) RemoveCap(t, ioMap);
}

// iVertexP to iVertexR must run in the triangle's own order: (c, P, R) then becomes (c, P, Q) and
// (c, Q, R) with the same orientation.
void MoxCldRemoveSliverTrianglesOper::SplitTriangle(int iTriangle, int iVertexP, int iVertexR, int iVertexQ,
                                                    MoxCldTriangleMap* ioMap) {
  const int c = _topologyUtil->GetOppositeVertex(iTriangle, iVertexP, iVertexR);
  _polygon->RemoveTriangle(iTriangle);
  const int first[3] = {c, iVertexP, iVertexQ};
  const int second[3] = {c, iVertexQ, iVertexR};
  _polygon->AddTriangle(first);
  _polygon->AddTriangle(second);
  MoxRawCollint children;
  // Relies on new triangles taking the next two numbers: if the highest was 100, the children are
  // 101 and 102.
  children.Append(_polygon->GetNbTriangles(TRUE) - 1);
  children.Append(_polygon->GetNbTriangles(TRUE));
  if (ioMap) ioMap->UpdateTriangle(iTriangle, children);
}

void MoxCldRemoveSliverTrianglesOper::RemoveCap(int iTriangle, MoxCldTriangleMap* ioMap) {
  // A cap split earlier in the list (as a neighbour) may be one no longer.
  if (!_polygon->IsTriangleValid(iTriangle) || !IsCap(iTriangle)) return;
  int index = 0;
  double angle = 0.0;
  _geometryUtil->GetMaximumAngle(iTriangle, index, angle);
  int c[3], a = 0, b = 0;
  _topologyUtil->GetVertices(iTriangle, c);
  const int v = c[index];
  _topologyUtil->GetOppositeEdge(iTriangle, v, a, b);
  int t0 = 0, t1 = 0;
  // Only one neighbour is split along with the cap, so on an edge of three or more triangles the
  // others would not get the new vertex and a crack would open.
  if (_polygon->GetEdgeTriangles(a, b, t0, t1) > 2) return;
  const MoxMathPoint pv = _geometryUtil->GetVertexPoint(v);
  const MoxMathPoint pa = _geometryUtil->GetVertexPoint(a), pb = _geometryUtil->GetVertexPoint(b);
  const MoxMathVector ab = pb - pa;
  // The foot of the height from v, as a fraction along ab: for the points (0, 0, 0), (10, 0, 0)
  // and (4, 0.01, 0), s = 40 / 100 = 0.4 and q = (4, 0, 0). It falls between a and b because v has
  // the largest angle, which makes the other two acute.
  const double s = ab.Dot(pv - pa) / ab.SquareNorm();
  const MoxMathPoint q = pa + ab * s;
  _largestCapHeight = std::max(_largestCapHeight, pv.DistanceTo(q));
  int vertexQ = 0;
  if (!_polygon->AddPoint(q, vertexQ)) return;
  const int other = t0 == iTriangle ? t1 : t0;
  if (other) {
    // The neighbour in its own order, so both sides keep their orientation.
    int p = a, r = b;
    if (_topologyUtil->GetEdgeOrientation(other, a, b) <= 0) std::swap(p, r);
    SplitTriangle(other, p, r, vertexQ, ioMap);
  }
  SplitTriangle(iTriangle, a, b, vertexQ, ioMap);
  ++_nbCapsSplit;
}

MoxBoolean MoxCldRemoveSliverTrianglesOper::RemoveNeedlesSmallEdge(const MoxRawCollint& iTriangles,
                                                                   MoxRawCollint& oResult, MoxCldTriangleMap* ioMap) {
  // The edge from a cap's corner to its foot is as long as the cap was high. The extra one percent
  // leaves room for rounding: with a tolerance of 0.01 and a height of 0.00995 the length is
  // 0.0100495.
  const double length = std::max(_tolerance, 1.01 * _largestCapHeight);
  MoxRef<MoxSliverCollapseOper> collapse(new MoxSliverCollapseOper(_polygon, _curves, ioMap));
  // The quality limits are switched off or set to zero, so that the tiny edges and angles of the
  // slivers are not themselves a reason to refuse a collapse.
  collapse->SetCheckNormals(FALSE);
  collapse->SetCheckSizes(FALSE);
  collapse->SetMinimumAngle(0.0);
  collapse->SetMinimumEdgeLength(0.0);
  MoxRef<MoxCldDecimateOper> decimate(new MoxCldDecimateOper(collapse.Get()));
  decimate->SetDecimationType(MoxCldDecimateOper::EdgeLengthDecimationType);
  decimate->SetStoppingCriterion(MoxCldDecimateOper::EdgeLengthCriterion);
  decimate->SetEdgeLength(length);
  decimate->RunOnSelectedTriangles(_polygon, iTriangles, oResult);
  _nbCollapses += decimate->GetNbCollapses();
  // A changed count asks for another round: 12 in and 10 out continues, 12 and 12 ends the loop.
  return oResult.Size() != iTriangles.Size() ? TRUE : FALSE;
}

void MoxCldRemoveSliverTrianglesOper::SetupTriangleMap(const MoxRawCollint& iTriangles, MoxCldTriangleMap* ioMap) const {
  // Each cap starts as its own child, so that SplitCaps can tell a cap left alone from one that
  // was split.
  for (int t : iTriangles) ioMap->UpdateTriangle(t, t);
}
