#pragma once
// The curve-bounded seed fill (MoxCldMeshCurveSeedFillOper) in the form the
// tool's fill and the Python module report it.

#include "MoxRawCollint.h"

class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;

struct MoxToolCurveFill {
  MoxRawCollint selected, seeds, rejected;
  MoxRawCollint curveVertices;  // as the curves pass through them, with repetitions
  int groupedCurves = 0;
  int curveVerticesMet = 0;  // selected vertices on a curve
  double milliseconds = 0.0;
};

// A new curve (one reference) of the vertex points of iPath.
MoxCldMeshCurve* MoxToolVertexCurve(MoxCldPolygon* iMesh, const MoxRawCollint& iPath);

// Floods from iSeeds when there are any, else from the seeds found on the
// left (iLeft) or right of the curves. False when the operator answers FALSE
// (curves not regular or not on one mesh, a seed that is no vertex, memory).
bool MoxToolRunCurveFill(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxRawCollint& iSeeds, bool iLeft,
                         MoxToolCurveFill& oFill);
