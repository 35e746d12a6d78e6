#pragma once
// The refine pass: splits every edge longer than the threshold (a squared
// length) at its single-precision midpoint, again and again until every
// piece is at most the threshold. Each half takes a quarter of the split
// edge's data (no length is recomputed); a midpoint between two source
// vertices becomes a source vertex.
//
// Each of the edge's one or two triangles (c, a, b) is replaced by
// (c, a, m) and (c, m, b) in its own corner order, and gets the edge (c, m).
// An edge with more than two triangles is left alone, and so is every edge
// of a stuck triangle: one that repeats a corner or has a crowded edge, and,
// from there, every triangle across a long edge of a stuck one. Around a
// long edge that cannot be split, splitting the triangles beside it would
// leave a triangle on it with a long edge again, without end.
//
// With a faces table: each split of a table triangle adds the two created
// triangles to the table and then removes the deleted one, at once, so the
// table holds valid triangles only, also when a triangle made in the pass
// is split again (the pass's created and deleted lists record them). A triangle outside the table whose edge is split (the region's
// border) is split too, but its new edge (c, m) stays out of the edge set.
// Cost per split: O(d) mesh edits.

#include "MoxCldPolyEdgeListProcessOper.h"
#include <vector>

#include "MoxRawCollint.h"

class MoxCldPolyEdgeListRefineOper : public MoxCldPolyEdgeListProcessOper {
 protected:
  void Initialize() override;
  void Process() override;
  void ProcessWithFaces() override;
  void Finish() override;
  // A half or new edge still queued: it is in the mesh, so it joins the set.
  void Abandon(MoxCldPolyEdge* iEdge) override;

 private:
  void Split(bool iWithFaces);
  // The halves a-m and m-b: queued again when still long, else inserted.
  void AddHalves(int iVertexA, int iVertexB, int iMiddle, double iHalfData);
  // Replaces the triangle by its two halves at m; iInRegion: also the
  // table's lists and the new edge (c, m).
  void SplitTriangle(int iTriangle, int iVertexA, int iVertexB, int iMiddle, bool iWithFaces);
  // Inserts a long edge flagged 0 into the queue only, a short one flagged 1
  // into the set.
  void Place(MoxCldPolyEdge* iEdge);
  bool AddMidpoint(int iVertexA, int iVertexB, int& oMiddle) const;
  // The stuck marks, at the start of the pass: O(T) plus the spread.
  void MarkStuckTriangles();
  bool IsStuck(int iTriangle) const;

  MoxRawCollint _CreatedTriangles, _DeletedTriangles;
  std::vector<unsigned char> _Stuck;  // per triangle number at the pass's start
};
