/*
 * Cuts curves into the triangles they cross until each one is a chain of mesh vertices. The Run
 * overload that takes a list and a map does the work: it checks, refines, rotates and end-fixes
 * the curves, then sections them one by one and may finish with a sliver pass. Steps that edit
 * triangles record them in a map of their own, which is then composed into the caller's map in the
 * order of the edits. Sectioning a curve rests on an array of vertex numbers parallel to its
 * points, which CreateNewVertices fills, RefineTriangle looks up and ConvertMeshCurveToVertexPath
 * writes back.
 */
#include "MoxCldMeshSectionOper.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "MoxCldCurveRefineOper.h"
#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveFixEndpointsOper.h"
#include "MoxCldMeshCurveSegmentOper.h"
#include "MoxCldMeshCurveUpdateOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldMeshValidationOper.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldRemoveSliverTrianglesOper.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldTriangleTessellateOper.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshSectionOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

namespace {

// Sliver pass of an imprint: caps flatter than this, needles sharper.
constexpr double kCapAngle = 170.0;
constexpr double kNeedleAngle = 5.0;

}  // namespace

MoxCldMeshSectionOper::MoxCldMeshSectionOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  // Without a mesh the helpers stay null, and the assertions at the head of Run report it.
  if (!_polygon) return;
  _polygon->AddRef();
  // Remembered so that the destructor drops the optimization only when it was made here; a mesh
  // that came in optimized stays so.
  _wasOptimized = _polygon->IsOptimized() != FALSE;
  if (!_wasOptimized) _polygon->Optimize();
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
  _geometryUtil = new MoxCldGeometryUtil(_polygon);
  _curveUpdateOper = new MoxCldMeshCurveUpdateOper;
}

MoxCldMeshSectionOper::~MoxCldMeshSectionOper() {
  if (_curveUpdateOper) _curveUpdateOper->Release();
  if (_geometryUtil) _geometryUtil->Release();
  if (_topologyUtil) _topologyUtil->Release();
  if (!_polygon) return;
  // Done while the reference taken in the constructor is still held, since that reference may be
  // the last one.
  if (!_wasOptimized) _polygon->ReleaseOptimization();
  _polygon->Release();
}

MoxBoolean MoxCldMeshSectionOper::Run(MoxCldMeshCurve* iCurve) {
  MoxListPtrMoxCldMeshCurve curves;
  // A null curve goes into the list as it is; CurvesAcceptable turns it down.
  curves.Append(iCurve);
  return Run(curves);
}

MoxBoolean MoxCldMeshSectionOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves) {
  // This map ends with the call. A caller that has to follow triangle numbers across the imprint
  // needs the overload with ioMap.
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  MOX_ASSERT_MSG(map.Get(), "triangleMap");
  return Run(iCurves, map.Get());
}

MoxBoolean MoxCldMeshSectionOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap) {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_geometryUtil);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_curveUpdateOper);
  MOX_ASSERT_MSG(ioMap, "triangleMap");
  MoxRef<MoxCldMeshValidationOper> validation(new MoxCldMeshValidationOper);
  // Both tests come ahead of the first edit. The points of a curve hold vertex and triangle
  // numbers, which later steps use without checking that they belong to this mesh.
  if (!validation->Run(_polygon) || !CurvesAcceptable(iCurves)) return FALSE;
  // Each step composes its edits into the caller's map before answering, so
  // a step that fails leaves the map describing the edited mesh.
  if (!Refine(iCurves, ioMap)) return FALSE;
  // Rotation rewrites curves only and leaves the mesh alone, so it has nothing to record in the
  // map.
  RotateCurves(iCurves);
  if (!CurvesRegular(iCurves) || !FixEndpoints(iCurves, ioMap)) return FALSE;
  MOX_ASSERT_MSG(CurvesRegular(iCurves), "CurvesRegular(meshCurves)");
  // CreateNewVertices adds one vertex for each point that is not one yet, so an edge or face point
  // left in twice would get two vertices at the same place.
  for (MoxCldMeshCurve* curve : iCurves) curve->RemoveDuplicates();
  // Kept apart from ioMap because the sliver pass may look only at triangles made by the
  // sectioning, not at those from the refinement or the end fixes.
  MoxRef<MoxCldTriangleMap> sectioned(new MoxCldTriangleMap);
  const MoxBoolean done = SectionAll(iCurves, sectioned.Get());
  ioMap->Update(*sectioned);
  if (!done) return FALSE;
  if (!_removeSlivers) return TRUE;
  return RemoveSliverTriangles(iCurves, *sectioned, ioMap);
}

