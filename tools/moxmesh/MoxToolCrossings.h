#pragma once
// The work of `moxmesh crossings`, shared with the Python module: polylines
// placed on a mesh, optionally relaxed, broken at their crossings.
#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"

class MoxCldPolygon;

struct MoxToolCrossingsResult {
  int curves = 0;
  int crossings = 0;  // points at which a curve was cut
  int snapped = 0;    // edge points the relaxation moved onto a vertex
  std::vector<MoxMathSetOfPoints> pieces;
};

// Each point of each polyline goes to the nearest vertex, edge or triangle
// of iMesh (within iResolution, the mesh's TolG0, of a vertex or an edge);
// with iRelax the curves are relaxed; then they are cut at their
// crossings. False, with oError saying why, for a polyline left with fewer
// than two distinct points or pieces that could not all be made regular.
bool MoxToolBreakAtCrossings(MoxCldPolygon* iMesh, const std::vector<MoxMathSetOfPoints>& iPolylines, bool iRelax,
                             double iResolution, MoxToolCrossingsResult& oResult, std::string& oError);
