/*
 * Turns a curve whose consecutive points may lie far apart on a mesh into curves that follow the
 * surface. A pair is joined inside a shared triangle, along a hole boundary, by a plane section or
 * by a shortest path through mesh vertices. Run clears the state of the last call, RegularizePairs
 * takes the pairs in order, Regularize joins one, and the pieces gather in _resultCurves, which
 * Run hands over only when the whole curve has succeeded. _lastJoin and _lastLength carry the
 * outcome of one pair back to RegularizePairs.
 */
#include "MoxCldRegularizeOper.h"

#include "MoxCldGeometryUtil.h"
#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurvePlaneSegmentOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPlanarSectionOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldRegularizeHoleOper.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxIPolyMesh.h"
#include "MoxMathPlane.h"
#include "MoxPolyMeshGeodesicOperator.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldRegularizeOper, 1, "MoxCldOper", MOX_CLD_MODULE)

namespace {
MoxMathVector Unit(const MoxMathVector& iVector) {
  const double norm = iVector.Norm();
  return norm > 0.0 ? iVector * (1.0 / norm) : MoxMathVector(0.0, 0.0, 0.0);
}

// Whether the curve runs from iA to iB or from iB to iA.
bool Joins(const MoxCldMeshCurve& iCurve, const MoxCldMeshPoint& iA, const MoxCldMeshPoint& iB) {
  MoxCldMeshPoint first, last;
  if (!iCurve.GetStartPoint(first) || !iCurve.GetEndPoint(last)) return false;
  return (first == iA && last == iB) || (first == iB && last == iA);
}

double TotalLength(const MoxListPtrMoxCldMeshCurve& iCurves) {
  double length = 0.0;
  for (MoxCldMeshCurve* curve : iCurves)
    if (curve) length += curve->GetLength();
  return length;
}
}  // namespace

MoxCldRegularizeOper::MoxCldRegularizeOper(MoxCldPolygon* iMesh) {
  MoxListPtrMoxCldMeshCurve holes;
  if (iMesh) {
    MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
    extract->Run(iMesh, holes);  // whatever it answers, the curves it found are ours
  }
  // The extraction gave one reference per hole curve to this object; the flag makes the destructor
  // release them.
  _ownsHoles = TRUE;
  Setup(iMesh, holes);
}

MoxCldRegularizeOper::MoxCldRegularizeOper(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles) {
  Setup(iMesh, iHoles);
}

// The helpers go before the hole curves and the mesh they were built on. The optimized state is
// lowered only when Setup raised it, and before the mesh reference is given up.
MoxCldRegularizeOper::~MoxCldRegularizeOper() {
  ReleaseResults();
  if (_planarSectionOper) _planarSectionOper->Release();
  if (_componentSplitOper) _componentSplitOper->Release();
  if (_geometryUtil) _geometryUtil->Release();
  if (_topologyUtil) _topologyUtil->Release();
  if (_ownsHoles) MoxCldUtil::ReleaseObjects(_holes);
  if (_polygon) {
    if (!_wasOptimized) _polygon->ReleaseOptimization();
    _polygon->Release();
  }
}

// The former optimized state is kept so that the destructor undoes only what was done here. The
// components are computed once, so a later edit of the mesh that joins or parts them is not seen.
void MoxCldRegularizeOper::Setup(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles) {
  _holes = iHoles;
  _directionSet = FALSE;
  if (!iMesh) return;
  _polygon = iMesh;
  _polygon->AddRef();
  _wasOptimized = _polygon->IsOptimized();
  if (!_wasOptimized) _polygon->Optimize();
  _geometryUtil = new MoxCldGeometryUtil(_polygon);
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
  _planarSectionOper = new MoxCldPlanarSectionOper(_polygon, _holes);
  _componentSplitOper = new MoxCldMeshComponentSplitOper;
  _componentSplitOper->Run(_polygon);
}

void MoxCldRegularizeOper::SetDirection(const MoxMathVector& iDirection) {
  const MoxMathVector unit = Unit(iDirection);
  _direction[0] = unit.GetX();
  _direction[1] = unit.GetY();
  _direction[2] = unit.GetZ();
  _directionSet = TRUE;
}

void MoxCldRegularizeOper::ClearDirection() { _directionSet = FALSE; }

MoxBoolean MoxCldRegularizeOper::Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                                     MoxListPtrMoxCldMeshCurve& ioCurves) {
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(_polygon));
  curve->AppendPoint(iStart);
  curve->AppendPoint(iEnd);
  return Run(curve.Get(), ioCurves);
}