MoxBoolean MoxCldMeshSectionOper::CurvesAcceptable(const MoxListPtrMoxCldMeshCurve& iCurves) const {
  // The null test has to stay first, as the other two dereference the curve.
  for (const MoxCldMeshCurve* curve : iCurves)
    if (!curve || curve->GetPolyMesh() != _polygon || !curve->IsRegular()) return FALSE;
  return TRUE;
}

MoxBoolean MoxCldMeshSectionOper::Refine(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap) {
  MoxRef<MoxCldTriangleMap> refined(new MoxCldTriangleMap);
  MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
  const MoxBoolean result = refine->Run(_polygon, iCurves, refined.Get());
  ioMap->Update(*refined);
  return result;
}

void MoxCldMeshSectionOper::RotateCurves(const MoxListPtrMoxCldMeshCurve& iCurves) const {
  for (MoxCldMeshCurve* curve : iCurves) RotateCurve(curve);
}

// Example: a loop F, E1, E2, E3, F with F on a face has start = 2. The two copying loops give E1,
// E2, E3, F and then F, E1; dropping the doubled F leaves E1, E2, E3, F, E1, again five points and
// closed.
void MoxCldMeshSectionOper::RotateCurve(MoxCldMeshCurve* iCurve) const {
  // Open curves keep their first point, since moving it would change the curve; FixEndpoints deals
  // with their ends.
  if (!iCurve->IsClosedLoop()) return;
  MoxCldMeshPoint point;
  iCurve->GetStartPoint(point);
  if (point.GetType() != MoxCldMeshPoint::eFacePoint) return;
  const int n = iCurve->GetNumPoints();
  int start = 0;
  for (int i = 2; i <= n && !start; ++i) {
    iCurve->GetMeshPoint(i, point);
    if (point.GetType() == MoxCldMeshPoint::eVertexPoint || point.GetType() == MoxCldMeshPoint::eEdgePoint) start = i;
  }
  // A loop made of face points alone offers no better start and stays as it is.
  if (!start) return;
  MoxCldMeshCurve rotated(iCurve->GetPolyMesh());
  for (int i = start; i <= n; ++i) {
    iCurve->GetMeshPoint(i, point);
    rotated.AppendPoint(point);
  }
  // Runs up to and including start, so that the new first point is repeated as the closing point.
  for (int i = 1; i <= start; ++i) {
    iCurve->GetMeshPoint(i, point);
    rotated.AppendPoint(point);
  }
  // The old closing point now sits twice in the middle.
  rotated.RemoveDuplicates();
  *iCurve = rotated;
}

MoxBoolean MoxCldMeshSectionOper::FixEndpoints(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap) {
  MoxRef<MoxCldTriangleMap> fixed(new MoxCldTriangleMap);
  MoxRef<MoxCldMeshCurveFixEndpointsOper> ends(new MoxCldMeshCurveFixEndpointsOper(_polygon));
  const MoxBoolean result = ends->Run(iCurves, fixed.Get());
  ioMap->Update(*fixed);
  return result;
}

MoxBoolean MoxCldMeshSectionOper::SectionAll(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap) {
  for (int i = 1; i <= iCurves.Size(); ++i) {
    MoxCldMeshCurve* curve = iCurves[i];
    // The vertex path test is made when the curve's turn comes, because sectioning the earlier
    // curves may have rewritten this one.
    if (!curve->IsAVertexPath() && !Section(curve, iCurves, ioMap)) return FALSE;
    // Skipped curves count as progress too. A stop takes effect between two curves, and one asked
    // after the last curve still answers FALSE.
    if (!ReportProgress(i, iCurves.Size())) return FALSE;
  }
  return TRUE;
}

MoxBoolean MoxCldMeshSectionOper::ReportProgress(int iCurve, int iNbCurves) const {
  MoxQalProgressBar* callback = GetCallback();
  return !callback || callback->SetProgress(iCurve, iNbCurves) ? TRUE : FALSE;
}

MoxBoolean MoxCldMeshSectionOper::RemoveSliverTriangles(const MoxListPtrMoxCldMeshCurve& iCurves,
                                                        const MoxCldTriangleMap& iSectioned, MoxCldTriangleMap* ioMap) {
  MoxRawCollint created, triangles;
  iSectioned.GetNewTriangles(created);
  // Only triangles still in the mesh may go to the sliver pass, so numbers that have since been
  // removed are filtered out.
  for (int t : created)
    if (_polygon->IsTriangleValid(t)) triangles.Append(t);
  // This is the normal case when every curve was a vertex path from the start.
  if (triangles.Size() == 0) return TRUE;
  MoxRef<MoxCldTriangleMap> slivers(new MoxCldTriangleMap);
  MoxRef<MoxCldRemoveSliverTrianglesOper> remove(new MoxCldRemoveSliverTrianglesOper(_polygon));
  remove->SetCapAngle(kCapAngle);
  remove->SetNeedleAngle(kNeedleAngle);
  const MoxBoolean result = remove->RunOnSelectedTriangles(triangles, iCurves, slivers.Get());
  ioMap->Update(*slivers);
  return result;
}

