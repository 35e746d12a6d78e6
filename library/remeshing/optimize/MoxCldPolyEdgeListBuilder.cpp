/*
 * Collects triangle edges into a cleared edge set, relying on Insert to refuse a pair that another
 * triangle already brought.
 */
#include "MoxCldPolyEdgeListBuilder.h"

#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"

void MoxCldPolyEdgeListBuilder::InsertTriangleEdges(int iTriangle, MoxCldPolyEdgeList& ioEdges) const {
  int c[3];
  if (!_polyMesh->GetTriangle(iTriangle, c)) return;
  // Corners 4, 4, 9 skip (4, 4) and offer (4, 9) and (9, 4), which the set keeps as one edge.
  for (int k = 0; k < 3; ++k)
    if (c[k] != c[(k + 1) % 3]) ioEdges.Insert(c[k], c[(k + 1) % 3]);
}

unsigned char MoxCldPolyEdgeListBuilder::Run(MoxCldPolyEdgeList& oEdges) const {
  if (!_polyMesh) return 0;
  oEdges.Clear();
  const int highest = _polyMesh->GetNbTriangles(1);
  for (int t = 1; t <= highest; ++t) InsertTriangleEdges(t, oEdges);
  return 1;
}

unsigned char MoxCldPolyEdgeListBuilder::Run(const MoxRawCollint& iTriangles, MoxCldPolyEdgeList& oEdges) const {
  if (!_polyMesh) return 0;
  oEdges.Clear();
  for (int t : iTriangles) InsertTriangleEdges(t, oEdges);
  return 1;
}