MoxBoolean MoxCldRegularizeOper::Run(MoxCldMeshCurve* ioCurve, MoxListPtrMoxCldMeshCurve& ioCurves) {
  _joins.RemoveAll();
  _joinLengths.RemoveAll();
  ReleaseResults();
  if (!ioCurve) return FALSE;
  ioCurve->RemoveDuplicates();
  if (ioCurve->GetNumPoints() < 2) return TRUE;
  // Sized after the repeats are gone, so entry i belongs to the pair (i, i + 1) of the cleaned
  // curve: 4 points give 3 entries.
  _joins.Size(ioCurve->GetNumPoints() - 1, eNotJoined);
  _joinLengths.Size(ioCurve->GetNumPoints() - 1, 0.0);
  bool ok = RegularizePairs(*ioCurve);
  for (int k = 1; ok && k <= _resultCurves.Size(); ++k)
    if (_resultCurves[k] && !_resultCurves[k]->IsRegular()) ok = false;
  if (!ok) {
    // One failed pair or irregular result drops the curves made for the other pairs too, and
    // ioCurves stays as it was. _joins keeps the entries of the pairs done before the failure.
    ReleaseResults();
    return FALSE;
  }
  // The curves are the caller's from here on.
  ioCurves = _resultCurves;
  // ioCurves has been overwritten, not extended, and now holds these references, so the list is
  // emptied without releasing them.
  _resultCurves.RemoveAll();
  return TRUE;
}

bool MoxCldRegularizeOper::RegularizePairs(const MoxCldMeshCurve& iCurve) {
  MoxBoolean appended = FALSE;
  const int nbPairs = iCurve.GetNumPoints() - 1;
  for (int i = 1; i <= nbPairs; ++i) {
    MoxCldMeshPoint p, q;
    iCurve.GetMeshPoint(i, p);
    iCurve.GetMeshPoint(i + 1, q);
    if (p == q) {
      _joins[i] = eSamePoint;
    } else {
      const int component = FindComponent(p);
      // The test against 1 is needed because two points without a component both answer 0 and
      // would otherwise pass as lying on the same one.
      if (component < 1 || component != FindComponent(q)) return false;
      if (!Regularize(p, q, appended)) return false;
      appended = TRUE;
      _joins[i] = _lastJoin;
      _joinLengths[i] = _lastLength;
    }
    if (GetCallback() && !GetCallback()->SetProgress(i, nbPairs)) return false;
  }
  return true;
}

int MoxCldRegularizeOper::FindComponent(const MoxCldMeshPoint& p) const {
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_componentSplitOper);
  // A point that no triangle holds (an orphan vertex, say) has no component.
  const int triangle = _topologyUtil->GetTriangle(p);
  if (triangle < 1 || _componentSplitOper->GetNumComponents() == 0) return 0;
  const int component = _componentSplitOper->GetComponentFromTriangle(triangle);
  return component > 0 ? component : 0;
}

// Appends what joins p to q to _resultCurves. Without a usable candidate the shortest path is
// tried, but regular candidates of which none runs between p and q make the pair, and with it the
// whole run, fail.
MoxBoolean MoxCldRegularizeOper::Regularize(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q, MoxBoolean append) {
  MOX_ASSERT(_geometryUtil);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_planarSectionOper);
  _lastJoin = eNotJoined;
  _lastLength = 0.0;
  MoxRef<MoxCldMeshCurve> c0(new MoxCldMeshCurve(_polygon));
  MoxRef<MoxCldMeshCurve> c1(new MoxCldMeshCurve(_polygon));
  MoxMathPlane plane;
  int kind = FindCandidates(p, q, *c0, *c1, plane);
  // An irregular candidate cannot be kept: the shortest path joins instead.
  if (kind != eNotJoined && (!c0->IsRegular() || !c1->IsRegular())) kind = eNotJoined;
  if (kind == eNotJoined) {
    MoxCldMeshCurve* curve = nullptr;
    const MoxBoolean joined = RunRegularizeByGeodesic(p, q, curve);
    if (joined && curve) {
      _resultCurves.Append(curve);
      _lastJoin = eShortestPath;
      _lastLength = curve->GetLength();
    }
    return joined;
  }
  if (!Joins(*c0, p, q) && !Joins(*c1, p, q)) return FALSE;
  _lastJoin = kind;
  // A hole path seldom lies in the plane of the pair: it is kept whole.
  UpdateMeshCurve(c0.Get(), c1.Get(), q, append, plane, kind != eHole);
  return TRUE;
}