// Example: 20 lengths give lo = 2 and hi = 18, so the shortest one and the two longest are left
// out and 17 are averaged. With 5 lengths lo = 1 and hi = 4, and only the longest is dropped.
double MoxCldMeshSectionOper::GetTypicalSegmentLength(const MoxListPtrMoxCldMeshCurve& iCurves) {
  std::vector<double> lengths;
  for (const MoxCldMeshCurve* curve : iCurves) {
    if (!curve) continue;
    for (int i = 1; i < curve->GetNumPoints(); ++i) {
      MoxMathPoint a, b;
      curve->GetPoint(i, a);
      curve->GetPoint(i + 1, b);
      lengths.push_back(a.DistanceTo(b));
    }
  }
  // Without this exit lo and hi would both be 1 and the sum would read from an empty vector.
  if (lengths.empty()) return 0.0;
  std::sort(lengths.begin(), lengths.end());
  const size_t n = lengths.size();
  const size_t lo = std::max<size_t>(1, n / 10);
  // For a single length 9 * 1 / 10 is 0; raising hi to lo keeps the range, and so the divisor, at
  // one or more.
  const size_t hi = std::max(9 * n / 10, lo);
  double sum = 0.0;
  for (size_t k = lo; k <= hi; ++k) sum += lengths[k - 1];
  return sum / static_cast<double>(hi - lo + 1);
}

// Dereferences without a null test, so it may be called only after CurvesAcceptable has passed the
// list.
MoxBoolean MoxCldMeshSectionOper::CurvesRegular(const MoxListPtrMoxCldMeshCurve& iCurves) const {
  for (const MoxCldMeshCurve* curve : iCurves)
    if (!curve->IsRegular()) return FALSE;
  return TRUE;
}

MoxBoolean MoxCldMeshSectionOper::Section(MoxCldMeshCurve* iCurve, const MoxListPtrMoxCldMeshCurve& iCurves,
                                          MoxCldTriangleMap* ioMap) {
  MOX_ASSERT_MSG(iCurve && ioMap, "meshCurve && triangleMap");
  MoxRawCollint vertices, triangles;
  // The new vertices belong to no triangle until RefineTriangles builds triangles on them.
  if (!CreateNewVertices(*iCurve, vertices)) return FALSE;
  GetTrianglesToRefine(*iCurve, triangles);
  if (triangles.Size() == 0) return TRUE;
  MoxListPtrMoxCldMeshCurve others;
  for (MoxCldMeshCurve* curve : iCurves)
    if (curve != iCurve) others.Append(curve);
  // The other curves have to be bound before the edit, while the triangles their points refer to
  // still exist.
  const bool bound = others.Size() && _curveUpdateOper->SetPolyMeshCurves(others);
  // Holds the edits of this curve alone: the update must see the replacements made since the
  // binding, not those of earlier curves.
  MoxRef<MoxCldTriangleMap> local(new MoxCldTriangleMap);
  const MoxBoolean refined = RefineTriangles(iCurve, triangles, vertices, local.Get());
  ioMap->Update(*local);
  // The other curves follow whatever was edited, also after a failure.
  const MoxBoolean updated = !bound || _curveUpdateOper->Run(local.Get());
  if (!refined || !updated) return FALSE;
  ConvertMeshCurveToVertexPath(iCurve, vertices);
  // Confirms that the tessellation put a mesh edge between each two consecutive points.
  return iCurve->IsAVertexPath();
}

// oVertices must come in empty: entry i is then the vertex of curve point i, counted from 1, which
// the later steps rely on.
MoxBoolean MoxCldMeshSectionOper::CreateNewVertices(const MoxCldMeshCurve& iCurve, MoxRawCollint& oVertices) {
  const int n = iCurve.GetNumPoints();
  const bool closed = iCurve.IsClosedLoop() != FALSE;
  for (int i = 1; i <= n; ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int vertex = 0;
    if (closed && i == n) {
      // A loop through three edge points has four points but gets three vertices, say 101, 102,
      // 103, 101. A fourth vertex would leave the loop open.
      vertex = oVertices[1];
    } else if (!point.GetVertex(vertex)) {
      // Vertex numbers start at 1, so 0 counts as a failure even if the call itself succeeded.
      if (!_polygon->AddPoint(point.GetPosition(), vertex) || vertex == 0) return FALSE;
    }
    oVertices.Append(vertex);
  }
  return TRUE;
}

