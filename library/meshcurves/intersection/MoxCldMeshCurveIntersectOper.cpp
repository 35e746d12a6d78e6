/*
 * Cuts mesh curves at the places where they meet one another. Run turns each curve into a
 * polyline, collects the crossing parameters of every curve, splits the mesh curves there and then
 * cleans the new pieces. Parameters are intersected on short windows of the polylines and shifted
 * back to the whole curve before they are used. Lists count from 1 while vectors, arrays and
 * windows count from 0, hence the shifts by one. Intersects relies on the count of cut curves that
 * Run leaves in _lastCut.
 */
#include "MoxCldMeshCurveIntersectOper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldCloseSpans.h"
#include "MoxCldHeapSort.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUtil.h"
#include "MoxCldMeshPointClassifier.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxCreateIntersection.h"
#include "MoxCrvLimits.h"
#include "MoxCrvParam.h"
#include "MoxCurve.h"
#include "MoxFatalError.h"
#include "MoxGeoFactory.h"
#include "MoxIntersectionCrvCrv.h"
#include "MoxListPtrMoxCrvParam.h"
#include "MoxListPtrMoxCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveIntersectOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// The arguments point at the parameters themselves, not at list slots.
int CompareParams(const void* iParam0, const void* iParam1) {
  const MoxCrvParam* curveParam0 = static_cast<const MoxCrvParam*>(iParam0);
  const MoxCrvParam* curveParam1 = static_cast<const MoxCrvParam*>(iParam1);
  MOX_ASSERT(curveParam0);
  MOX_ASSERT(curveParam1);
  const double u = curveParam0->GetParam(), v = curveParam1->GetParam();
  return u < v ? -1 : u > v ? 1 : 0;
}

// The lists hold parameters allocated with new in ProcessIntersections; emptying a list afterwards
// leaves no dangling pointers in it.
void FreeParams(MoxListPtrMoxCrvParam& ioParams) {
  for (int i = 1; i <= ioParams.Size(); ++i) delete ioParams.At(i);
  ioParams.RemoveAll();
}

// The control points of a polyline curve (point k at parameter low + k).
std::vector<MoxMathPoint> ControlPoints(const MoxCurve* iCurve) {
  std::vector<MoxMathPoint> points;
  if (!iCurve) return points;
  double low = 0.0, high = 0.0;
  iCurve->GetParamRange(low, high);
  // The half step absorbs rounding in the upper limit, so a range of 0..3 gives four points and
  // the last one is not lost.
  for (int k = 0; low + k <= high + 0.5; ++k) points.push_back(iCurve->Evaluate(low + k));
  return points;
}

// Spans iFirst..iLast of a polyline with one more on either side, as a
// curve of their own; the whole curve when they cover it. oOffset receives
// the parameter of the window's first point on the whole curve minus its
// parameter on the window.
MoxCurve* Window(MoxGeoFactory* iFactory, MoxCurve* iCurve, const std::vector<MoxMathPoint>& iPoints, int iFirst,
                 int iLast, double& oOffset) {
  const int first = std::max(0, iFirst - 1);
  // Span s ends at point s + 1, so the extra span after iLast ends at iLast + 2. With ten points,
  // spans 4..5 give points 3..7, that is spans 3..6.
  const int last = std::min(static_cast<int>(iPoints.size()) - 1, iLast + 2);
  oOffset = 0.0;
  if (first == 0 && last == static_cast<int>(iPoints.size()) - 1) return iCurve;
  const MoxMathSetOfPoints window(last - first + 1, iPoints.data() + first);
  MoxNurbsCurve* part = MoxCldMeshCurveUtil::CreateNurbsCurve(iFactory, window);
  // If no window curve can be made, the whole curve serves with offset 0, which costs more but
  // keeps the parameters right.
  if (!part) return iCurve;
  double low = 0.0, high = 0.0, partLow = 0.0;
  iCurve->GetParamRange(low, high);
  part->GetParamRange(partLow, high);
  // With both curves starting at 0 and first = 3, the offset is 3, and 1.5 on the window is 4.5 on
  // the whole curve.
  oOffset = low + first - partLow;
  return part;
}
// Where MoxCldMeshCurveUtil::GetPointIndex puts x on the mesh curve whose
// polyline is iCurve, found near the span that parameter u names (point k
// at low + k - 1): a search of the whole curve for every cut would cost its
// length times its crossings. The whole curve is searched only when the
// span's neighbourhood does not hold x, and the start of a closed loop is
// answered where the whole search would find it.
int LocateOnCurve(MoxCldMeshCurve* iMeshCurve, MoxCurve* iCurve, double iU, const MoxMathPoint& iX) {
  const int n = iMeshCurve->GetNumPoints();
  double low = 0.0, high = 0.0;
  iCurve->GetParamRange(low, high);
  // The shortcut needs one unit of parameter per span; if the range does not show that, u cannot
  // name a span and the whole curve is searched.
  if (n < 2 || high - low != n - 1) return MoxCldMeshCurveUtil::GetPointIndex(iMeshCurve, iX);
  // Clamped to a real span, so a parameter at the very end still names the last one. For u = low +
  // 3.4 the span is 4 and points 3..6 are copied, as far as the curve has them.
  const int span = std::min(n - 1, std::max(1, 1 + static_cast<int>(std::floor(iU - low))));
  const int first = std::max(1, span - 1), last = std::min(n, span + 2);
  MoxRef<MoxCldMeshCurve> near(new MoxCldMeshCurve(iMeshCurve->GetPolyMesh()));
  for (int k = first; k <= last; ++k) {
    MoxCldMeshPoint p;
    iMeshCurve->GetMeshPoint(k, p);
    near->AppendPoint(p);
  }
  const int found = MoxCldMeshCurveUtil::GetPointIndex(near.Get(), iX);
  if (!found) return MoxCldMeshCurveUtil::GetPointIndex(iMeshCurve, iX);
  // Back from the copy's numbering to the curve's: the second point of a copy starting at 3 is
  // point 4.
  const int i = first + found - 1;
  return i == n && iMeshCurve->IsClosedLoop() ? 1 : i;
}
}  // namespace

