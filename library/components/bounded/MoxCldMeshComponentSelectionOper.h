#pragma once
// Selects the region of a mesh that holds a given point and is bounded by
// curves drawn on the mesh: the curves are imprinted first, so that they run
// along mesh edges, and the region is grown from the triangle under the
// point without crossing them (MoxCldSeedFillOper).
//
//   MoxCldMeshComponentSelectionOper* select = new MoxCldMeshComponentSelectionOper(mesh);
//   if (select->Run(curves, point)) select->GetSelectedTriangles(region);
//
// Every curve is first cut into the stretches that do not run along a hole
// (MoxCldMeshCurveHoleSegmentOper; a hole bounds the fill already), and all
// the stretches are imprinted in one run of MoxCldMeshSectionOper, which
// keeps each stretch valid across the edits the others make. The caller's
// curves are not changed. Imprinting changes the mesh (new vertices and
// edges along the curves), a lasting side effect of the selection.
//
// Results (replaced by each successful Run): the selected triangles, and the
// selected vertices (the corners of those triangles that lie on no curve).
// An open curve encloses nothing: the fill flows around its ends.
//
// Failures: without a mesh, Run does nothing and answers TRUE. A curve that
// is not regular or lies on another mesh answers FALSE before any edit; a
// failing imprint answers FALSE and the mesh keeps the edits made; both keep
// the previous results. Fatal: "AssertionFailed:_polygon", "AssertionFailed:
// _topologyUtil", "AssertionFailed:_geometryUtil" and
// "AssertionFailed:_polygon->IsTriangleValid(iSeedTri)" (the point projects
// onto no valid triangle).
//
// Cost: the imprint, one projection of the point (O(T) unless the mesh's
// projection is prepared), and the fill (O(T)).
#include "MoxCldTopologicalOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldGeometryUtil;
class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxMathPoint;

class MoxCldMeshComponentSelectionOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshComponentSelectionOper)
 public:
  // References iMesh (null allowed: Run then answers TRUE, selecting nothing).
  explicit MoxCldMeshComponentSelectionOper(MoxCldPolygon* iMesh);

  // The region around iPoint bounded by the curves (null entries skipped;
  // an empty list selects the point's whole component).
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxMathPoint& iPoint);
  // The same with a list of one curve.
  MoxBoolean Run(MoxCldMeshCurve* iCurve, const MoxMathPoint& iPoint);
  using MoxCldOper::Run;

  // Copies of the results of the last successful Run.
  void GetSelectedTriangles(MoxRawCollint& oTriangles) const { oTriangles = _selectedTriangles; }
  void GetSelectedVertices(MoxRawCollint& oVertices) const { oVertices = _selectedVertices; }

 protected:
  ~MoxCldMeshComponentSelectionOper() override;

 private:
  // The stretches of every curve that do not run along a hole, imprinted
  // in one run into oWalls (new curves, the caller's to release).
  MoxBoolean EmbedCurves(const MoxListPtrMoxCldMeshCurve& iCurves, MoxListPtrMoxCldMeshCurve& oWalls);
  // The triangle under the point.
  int SeedTriangle(const MoxMathPoint& iPoint) const;
  // The fill from iSeedTri stopped by the walls, into the results.
  void Select(int iSeedTri, const MoxListPtrMoxCldMeshCurve& iWalls);

  MoxCldPolygon* _polygon = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxRawCollint _selectedVertices;
  MoxRawCollint _selectedTriangles;
};
