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
// Cost of a pass: O(sum of the valences of the listed vertices). A pass over
// a good part of the mesh reads the rings of the whole mesh into a table
// first (O(triangles + vertices)), which the operator keeps: the next such
// pass compares the triangles with it (O(triangles)) and reuses it when they
// are unchanged. The table takes about 16 bytes per triangle, plus 12 bytes
// per vertex for a copy of the positions that such a pass reads.

#include <memory>
#include <vector>

#include "MoxBuffer.h"
#include "MoxCldGeometricalOper.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxCldSmoothFans;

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
  // list is emptied first. Without a mesh (outside a run) the list is left
  // as it is.
  void GetNeighborVertices(int iVertex, MoxRawCollint& oVertices) const;
  // The same ring without a copy: answers its size and points oRing at it
  // (valid until the next ring query); 0 and null without a mesh.
  int GetNeighborRing(int iVertex, const int*& oRing) const;
  // Mean position of the vertices; the origin for an empty list or without
  // a mesh (callers handle the empty ring themselves).
  MoxMathPoint ComputeAverageVertex(const MoxRawCollint& iVertices) const;
  MoxMathPoint ComputeAverageVertex(const int* iVertices, int iNbVertices) const;
  // Current position of the vertex, widened from single precision.
  MoxMathPoint GetVertexPosition(int iVertex) const;

  MoxCldPolygon* _mesh = nullptr;  // during a run only; not referenced
  double _intensity = 100.0;
  unsigned char _smoothBoundary = 0;
  mutable MoxRawCollint _ringScratch;  // for GetNeighborRing outside the driver's vertex

 private:
  // The table of rings and the float positions for a pass over much of the
  // mesh; false when they cannot be had (the pass then asks the mesh).
  bool PrepareFans();
  // Reads the ring and the free-edge flag of the vertex for SmoothVertex and
  // GetNeighborVertices; answers the flag.
  bool ReadFan(int iVertex);
  // The position of a point: from the copy during a large pass, else from
  // the mesh into oCopy.
  const float* PositionOf(int iVertex, float oCopy[3]) const {
    if (_useFans && iVertex >= 1 && static_cast<size_t>(iVertex) < _positions.size() / 3)
      return &_positions[3 * static_cast<size_t>(iVertex)];
    return MeshPosition(iVertex, oCopy);
  }
  const float* MeshPosition(int iVertex, float oCopy[3]) const;

  // Rings of the whole mesh for passes over much of it, kept from one run to
  // the next and reused while the triangles are the same.
  std::unique_ptr<MoxCldSmoothFans> _fans;
  bool _useFans = false;
  MoxRawCollint _fanTriangles;  // fan of one vertex, asked of the mesh
  MoxRawCollint _fanRing;       // ring of one vertex read without the table
  std::vector<int> _fanUses;
  // Single-precision positions of every point during a pass over much of the
  // mesh, kept equal to the mesh's as vertices move: denser to read than
  // the mesh's own storage, and read without a call per neighbour. Taken
  // again at the start of every such pass; the storage stays for the next.
  MoxBuffer<float> _positions;
  // The ring read last, answered by GetNeighborVertices for that vertex.
  int _fanVertex = 0;
  const int* _fanRingData = nullptr;
  int _fanRingSize = 0;
};