// Holds a reference on the mesh for the operator's lifetime. A null mesh is accepted here, but Run
// asserts that there is one.
MoxCldMeshCurveIntersectOper::MoxCldMeshCurveIntersectOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (!_polygon) return;
  _polygon->AddRef();
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
}

MoxCldMeshCurveIntersectOper::~MoxCldMeshCurveIntersectOper() {
  if (_topologyUtil) _topologyUtil->Release();
  if (_polygon) _polygon->Release();
}

// Changes the input curves, whose duplicate points are removed in place before conversion. If one
// curve cannot be converted, nothing is split and the result is FALSE; null entries are skipped.
MoxBoolean MoxCldMeshCurveIntersectOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves,
                                             MoxListPtrMoxCldMeshCurve& oPieces) {
  MOX_ASSERT(_polygon);
  MoxGeoFactory* factory = _polygon->GetFactory();
  MoxListPtrMoxCurve nurbs;
  MoxListPtrMoxCldMeshCurve meshCurves;
  bool converted = true;
  for (MoxCldMeshCurve* curve : iCurves) {
    if (!curve) continue;
    curve->RemoveDuplicates();
    MoxNurbsCurve* polyline = MoxCldMeshCurveUtil::CreateNurbsCurve(factory, curve);
    if (!polyline) {
      converted = false;
      continue;
    }
    // Appended together, so that entry i of both lists stays the same curve even when others were
    // skipped.
    nurbs.Append(polyline);
    meshCurves.Append(curve);
  }
  // Pieces already in the caller's list lie before this position and are left alone by the
  // cleaning.
  const int first = oPieces.Size() + 1;
  int cut = 0;
  _lastCut = 0;
  if (converted && nurbs.Size() > 0) {
    std::vector<MoxListPtrMoxCrvParam> params(nurbs.Size());
    IntersectCurves(factory, nurbs, params.data());
    SplitMeshCurves(meshCurves, nurbs, params.data(), oPieces, cut);
    for (MoxListPtrMoxCrvParam& list : params) FreeParams(list);
  }
  // The polylines were made only for this run and are removed from the factory on the failure path
  // too.
  for (MoxCurve* curve : nurbs) factory->Remove(curve, 0);
  if (!converted) return FALSE;
  _lastCut = cut;
  return CleanPieces(oPieces, first);
}

// Compacts the list in place from iFirst on, dropping nulls and releasing pieces that shrink below
// two points, as when a cut falls on an end point. With iFirst 3 and piece 4 dropped, piece 5
// moves to position 4 and the size becomes 4. An irregular piece is kept but turns the result to
// FALSE.
MoxBoolean MoxCldMeshCurveIntersectOper::CleanPieces(MoxListPtrMoxCldMeshCurve& ioPieces, int iFirst) const {
  MoxBoolean ok = TRUE;
  int kept = iFirst - 1;
  for (int i = iFirst; i <= ioPieces.Size(); ++i) {
    MoxCldMeshCurve* piece = ioPieces[i];
    if (!piece) continue;
    piece->RemoveDuplicates();
    if (piece->GetNumPoints() < 2) {
      piece->Release();
      continue;
    }
    if (!piece->IsRegular()) ok = FALSE;
    ioPieces[++kept] = piece;
  }
  ioPieces.Size(kept);
  return ok;
}

