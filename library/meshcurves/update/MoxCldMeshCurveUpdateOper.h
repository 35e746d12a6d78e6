#pragma once
// Carries mesh curves across an edit that re-triangulates part of their
// mesh (refinement, sliver removal, imprinting).
//
//   MoxCldMeshCurveUpdateOper* update = new MoxCldMeshCurveUpdateOper;
//   update->SetPolyMeshCurves(curves);   // before the edit
//   ... edit the mesh, recording every replaced triangle in map ...
//   update->Run(&map);                   // curves rewritten in place
//   update->Release();
//
// Binding records, for every curve, the triangle that carries each segment
// and the two triangles on the edge of each edge point. Run re-expresses
// every point on the triangles that replaced those (a face point in the
// replacement that classifies it, an edge point on the piece of its split
// edge that holds it) and, where a segment now crosses several new
// triangles, inserts its crossings of their shared edges, so a curve that
// was regular stays regular.
//
// The curves are not owned; they must neither change nor die between
// binding and Run. Triangle numbers on the map's source side are those of
// the mesh at binding. Binding puts the mesh into its optimized state when
// it was not; the level is given back once, by Run or by Reset (binding
// again, destruction), whichever comes first.
//
// Costs: binding O(n d) for n curve points and d triangles around a vertex;
// Run O(R) for the replacement table (R replaced triangles) plus, per
// point and segment, the pairs of one replacement list.
#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollPV.h"
#include "MoxRawColldouble.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

#include <unordered_map>

class MoxCldGeometryUtil;
class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxCldTriangleMap;
class MoxMathPoint;

class MoxCldMeshCurveUpdateOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveUpdateOper)
 public:
  // Unbound.
  MoxCldMeshCurveUpdateOper() = default;

  // FALSE for a null curve, else SetPolyMeshCurves of a one-curve list.
  MoxBoolean SetPolyMeshCurve(MoxCldMeshCurve* iCurve);
  // Resets, then binds to the curves (null entries are kept and skipped).
  // An empty list: TRUE, unbound. FALSE, unbound, when the first entry is
  // null or has no mesh, or a curve lies on another mesh.
  MoxBoolean SetPolyMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves);
  // Rewrites the bound curves after the edit iMap records. A map that
  // replaced nothing: TRUE, curves untouched, still bound. Otherwise every
  // curve is updated on its own: one whose points cannot all be placed on
  // the edited mesh (a deleted vertex, a triangle deleted without
  // replacement, a point beyond its split edge), or that was regular and
  // would not stay so, keeps its old points and makes the answer FALSE;
  // the others are updated. The operator ends unbound. FALSE, nothing
  // done, when unbound or for a null map. Fatal for a map naming a
  // triangle outside the mesh or holding a 0 replacement.
  MoxBoolean Run(MoxCldTriangleMap* iMap);

 protected:
  ~MoxCldMeshCurveUpdateOper() override;

 private:
  bool IsBound() const { return _CldPolygon && _PolyTopo && _PolyGeom; }
  // The two triangles of the edge of every edge point, the one in which
  // the edge runs from its first vertex to its second first.
  void FindNeighborTrianglesOfAllEdges();
  // The triangle shared by each pair of consecutive points, and whether
  // each curve is regular.
  void FindTrianglePaths();
  // The edges shared by two triangles of iTriangles, (u, w) pairs in
  // oEdges oriented as in the first of the two; answers their count.
  int GetEdges(const MoxRawCollint& iTriangles, MoxRawCollint& oEdges) const;
  // Fills the replacement table and updates every curve; FALSE when any
  // curve failed.
  MoxBoolean UpdateCurves(const MoxRawCollint& iRefined, const MoxRawCollint* iNewTriangles);
  // Curve at 1-based position iPosition: its new points into oCurve.
  MoxBoolean UpdateCurve(int iPosition, MoxCldMeshCurve& oCurve) const;
  // Re-expresses point iIndex (1-based) of the curve at 0-based position
  // iCurve on the edited mesh.
  MoxBoolean UpdateMeshPoint(MoxCldMeshPoint& ioPoint, int iCurve, int iIndex) const;
  MoxBoolean UpdateFacePoint(MoxCldMeshPoint& ioPoint) const;
  MoxBoolean UpdateEdgePoint(MoxCldMeshPoint& ioPoint, int iCurve, int iIndex) const;
  // The point of the split edge path iPath (vertex points from a) that
  // holds position iX; FALSE beyond the path's end.
  MoxBoolean LocateOnVertexPath(const MoxCldMeshCurve& iPath, MoxCldMeshPoint& ioPoint) const;
  // Appends to ioCurve the way from iA to iB across the triangles
  // iTriangles: iB, preceded by the crossings of the segment with their
  // shared edges. With iVertexPath the way must be a vertex path. FALSE,
  // ioCurve unchanged, when the way is not regular.
  MoxBoolean Regularize(const MoxCldMeshPoint& iA, const MoxCldMeshPoint& iB, const MoxRawCollint& iTriangles,
                        MoxCldMeshCurve& ioCurve, unsigned char iVertexPath) const;
  // The kept edges of iEdges crossed by the line through a and b, sorted
  // by the parameter of the crossing (stable).
  void CrossedEdges(const MoxRawCollint& iEdges, int iFirstTriangle, const MoxMathPoint& iA, const MoxMathPoint& iB,
                    MoxRawCollint& oEdges, MoxRawColldouble& oParams) const;
  // The replacement list of source triangle iTriangle, null when none.
  const MoxRawCollint* Replacements(int iTriangle) const;
  // Unbinds: frees the records, gives back the optimized level binding
  // took (once), releases the mesh, empties the list.
  void Reset();

  MoxListPtrMoxCldMeshCurve _curves;
  MoxCldPolygon* _CldPolygon = nullptr;
  MoxCldTopologyUtil* _PolyTopo = nullptr;
  MoxCldGeometryUtil* _PolyGeom = nullptr;
  bool _wasOptimized = false;
  MoxRawCollint* _NeighborTrianglesOfEdges = nullptr;  // one per list position
  MoxRawCollint* _TrianglePaths = nullptr;             // one per list position
  MoxRawCollint _RegularCurveFlags;
  // The replacements of each replaced triangle, during Run: a hash, so that
  // an edit of a few triangles (one split per end fixed) costs no pass over
  // the whole mesh.
  std::unordered_map<int, const MoxRawCollint*> _replacements;
};
