#pragma once
// Coons smoothing: the target is 1.5 times the one-ring mean minus 0.5 times
// the mean of the opposite vertices (across the far edge of each triangle
// around the vertex), which follows the local curvature better than the
// plain mean. A vertex without opposite vertices (all far edges free) falls
// back to the one-ring mean; a vertex without neighbours stays in place.

#include "MoxCldLocalSmoothOper.h"

class MoxCldCoonsSmoothOper : public MoxCldLocalSmoothOper {
  MOX_DECLARE_CLASS(MoxCldCoonsSmoothOper)
 public:
  MoxCldCoonsSmoothOper() = default;

 protected:
  ~MoxCldCoonsSmoothOper() override = default;
  MoxMathPoint SmoothVertex(int iVertex) override;

  // Appends (the list is not emptied), for each triangle around the vertex in
  // the mesh's order, the third corner of the triangle across its far edge;
  // free far edges, degenerate triangles and degenerate neighbours add
  // nothing. Repeats are kept. No-op without a mesh.
  void GetOppositeVertices(int iVertex, MoxRawCollint& oVertices) const;

 private:
  MoxRawCollint _opposite;  // reused from vertex to vertex
  mutable MoxRawCollint _triangles;
};
