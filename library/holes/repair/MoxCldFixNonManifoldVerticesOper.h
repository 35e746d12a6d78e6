#pragma once
// Repairs boundary vertices where two or more separate fans of triangles
// touch (bow-ties along holes): each fan gets its own new vertex at the old
// position and its triangles are re-created on it, with the same corner
// order, under new numbers. The old vertex is left without triangles (not
// removed). A fan is a set of triangles around the vertex connected through
// shared edges.
//
// Only vertices on a hole whose ring holds more than two hole vertices are
// examined; a vertex with several fans elsewhere (an interior pinch, where
// closed fans touch) is left as it is. Run MoxCldFixNonManifoldEdgesOper
// first: fans are traced through the mesh's neighbours, which are ambiguous
// along edges with more than two triangles.
//
// Cost: O(T) to find the hole vertices, O(d^2) per hole vertex to find the
// candidates (d triangles around a vertex), then O(d^3) per candidate to
// build its fans.

#include <vector>

#include "MoxCldOper.h"
#include "MoxRawCollPV.h"

class MoxCldGeometryUtil;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxMathPoint;

class MoxCldFixNonManifoldVerticesOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldFixNonManifoldVerticesOper)
 public:
  MoxCldFixNonManifoldVerticesOper();

  // TRUE when the run would split a vertex; FALSE for a null mesh. The mesh
  // is not changed.
  MoxBoolean HasNonManifoldVertices(MoxCldPolygon* iMesh);
  // The vertices the run would split, ascending; answers their number (0
  // for a null mesh). The mesh is not changed.
  int GetNonManifoldVertices(MoxCldPolygon* iMesh, MoxRawCollint& oVertices);
  // Every vertex whose triangles form more than one fan, ascending, whether
  // the run treats it or not (interior pinches included); answers their
  // number. The mesh is not changed. O(V d^3).
  int GetVerticesWithSeveralFans(MoxCldPolygon* iMesh, MoxRawCollint& oVertices);

  // Splits every such vertex, in ascending order, and calls the mesh's
  // NotifyChanged when it split any. FALSE only for a null mesh.
  MoxBoolean Run(MoxCldPolygon* iMesh) override;
  using MoxCldOper::Run;

  // What the last Run did: vertices split, and new vertices made for their fans.
  int GetNbSplitVertices() const { return _nbSplitVertices; }
  int GetNbNewVertices() const { return _nbNewVertices; }

 protected:
  ~MoxCldFixNonManifoldVerticesOper() override;

 private:
  MoxBoolean Setup(MoxCldPolygon* iMesh);
  void Cleanup();
  void GetPossibleNonManifoldVertices(MoxRawCollint& oVertices);
  MoxBoolean IsVertexNonManifold(int vertex);
  // Fans are new MoxRawCollint objects; the caller deletes them.
  void BuildTriangleFans(const MoxRawCollint& iTriangles, MoxRawCollPV& oFans);
  MoxBoolean AddTriangleToFan(MoxRawCollint& ioFan, int iTriangle);
  void CreateNewVertices(const MoxMathPoint& iPoint, int iCount, MoxRawCollint& oNewVertices);
  void FixTriangles(int vertex, const MoxRawCollPV& triangleFans, const MoxRawCollint& newVertices);
  MoxBoolean FixNonManifoldVertex(int vertex);
  int CountFans(int iVertex);
  // IsHoleVertex, answered from _holeVertices while a candidate scan runs.
  MoxBoolean IsHole(int iVertex) const;
  static void DeleteFans(MoxRawCollPV& ioFans);

  MoxCldPolygon* _polygon = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  // During a candidate scan: 1 for the ends of free edges, which are exactly
  // the hole vertices; empty otherwise.
  unsigned char* _holeVertices = nullptr;  // marks per vertex number, or null
  int _nbSplitVertices = 0;
  int _nbNewVertices = 0;
};