// Does the full split and throws the pieces away, so the inputs lose their duplicate points here
// as well. A FALSE from Run, including one for an irregular piece, gives FALSE even when curves
// were cut.
MoxBoolean MoxCldMeshCurveIntersectOper::Intersects(const MoxListPtrMoxCldMeshCurve& iCurves) {
  MoxListPtrMoxCldMeshCurve pieces;
  const MoxBoolean ok = Run(iCurves, pieces);
  MoxCldUtil::ReleaseObjects(pieces);
  return ok && _lastCut > 0 ? TRUE : FALSE;
}

MoxBoolean MoxCldMeshCurveIntersectOper::IntersectCurves(MoxGeoFactory* iFactory, const MoxListPtrMoxCurve& iCurves,
                                                         MoxListPtrMoxCrvParam* oParams) {
  if (!iFactory || !oParams) return FALSE;
  std::vector<std::vector<MoxMathPoint>> polylines;
  for (MoxCurve* curve : iCurves) polylines.push_back(ControlPoints(curve));
  // Pairs that never come within the resolution are not intersected at
  // all, and those that do only along the stretches where they are close.
  const double resolution = iFactory->GetTolerance().GetResolution();
  for (const MoxCldSpanWindow& close : MoxCldFindCloseSpans(polylines, resolution)) {
    MoxCurve* curves[2] = {iCurves[close.curve1 + 1], iCurves[close.curve2 + 1]};
    double offsets[2] = {0.0, 0.0};
    MoxCurve* parts[2] = {
        Window(iFactory, curves[0], polylines[close.curve1], close.first1, close.last1, offsets[0]),
        Window(iFactory, curves[1], polylines[close.curve2], close.first2, close.last2, offsets[1])};
    MoxIntersectionCrvCrv* intersection = MoxCreateIntersection(iFactory, nullptr, parts[0], parts[1], 0);
    const int positions[2] = {close.curve1, close.curve2};
    for (int side = 0; side < 2; ++side) {
      MoxListPtrMoxCrvParam found;
      // All points are kept at this stage because the ends of a window are usually not ends of the
      // curve; KeepInside tests against the whole curve instead.
      ProcessIntersections(intersection, parts[side], found, TRUE);
      KeepInside(curves[side], offsets[side], found, oParams[positions[side]]);
    }
    delete intersection;
    // Window returns the curve itself when no part was made. Those polylines still serve other
    // pairs and are removed by Run, so only separate parts go here.
    for (int side = 0; side < 2; ++side)
      if (parts[side] != curves[side]) iFactory->Remove(parts[side], 0);
  }
  return TRUE;
}

void MoxCldMeshCurveIntersectOper::KeepInside(MoxCurve* iCurve, double iOffset, MoxListPtrMoxCrvParam& ioFound,
                                              MoxListPtrMoxCrvParam& ioList) const {
  MoxCrvParam low, high;
  MoxCrvLimits(iCurve).GetExtremities(low, high);
  for (int k = 1; k <= ioFound.Size(); ++k) {
    MoxCrvParam* u = ioFound.At(k);
    u->SetParam(u->GetParam() + iOffset);
    if (low.GetParam() + _parameterTolerance < u->GetParam() && u->GetParam() < high.GetParam() - _parameterTolerance)
      ioList.Append(u);
    else
      delete u;
  }
  ioFound.RemoveAll();
}

void MoxCldMeshCurveIntersectOper::ProcessIntersections(MoxIntersectionCrvCrv* iIntersection, MoxCurve* iCurve,
                                                        MoxListPtrMoxCrvParam& ioList, unsigned char iKeepAll) {
  if (!iIntersection || !iCurve) return;
  MoxCrvParam low, high;
  MoxCrvLimits(iCurve).GetExtremities(low, high);
  // Rewinds the intersection, which is read once for each of its two curves.
  iIntersection->BeginningPoint();
  while (iIntersection->NextPoint()) {
    MoxCrvParam u;
    iIntersection->GetParam(iCurve, u);
    const double value = u.GetParam();
    if (iKeepAll ||
        (low.GetParam() + _parameterTolerance < value && value < high.GetParam() - _parameterTolerance))
      ioList.Append(new MoxCrvParam(u));
  }
}

