#pragma once
// Finds every hole of a mesh (a closed chain of free edges, edges with a
// triangle on one side only) and hands each one out as a closed mesh curve
// of vertex points.
//
// A hole with n free edges is a curve of n + 1 points whose last point
// repeats the first. Each step runs along a free edge in the direction that
// edge has in its triangle, so the mesh lies on the left of the walk seen
// from the normals' side. The first point is the first end of the first free
// edge (in edge order 0, 1, 2) of the lowest-numbered triangle on the hole,
// and holes come in increasing order of that triangle. A vertex where
// several fans meet appears once per passage.
//
// A walk that cannot come back to its first edge (a damaged mesh: the turn
// around a vertex fails, the walk runs into a triangle of another hole, or
// it goes round a cycle that misses its start) is not a hole: its curve is
// dropped, and its triangles keep its (unused) number so that no other walk
// starts from them.
//
// Cost: one pass over the triangle numbers, O(1) per triangle, plus O(d) per
// free edge for the walks, d the number of triangles around a vertex; one
// flag per triangle number.

#include "MoxCldOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldHolesExtractOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldHolesExtractOper)
 public:
  MoxCldHolesExtractOper();

  // Appends one new curve per hole to oHoles (which is not emptied first);
  // the caller receives one reference to each. TRUE in every case, also for
  // a null mesh (nothing appended) and when some walks failed. Fatal when
  // called while running.
  MoxBoolean Run(MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& oHoles);
  // The other entry points of the operator base answer FALSE.
  using MoxCldOper::Run;

 protected:
  ~MoxCldHolesExtractOper() override;

 private:
  void Initialize(MoxCldPolygon* iMesh);
  // Starts a walk from every valid triangle that carries a free edge and no
  // flag yet; answers the number of walks that closed.
  int FindAllHoles();
  // Walks the hole through the free edge (iFirstVertex, iSecondVertex) of
  // iStartTriangle. TRUE when the walk came back to that edge; on FALSE the
  // curve is dropped and its list entry left null.
  MoxBoolean ConstructHole(int iStartTriangle, int iFirstVertex, int iSecondVertex);
  // Releases the curves under construction and empties both lists.
  void ClearAllHoles();
  void Finalize();

  MoxCldPolygon* _CldPolygon = nullptr;
  MoxCldTopologyUtil* _PolyTopo = nullptr;
  // Per triangle number: 0, or the number of the hole whose walk reached it.
  MoxRawCollint _TriangleFlags;
  // One reference per curve; a null entry keeps the number of a failed walk.
  MoxListPtrMoxCldMeshCurve _holes;
};
