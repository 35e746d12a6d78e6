#pragma once
// Driver of the explicit (one-pass, local) smoothing operators.
//
// One Run is one pass over the listed vertices, in list order: each vertex
// asks the subclass for a target (SmoothVertex) and moves toward it by the
// intensity, in place, so later vertices already see the moved ones
// (Gauss-Seidel order). Repeated smoothing is repeated runs. Topology never
// changes. Positions are read and written in single precision.
//
// With the boundary flag off (the default), vertices on a free edge stay
// where they are, bit for bit. A vertex without neighbours stays too.
//
// The class itself has no target rule: it is used through
// MoxCldLaplacianSmoothOper and MoxCldCoonsSmoothOper, which override
// SmoothVertex only.
//
// Cost of a pass: O(sum of the valences of the listed vertices); a pass over
// a good part of the mesh first reads every triangle once (O(triangles)) so
// that it can walk flat arrays.

#include <vector>

#include "MoxCldGeometricalOper.h"
#include "MoxCldSmoothFansPrivate.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;

class MoxCldLocalSmoothOper : public MoxCldGeometricalOper {
  MOX_DECLARE_CLASS(MoxCldLocalSmoothOper)
 public:
  MoxCldLocalSmoothOper();

  // Percentage of the move toward the target, clamped to [0, 100]; default 100.
  void SetIntensity(double iIntensity);
  double GetIntensity() const { return _intensity; }
  // TRUE: vertices on free edges move like the others (their one-sided ring
  // pulls the border inward). Default FALSE.
  void SetSmoothBoundary(unsigned char iSmoothBoundary);
  unsigned char GetSmoothBoundary() const { return _smoothBoundary; }

  // One pass over the listed vertices. TRUE, also for a null mesh. Fatal on a
  // listed number outside 1..GetNbPoints(TRUE).
  MoxBoolean Run(MoxCldPolygon* iMesh, int iNbVertices, const int* iVertices) override;
  // One pass over every vertex, ascending. FALSE for a null mesh.
  MoxBoolean Run(MoxCldPolygon* iMesh) override;

 protected:
  ~MoxCldLocalSmoothOper() override;

  // Target position of a vertex during a run; the base has none (fatal).
  virtual MoxMathPoint SmoothVertex(int iVertex);

  // Ring 1 of the vertex in the mesh's ring order, without the vertex; the
  // list is emptied first. Left empty without a mesh.
  void GetNeighborVertices(int iVertex, MoxRawCollint& oVertices) const;
  // Mean position of the vertices; the origin for an empty list or without
  // a mesh (callers handle the empty ring themselves).
  MoxMathPoint ComputeAverageVertex(const MoxRawCollint& iVertices) const;
  // Current position of the vertex, widened from single precision.
  MoxMathPoint GetVertexPosition(int iVertex) const;

  MoxCldPolygon* _mesh = nullptr;  // during a run only; not referenced
  double _intensity = 100.0;
  unsigned char _smoothBoundary = 0;
  // Ring list reused by the subclasses from vertex to vertex.
  MoxRawCollint _ring;

 private:
  // Reads the fan of the vertex: its ring into _fanRing, in the mesh's ring
  // order, and whether one of its edges has a single triangle (a free edge).
  bool ReadFan(int iVertex);

  MoxCldSmoothFans _fans;        // during a run over much of the mesh
  MoxRawCollint _fanTriangles;   // fan of one vertex, asked of the mesh
  MoxRawCollint _fanRing;        // ring of _fanVertex, answered by GetNeighborVertices
  std::vector<int> _fanUses;     // per ring entry: triangles holding that edge
  int _fanVertex = 0;
};