// Counts curves that were cut, not cuts. An uncut curve is passed on as a copy, so that the output
// holds new objects throughout and the caller can release them all alike.
MoxBoolean MoxCldMeshCurveIntersectOper::SplitMeshCurves(const MoxListPtrMoxCldMeshCurve& iMeshCurves,
                                                         const MoxListPtrMoxCurve& iCurves,
                                                         MoxListPtrMoxCrvParam* iParams,
                                                         MoxListPtrMoxCldMeshCurve& oPieces, int& oCut) {
  oCut = 0;
  for (int i = 1; i <= iMeshCurves.Size(); ++i) {
    MoxCldMeshCurve* curve = iMeshCurves[i];
    if (!curve) continue;
    if (SplitMeshCurve(curve, iCurves[i], iParams[i - 1], oPieces))
      ++oCut;
    else
      oPieces.Append(new MoxCldMeshCurve(*curve));
  }
  return TRUE;
}

// Returns the number of pieces appended, or 0 when no cut holds, in which case oPieces is
// untouched and the caller adds a copy.
int MoxCldMeshCurveIntersectOper::SplitMeshCurve(MoxCldMeshCurve* iMeshCurve, MoxCurve* iCurve,
                                                 MoxListPtrMoxCrvParam& ioParams,
                                                 MoxListPtrMoxCldMeshCurve& oPieces) {
  MOX_ASSERT(_topologyUtil);
  if (!iMeshCurve || !iCurve || ioParams.Size() == 0) return 0;
  // Both the removal of repeats and the building of pieces below need rising parameters.
  MoxCldHeapSort(ioParams, CompareParams);
  std::vector<double> kept;
  for (int k = 1; k <= ioParams.Size(); ++k) {
    const double u = ioParams.At(k)->GetParam();
    // One crossing can be reported more than once, for instance where two spans join. Of 1.2,
    // 1.2000005 and 1.5, the values 1.2 and 1.5 remain.
    if (kept.empty() || u > kept.back() + 1e-6) kept.push_back(u);
  }
  // The split points: the index of the point before each, and the point.
  std::vector<int> indices;
  std::vector<MoxCldMeshPoint> splits;
  MoxCldMeshPointClassifier classifier;
  const int n = iMeshCurve->GetNumPoints();
  for (double u : kept) {
    const MoxMathPoint x = iCurve->Evaluate(u);
    const int i = LocateOnCurve(iMeshCurve, iCurve, u, x);
    // A point that locates before the previous split (the closing point
    // of a loop found at its start) would make pieces run backwards.
    if (i < 1 || i >= n || (!indices.empty() && i < indices.back())) continue;
    MoxCldMeshPoint p, q, s;
    iMeshCurve->GetMeshPoint(i, p);
    iMeshCurve->GetMeshPoint(i + 1, q);
    // A cut becomes a mesh point only inside a triangle that holds both neighbouring points; where
    // none is found, the cut is dropped.
    const int t = _topologyUtil->SameTriangle(p, q);
    if (t <= 0 || !classifier.Classify(_polygon, t, x, s)) continue;
    indices.push_back(i);
    splits.push_back(s);
  }
  if (splits.empty()) return 0;
  const size_t k = splits.size();
  // k cuts give k + 1 pieces, and neighbouring pieces share the cut point. Five points cut after
  // points 2 and 4 give P1 P2 S1, then S1 P3 P4 S2, then S2 P5.
  MoxCldMeshCurve* piece = new MoxCldMeshCurve(_polygon);
  for (int j = 1; j <= indices[0]; ++j) {
    MoxCldMeshPoint p;
    iMeshCurve->GetMeshPoint(j, p);
    piece->AppendPoint(p);
  }
  piece->AppendPoint(splits[0]);
  oPieces.Append(piece);
  for (size_t r = 1; r <= k; ++r) {
    piece = new MoxCldMeshCurve(_polygon);
    piece->AppendPoint(splits[r - 1]);
    const int last = r < k ? indices[r] : n;
    // Two cuts in the same span have equal indices, so this loop adds nothing and the piece runs
    // straight from one cut to the next.
    for (int j = indices[r - 1] + 1; j <= last; ++j) {
      MoxCldMeshPoint p;
      iMeshCurve->GetMeshPoint(j, p);
      piece->AppendPoint(p);
    }
    if (r < k) piece->AppendPoint(splits[r]);
    oPieces.Append(piece);
  }
  return static_cast<int>(k + 1);
}
