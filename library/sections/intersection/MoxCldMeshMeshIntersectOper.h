#pragma once
// The intersection of two meshes, or of every pair in a set of meshes, as
// mesh curves: curves lying on the first mesh and, on request, the same
// intersection as curves lying on the second.
//
// The bounding-volume trees (MoxCldBoundingVolumeTree, axis-aligned boxes)
// give the candidate triangle pairs; MoxCldTriangleIntersector gives each
// pair's segment; MoxCldMeshCurveCreator chains the segments on each mesh.
// A segment found again from the triangle across an edge (the intersection
// running along that edge) is kept once: segment records are hashed by
// triangle, and a segment whose ends match (within 1e-6, either way round)
// a record on a neighbouring triangle of either mesh is a duplicate.
//
// The points are located on each mesh with its resolution (TolG0 of its
// geometry factory): for unit-sized scans give the meshes a factory at
// their own scale.
//
// The progress callback (SetCallback) is consulted every few thousand
// candidate pairs; a stop answers FALSE and appends nothing. Cost: the two
// tree builds, O(T log T), then O(k) for k candidate pairs and the
// chaining, linear in the segments.

#include "MoxCldOper.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"

class MoxCldBoundingVolumeTree;
class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;
class MoxMathPoint;

class MoxCldMeshMeshIntersectOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldMeshMeshIntersectOper)
 public:
  MoxCldMeshMeshIntersectOper() = default;

  // Curves on mesh 1. FALSE for a null mesh or a stop; TRUE otherwise, also
  // when the meshes do not meet (no curve).
  MoxBoolean Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2, MoxListPtrMoxCldMeshCurve& oCurves1) const;
  // Curves on both meshes. TRUE only when both chainings succeed, so meshes
  // that do not meet give FALSE. Curves appended before a failure stay.
  MoxBoolean Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2, MoxListPtrMoxCldMeshCurve& oCurves1,
                 MoxListPtrMoxCldMeshCurve& oCurves2) const;
  // The same on trees the caller built (only read).
  MoxBoolean Run(const MoxCldBoundingVolumeTree& iTree1, const MoxCldBoundingVolumeTree& iTree2,
                 MoxListPtrMoxCldMeshCurve& oCurves1) const;
  MoxBoolean Run(const MoxCldBoundingVolumeTree& iTree1, const MoxCldBoundingVolumeTree& iTree2,
                 MoxListPtrMoxCldMeshCurve& oCurves1, MoxListPtrMoxCldMeshCurve& oCurves2) const;
  // Every pair (i, j), i < j, of the MoxCldPolygon pointers, in order of i
  // then j: the curves on mesh i are appended. FALSE when a pair failed (the
  // others still run). Each mesh's tree is built once. A null entry is a
  // fatal precondition failure. An empty set gives TRUE.
  MoxBoolean Run(const MoxRawCollPV& iMeshes, MoxListPtrMoxCldMeshCurve& oCurves) const;

 protected:
  ~MoxCldMeshMeshIntersectOper() override = default;

 private:
  // The segments: segment k lies on oTriangles1[k] of mesh 1 and
  // oTriangles2[k] of mesh 2, from oSegments[k-1][0] to oSegments[k-1][1]
  // (heap blocks of two points; the caller frees each and the array, null
  // when there is none). FALSE for a tree without mesh or a stop.
  MoxBoolean Intersect(const MoxCldBoundingVolumeTree& iTree1, const MoxCldBoundingVolumeTree& iTree2,
                       MoxRawCollint& oTriangles1, MoxRawCollint& oTriangles2, MoxMathPoint**& oSegments,
                       int& oCount) const;
  // Intersect, then the chaining on mesh 1 and, with oCurves2, on mesh 2.
  MoxBoolean IntersectAndChain(const MoxCldBoundingVolumeTree& iTree1, const MoxCldBoundingVolumeTree& iTree2,
                               MoxListPtrMoxCldMeshCurve& oCurves1, MoxListPtrMoxCldMeshCurve* oCurves2) const;
};
