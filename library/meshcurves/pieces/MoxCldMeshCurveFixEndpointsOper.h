#pragma once
// Turns every end of an open mesh curve that lies inside a triangle (a face
// point) into a mesh vertex, by splitting that triangle in three around a
// new vertex at the point, and carries every curve of the list across each
// split (MoxCldMeshCurveUpdateOper).
//
// Each split adds one vertex and, net, two triangles; the surface and its
// topology are unchanged. Closed curves are left alone; the updated curves
// stay regular when they were. Each split binds the update only to the
// curves that touch the split triangle (a point on it, its corners included,
// or a segment inside it): no other curve can change.
//
// The mesh is held in its optimized state for the operator's life.
//
// Cost: O(n d) for n points of all curves to index them by triangle, then
// per split the binding and update of the curves that touch it.
#include "MoxCldTopologicalOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxTypes.h"

#include <unordered_map>
#include <vector>

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxCldTriangleMap;

class MoxCldMeshCurveFixEndpointsOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshCurveFixEndpointsOper)
 public:
  // References iMesh (null allowed: Run is then fatal) and optimizes it when
  // it is not.
  explicit MoxCldMeshCurveFixEndpointsOper(MoxCldPolygon* iMesh);

  // Fixes the ends of every non-null curve, in list order, and composes
  // every replacement into ioMap (fatal when null). FALSE, nothing edited,
  // for a non-empty list whose first entry is null or that holds a curve on
  // another mesh. FALSE when an update fails: the loop stops there, ioMap
  // holds the replacements made so far, later curves stay as they are.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  // The same with a local map.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves);
  // The same for one curve (FALSE for null).
  MoxBoolean Run(MoxCldMeshCurve* iCurve);
  using MoxCldOper::Run;

 protected:
  ~MoxCldMeshCurveFixEndpointsOper() override;

 private:
  // Curve positions (1-based) per triangle they touch, possibly repeated.
  using CurveIndex = std::unordered_map<int, std::vector<int>>;

  MoxBoolean PreprocessEndPoints(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  // Splits the face point's triangle around a new vertex at its position;
  // ioTriangle receives the split triangle, ioMap (when given) the
  // replacement. FALSE, mesh untouched, for a triangle that is not valid or
  // a vertex that cannot be added.
  MoxBoolean PreprocessFacePoint(const MoxCldMeshPoint& iPoint, int& ioTriangle, MoxCldTriangleMap* ioMap);
  // Whether every non-null entry lies on this mesh and the first is not null.
  bool CurvesOnMesh(const MoxListPtrMoxCldMeshCurve& iCurves) const;
  // Indexes curve iPosition under every triangle its points lie on.
  void IndexCurve(const MoxCldMeshCurve& iCurve, int iPosition, CurveIndex& ioIndex) const;
  // Splits at face point iPoint and updates the curves that touch its
  // triangle, composing the replacement into ioMap.
  MoxBoolean FixFacePoint(const MoxCldMeshPoint& iPoint, const MoxListPtrMoxCldMeshCurve& iCurves,
                          CurveIndex& ioIndex, MoxCldTriangleMap* ioMap);

  MoxCldPolygon* _polygon = nullptr;
  bool _wasOptimized = true;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
};