// Answers how the pair can be joined and leaves up to two candidates in c0 and c1. Two points on
// hole boundaries do not reach the sections: when the boundary paths fail, as for points on
// different holes, the caller takes the shortest path.
int MoxCldRegularizeOper::FindCandidates(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q, MoxCldMeshCurve& c0,
                                         MoxCldMeshCurve& c1, MoxMathPlane& ioPlane) {
  const MoxMathPoint P = p.GetPosition(), Q = q.GetPosition();
  const MoxMathVector u = Unit(Q - P);
  MoxMathVector normalSum(0.0, 0.0, 0.0);
  MoxMathVector np, nq;
  const bool normals = _geometryUtil->GetMeshPointNormal(p, np) && _geometryUtil->GetMeshPointNormal(q, nq);
  if (normals) normalSum = np + nq;
  // A set direction takes the place of the surface normals. Otherwise np = (0, 0, 1) and nq = (0,
  // 1, 0) sum to (0, 1, 1), so n = (0, 0.707, 0.707); normals that are missing or cancel out leave
  // n zero.
  const MoxMathVector n = _directionSet ? MoxMathVector(_direction[0], _direction[1], _direction[2])
                                        : Unit(normalSum);
  ioPlane = MoxMathPlane(P, u, n);
  if (_topologyUtil->SameTriangle(p, q)) {
    c0.AppendPoint(p);
    c0.AppendPoint(q);
    return eTriangle;
  }
  if (_topologyUtil->IsHoleMeshPoint(p) && _topologyUtil->IsHoleMeshPoint(q)) {
    MoxRef<MoxCldRegularizeHoleOper> holes(new MoxCldRegularizeHoleOper(_polygon));
    return holes->Run(p, q, &c0, &c1) ? eHole : eNotJoined;
  }
  if (RunSection(p, q, ioPlane, c0, c1)) return eSection;
  if (_directionSet) return eNotJoined;
  // Uses a vector at right angles to both the chord and the normal sum: u = (1, 0, 0) and the sum
  // (0, 1, 1) give (0, -1, 1), or (0, -0.707, 0.707) at unit length.
  ioPlane = MoxMathPlane(P, u, Unit(u.Cross(normalSum)));
  return RunSection(p, q, ioPlane, c0, c1) ? eSecondPlane : eNotJoined;
}

// A section that answers TRUE without an arc (the end on another loop of the
// plane, an open mesh where no hole is crossed) has not joined the points.
bool MoxCldRegularizeOper::RunSection(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q, const MoxMathPlane& iPlane,
                                      MoxCldMeshCurve& c0, MoxCldMeshCurve& c1) {
  c0.RemoveAllPoints();
  c1.RemoveAllPoints();
  _planarSectionOper->SetPlane(iPlane);
  if (!_planarSectionOper->Run(p, q, &c0, &c1)) return false;
  return c0.GetNumPoints() > 0 || c1.GetNumPoints() > 0;
}

// A curve that stops at the wanted end point beats one that does not; otherwise the shorter wins,
// and meshCurve1 on equal lengths. When both stop there with lengths 3.0 and 5.0, meshCurve0 is
// kept. Answers the number of the kept curve, or -1 when both are empty.
int MoxCldRegularizeOper::UpdateMeshCurve(MoxCldMeshCurve* meshCurve0, MoxCldMeshCurve* meshCurve1,
                                          const MoxCldMeshPoint& end, MoxBoolean append, const MoxMathPlane& plane,
                                          bool iCut) {
  MOX_ASSERT_MSG(meshCurve0 && meshCurve1, "meshCurve0 && meshCurve1");
  const bool has0 = meshCurve0->GetNumPoints() > 0, has1 = meshCurve1->GetNumPoints() > 0;
  if (!has0 && !has1) return -1;
  int chosen = has0 ? 0 : 1;
  if (has0 && has1) {
    MoxCldMeshPoint last0, last1;
    meshCurve0->GetEndPoint(last0);
    meshCurve1->GetEndPoint(last1);
    const bool ends0 = last0 == end, ends1 = last1 == end;
    if (ends0 != ends1) chosen = ends0 ? 0 : 1;
    else chosen = meshCurve0->GetLength() < meshCurve1->GetLength() ? 0 : 1;
  }
  MoxCldMeshCurve* kept = chosen == 0 ? meshCurve0 : meshCurve1;
  MoxListPtrMoxCldMeshCurve segments;
  if (iCut) {
    MoxRef<MoxCldMeshCurvePlaneSegmentOper> cut(new MoxCldMeshCurvePlaneSegmentOper(_polygon));
    cut->SetPlane(plane);
    // Only the in-plane stretches are kept, so one pair can yield several segments with gaps
    // between them.
    cut->Run(kept, segments);
  } else {
    // The result list needs a curve of its own, since Regularize gives up its candidates when it
    // returns.
    segments.Append(new MoxCldMeshCurve(*kept));
  }
  // Measured before chaining, which may release the first segment once its points are added to the
  // last result curve.
  _lastLength = TotalLength(segments);
  ChainSegments(segments, append);
  return chosen;
}

