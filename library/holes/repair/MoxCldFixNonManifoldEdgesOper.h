#pragma once
// Repairs edges shared by more than two triangles by deleting triangles:
// along each such edge the first two non-degenerate triangles of the mesh's
// list (ascending triangle number) stay, every further one and every
// degenerate one (a repeated corner) is deleted. Surviving triangles keep
// their numbers, corners and orientation; no vertex or triangle is added.
//
// Deleting triangles can leave vertices where separate fans touch; run
// MoxCldFixNonManifoldVerticesOper afterwards to split them.
//
// Cost: O(T) to list the edges, then O(d) per non-manifold edge, d the
// number of triangles around a vertex.

#include "MoxCldOper.h"

class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxCldTriangleMap;

class MoxCldFixNonManifoldEdgesOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldFixNonManifoldEdgesOper)
 public:
  MoxCldFixNonManifoldEdgesOper();

  // TRUE when some edge has more than two triangles; FALSE for a null mesh.
  // The mesh is not changed.
  MoxBoolean HasNonManifoldEdges(MoxCldPolygon* iMesh);

  // Repairs the mesh in place and calls its NotifyChanged. With a map, every
  // deleted triangle is recorded in it as deleted without replacement. FALSE
  // for a null mesh, and when a triangle of a non-manifold edge names a
  // neighbour across that edge that the edge does not hold (the repair then
  // stops; deletions made so far stay). A manifold mesh is left as it is.
  MoxBoolean Run(MoxCldPolygon* iMesh, MoxCldTriangleMap* iMap);
  // The other entry points of the operator base answer FALSE.
  using MoxCldOper::Run;

  // Triangles the last Run deleted.
  int GetNbDeletedTriangles() const { return _nbDeletedTriangles; }

 protected:
  ~MoxCldFixNonManifoldEdgesOper() override;

 private:
  MoxBoolean Setup(MoxCldPolygon* iMesh);
  void Cleanup();
  MoxBoolean FixNonManifoldEdgesByDeletionOfTriangles(MoxCldPolygon* iMesh, MoxCldTriangleMap* iMap);

  MoxCldPolygon* _polygon = nullptr;
  MoxBoolean _wasOptimized = FALSE;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  int _nbDeletedTriangles = 0;
};
