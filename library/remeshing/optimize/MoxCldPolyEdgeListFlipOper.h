#pragma once
// The flip pass: flips an edge of two nearly coplanar triangles when that
// raises the smallest of their six angles by at least 0.001 radians. The
// threshold is the flip angle (radians): the two triangles' normals, before
// and after, at most that far apart, so 0 flips exactly coplanar pairs only.
//
// Edges between two source vertices are never queued. An edge with other
// than two triangles is left alone, and so is any pair the mesh refuses to
// flip (inconsistently oriented or degenerate): the edge set changes, and
// the counter counts, only flips the mesh made. A flipped edge (a, b) leaves
// the set for (c, d); its four neighbouring edges are queued again.
// Positions are read in single precision. Cost per edge: O(d).

#include "MoxCldPolyEdgeListProcessOper.h"
#include "MoxRawCollint.h"

class MoxCldPolyEdgeListFlipOper : public MoxCldPolyEdgeListProcessOper {
 protected:
  void Initialize() override;
  void Process() override;
  void ProcessWithFaces() override {}
  void Finish() override {}

 private:
  // The flip tests on t0 = (c, x, ...) and t1 = (d, y, ...).
  bool WorthFlipping(int iC, int iX, int iD, int iY) const;
  void Requeue(int iVertexA, int iVertexB);
  void AfterFlip(int iVertexA, int iVertexB, int iC, int iD);

  mutable MoxRawCollint _Scratch;
};
