#pragma once
// The imprint of a plane's section curve as `moxmesh imprint` and the
// Python module's imprint() run it: optionally repair the non-manifold
// edges, find the section curve through the point (MoxToolPlaneLoop),
// imprint it (MoxCldMeshSectionOper) and optionally cut the mesh open
// along it (MoxCldMeshSliceOper), with the figures both report.
#include <string>

#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxRef.h"

class MoxCldMeshCurve;
class MoxCldPolygon;

struct MoxToolImprintOptions {
  MoxMathPoint point;
  MoxMathVector normal{0, 1, 0};
  bool slice = false, keepSlivers = false, repair = false;
};

struct MoxToolImprintResult {
  std::string error;               // empty on success
  long long removedByRepair = -1;  // -1: no repair needed or asked
  long long verticesAdded = 0, trianglesAdded = 0, trianglesReplaced = 0;
  MoxRef<MoxCldMeshCurve> path;                                                          // the imprinted vertex path
  long long componentsBefore = 0, componentsAfter = 0, holesBefore = 0, holesAfter = 0;  // with slice
};

// Edits iMesh in place; iMesh keeps what was done when error is set.
MoxToolImprintResult MoxToolImprintPlane(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions);