void MoxCldMeshSectionOper::GetTrianglesToRefine(const MoxCldMeshCurve& iCurve, MoxRawCollint& oTriangles) const {
  // Neighbouring points often lie on the same triangle; the set drops repeats while oTriangles
  // keeps the curve order.
  std::unordered_set<int> seen;
  auto add = [&](int iTriangle) {
    // A border edge has one triangle and reports 0 for the other.
    if (iTriangle && seen.insert(iTriangle).second) oTriangles.Append(iTriangle);
  };
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int a = 0, b = 0;
    // Vertex points add nothing: a segment that crosses a triangle's inside has at least one end
    // on a face or an edge, and that end brings the triangle in.
    if (point.GetTriangle(a)) {
      add(a);
    } else if (point.GetEdge(a, b)) {
      int t0 = 0, t1 = 0;
      _polygon->GetEdgeTriangles(a, b, t0, t1);
      add(t0);
      add(t1);
    }
  }
}

MoxBoolean MoxCldMeshSectionOper::RefineTriangles(MoxCldMeshCurve* iCurve, const MoxRawCollint& iTriangles,
                                                  const MoxRawCollint& iVertices, MoxCldTriangleMap* ioMap) {
  MoxRef<MoxCldMeshCurveSegmentOper> segments(new MoxCldMeshCurveSegmentOper(_polygon));
  // The segments of all triangles are worked out before the first one is replaced, while the curve
  // still matches the mesh.
  if (!segments->Run(iTriangles, iCurve)) return FALSE;
  for (int t : iTriangles)
    if (_polygon->IsTriangleValid(t) && !RefineTriangle(iCurve, *segments, t, iVertices, ioMap)) return FALSE;
  return TRUE;
}

MoxBoolean MoxCldMeshSectionOper::RefineTriangle(MoxCldMeshCurve* iCurve, const MoxCldMeshCurveSegmentOper& iSegments,
                                                 int iTriangle, const MoxRawCollint& iVertices,
                                                 MoxCldTriangleMap* ioMap) {
  MoxRawCollPV runs;
  MoxRawCollint triples;
  MoxBoolean tessellated = iSegments.GetMeshPointIndices(iTriangle, runs);
  if (tessellated) {
    MoxRef<MoxCldTriangleTessellateOper> tessellate(new MoxCldTriangleTessellateOper(_polygon));
    tessellated = tessellate->Run(iCurve, runs, iTriangle, triples);
  }
  // The lists in runs are released here on success and failure alike, so this stays ahead of the
  // return below.
  MoxCldUtil::ReleaseMoxListOfInt(runs);
  if (!tessellated || triples.Size() % 3 != 0) return FALSE;
  int corners[3];
  // Read before the triangle is removed. With these corners a triple (4, 0, -2) becomes
  // iVertices[4], corners[0], corners[2].
  _topologyUtil->GetVertices(iTriangle, corners);
  // Curve point k >= 1 is its vertex; 0, -1, -2 are the corners.
  auto vertexOf = [&](int iReference) { return iReference >= 1 ? iVertices[iReference] : corners[-iReference]; };
  // The new triangles go in before the old one leaves, so no corner loses
  // its last triangle on the way.
  MoxRawCollint children;
  for (int k = 1; k + 2 <= triples.Size(); k += 3) {
    const int triangle[3] = {vertexOf(triples[k]), vertexOf(triples[k + 1]), vertexOf(triples[k + 2])};
    const int child = _polygon->AddTriangle(triangle);
    if (!child) {
      // Undoes the partial work: the old triangle is still in place, so without the added children
      // its area is covered once again, and the map gets no entry.
      for (int added : children) _polygon->RemoveTriangle(added);
      return FALSE;
    }
    children.Append(child);
  }
  _polygon->RemoveTriangle(iTriangle);
  // Recorded only when all children exist, so the map never names a replacement that was rolled
  // back.
  ioMap->UpdateTriangle(iTriangle, children);
  return TRUE;
}

void MoxCldMeshSectionOper::ConvertMeshCurveToVertexPath(MoxCldMeshCurve* iCurve,
                                                         const MoxRawCollint& iVertices) const {
  MOX_ASSERT_MSG(iCurve->GetNumPoints() == iVertices.Size(), "meshCurve->GetNumPoints() == vertices.Size()");
  for (int i = 1; i <= iVertices.Size(); ++i) {
    MoxCldMeshPoint point;
    iCurve->GetMeshPoint(i, point);
    if (point.GetType() == MoxCldMeshPoint::eVertexPoint) continue;
    MoxMathPoint position;
    // The position is read back from the mesh so that the curve point and its vertex agree
    // exactly.
    _polygon->GetPoint(iVertices[i], position);
    point.SetVertex(iVertices[i]);
    point.SetPosition(position);
    iCurve->SetMeshPoint(i, point);
  }
}
