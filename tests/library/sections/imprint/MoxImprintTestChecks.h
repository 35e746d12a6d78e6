#pragma once
// What the imprint and slice tests measure on a mesh: its holes (free-edge
// loops) with their positions, its pieces and its closedness, in one value
// to compare before and after.
#include <algorithm>
#include <array>
#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshPieces.h"
#include "MoxRef.h"
#include "MoxSurfaceChecks.h"

using MoxSortedPositions = std::vector<std::array<double, 3>>;

struct MoxImprintCensus {
  int vertices = 0, triangles = 0, pieces = 0;
  MoxClosedness closedness;
  std::vector<MoxSortedPositions> holes;  // the positions of each hole, sorted, closing point once
};

inline MoxSortedPositions MoxSortedHolePositions(const MoxCldMeshCurve& iHole) {
  MoxSortedPositions positions;
  const int n = iHole.GetNumPoints() - (iHole.IsClosedLoop() ? 1 : 0);
  for (int i = 1; i <= n; ++i) {
    MoxMathPoint p;
    iHole.GetPoint(i, p);
    positions.push_back({p.GetX(), p.GetY(), p.GetZ()});
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

inline MoxImprintCensus MoxTakeImprintCensus(MoxCldPolygon* iMesh) {
  MoxImprintCensus census;
  census.vertices = iMesh->GetNbVertices();
  census.triangles = iMesh->GetNbTriangles(FALSE);
  census.pieces = MoxCountPieces(*iMesh).count;
  census.closedness = MoxCheckClosedness(iMesh);
  MoxListPtrMoxCldMeshCurve holes;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(iMesh, holes);
  for (const MoxCldMeshCurve* hole : holes) census.holes.push_back(MoxSortedHolePositions(*hole));
  MoxCldUtil::ReleaseObjects(holes);
  return census;
}

// The holes of iAfter that iBefore does not have (by their positions).
inline std::vector<MoxSortedPositions> MoxNewHoles(const MoxImprintCensus& iBefore, const MoxImprintCensus& iAfter) {
  std::vector<MoxSortedPositions> added;
  std::vector<MoxSortedPositions> old = iBefore.holes;
  for (const MoxSortedPositions& hole : iAfter.holes) {
    auto found = std::find(old.begin(), old.end(), hole);
    if (found == old.end())
      added.push_back(hole);
    else
      old.erase(found);
  }
  return added;
}