// The first segment continues the last result curve when it starts where
// that curve ends; a segment that does not stays a curve of its own, as does
// every later one. (A general merge may reverse the curve or splice at its
// head, which loses the order of the points on a curve that came back to an
// earlier point.)
void MoxCldRegularizeOper::ChainSegments(MoxListPtrMoxCldMeshCurve& ioSegments, MoxBoolean iAppend) {
  if (!iAppend || _resultCurves.Size() == 0) {
    _resultCurves.Append(ioSegments);
    return;
  }
  int first = 1;
  MoxCldMeshCurve* last = _resultCurves[_resultCurves.Size()];
  MoxCldMeshPoint lastEnd, segmentStart;
  if (ioSegments.Size() > 0 && last && last->GetEndPoint(lastEnd) && ioSegments[1]->GetStartPoint(segmentStart) &&
      lastEnd == segmentStart) {
    last->Append(*ioSegments[1]);
    // The last curve has taken in the segment's points, so the segment's own reference is dropped
    // and the loop below starts at 2.
    ioSegments[1]->Release();
    first = 2;
  }
  for (int k = first; k <= ioSegments.Size(); ++k) _resultCurves.Append(ioSegments[k]);
}

MoxBoolean MoxCldRegularizeOper::RunRegularizeByGeodesic(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q,
                                                         MoxCldMeshCurve*& curve) {
  curve = nullptr;
  const int a = FindNearestVertex(p), b = FindNearestVertex(q);
  if (a < 1 || b < 1) return FALSE;
  MoxRawCollint path;
  if (a == b) {
    path.Append(a);
  } else if (!_geometryUtil || !RunGeodesicOperator(_polygon, a, b, path)) {
    return FALSE;
  }
  curve = new MoxCldMeshCurve(_polygon);
  curve->AppendPoint(p);
  int v = 0;
  // Path ends that p and q already stand for are left out. For a path [4, 9, 7] with p the vertex
  // 4 and q an edge point, from is 2 and to is 3, giving p, 9, 7, q.
  const int from = p.GetVertex(v) ? 2 : 1;
  const int to = q.GetVertex(v) ? path.Size() - 1 : path.Size();
  // A shared nearest vertex joins the points directly when they share a
  // triangle, through that vertex otherwise.
  const bool direct = a == b && _topologyUtil->SameTriangle(p, q);
  for (int k = from; !direct && k <= to; ++k) AppendVertexPoint(*curve, path[k]);
  curve->AppendPoint(q);
  curve->RemoveDuplicates();
  return TRUE;
}

MoxBoolean MoxCldRegularizeOper::RunGeodesicOperator(MoxCldPolygon* iMesh, int iStartVertex, int iEndVertex,
                                                     MoxRawCollint& oPath) {
  oPath.RemoveAll();
  if (!iMesh || iStartVertex < 1 || iEndVertex < 1) return FALSE;
  MoxRef<MoxIPolyMesh> view;
  if (iMesh->GetPolyMesh(view.Out()) != S_OK || !view) return FALSE;
  MoxRef<MoxPolyMeshGeodesicOperator> geodesic(new MoxPolyMeshGeodesicOperator(view.Get()));
  geodesic->SetStartExtremity(iStartVertex);
  geodesic->SetEndExtremity(iEndVertex);
  const int result = geodesic->Run();
  if (result == 0) geodesic->GetShortestPath(oPath);
  return result == 0 ? TRUE : FALSE;
}

// An edge point takes the closer end, a point inside a triangle the closest corner, and ties keep
// the earlier candidate: distances 0.7, 0.2 and 0.2 pick the second corner. Answers -1 without a
// mesh or a triangle holding the point, which the caller catches by testing for values below 1.
int MoxCldRegularizeOper::FindNearestVertex(const MoxCldMeshPoint& p) const {
  if (!_polygon) return -1;
  int a = 0, b = 0;
  if (p.GetVertex(a)) return a;
  const MoxMathPoint position = p.GetPosition();
  auto distance = [&](int iVertex) {
    MoxMathPoint there;
    _polygon->GetPoint(iVertex, there);
    return (there - position).Norm();
  };
  if (p.GetEdge(a, b)) return distance(b) < distance(a) ? b : a;
  if (!_topologyUtil) return -1;
  const int triangle = _topologyUtil->GetTriangle(p);
  if (triangle < 1) return -1;
  int corners[3];
  _topologyUtil->GetVertices(triangle, corners);
  int nearest = corners[0];
  for (int k = 1; k < 3; ++k)
    if (distance(corners[k]) < distance(nearest)) nearest = corners[k];
  return nearest;
}

void MoxCldRegularizeOper::AppendVertexPoint(MoxCldMeshCurve& ioCurve, int iVertex) const {
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  point.SetPosition(_geometryUtil->GetVertexPoint(iVertex));
  ioCurve.AppendPoint(point);
}

// Called at the start of a run, on failure and by the destructor. After a successful run the list
// is already empty, so curves handed to the caller are not released here.
void MoxCldRegularizeOper::ReleaseResults() { MoxCldUtil::ReleaseObjects(_resultCurves); }
