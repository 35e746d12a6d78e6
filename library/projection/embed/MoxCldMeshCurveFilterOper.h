#pragma once
// Removes redundant back-and-forth points from mesh curves: the middle
// point q of three consecutive points (p, q, r) goes when the curve gains
// nothing by passing through it:
//
//   p      q       r       q is removed when
//   edge   vertex  edge    p and r lie on one edge and q is one of its ends
//   edge   edge    edge    all three lie on one edge
//   vertex edge    vertex  p and r are one vertex, an end of q's edge
//   edge   face    edge    p and r both lie on q's triangle
//
// Every other triple stays. After a removal at triple i the scan goes on at
// triple max(1, i - 1): the triples before it are unchanged and held no
// redundant point, so the result equals a scan restarted from the first
// triple after every removal, at linear cost.
//
// The mesh is held in its optimized state for the operator's life.
//
// Cost: O(n) per curve of n points (each point enters and leaves the scan
// at most once).
#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldMeshCurveFilterOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveFilterOper)
 public:
  // References iMesh, optimizes it when it is not, and builds the topology
  // utility on it. A null mesh leaves no utility: Run is then fatal
  // ("AssertionFailed:_topologyUtil").
  explicit MoxCldMeshCurveFilterOper(MoxCldPolygon* iMesh);

  // Filters one curve in place. FALSE for a null curve.
  MoxBoolean Run(MoxCldMeshCurve* iCurve);
  // Filters the curves in list order and stops at the first FALSE (a null
  // entry), which it answers; TRUE for an empty list.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves);

 protected:
  // Gives back the optimized state it took, releases the mesh and utility.
  ~MoxCldMeshCurveFilterOper() override;

 private:
  MoxBoolean FilterMeshCurve(MoxCldMeshCurve* iCurve) const;
  // Whether q is redundant between p and r (the table above).
  bool IsRedundant(const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ, const MoxCldMeshPoint& iR) const;

  MoxCldPolygon* _mesh = nullptr;
  bool _wasOptimized = true;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
};
