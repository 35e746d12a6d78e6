/*
 * Runs the curve-bounded seed fill and gathers its results, timing and counts into one struct; it
 * also builds mesh curves from vertex paths. The operator runs first, its seeds, rejected vertices
 * and curve vertices are read back afterwards, and the number of selected vertices on the curves
 * is worked out last from two of those lists.
 */
#include "MoxToolCurveFill.h"

#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveSeedFillOper.h"
#include "MoxCldPolygon.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxTimer.h"

MoxCldMeshCurve* MoxToolVertexCurve(MoxCldPolygon* iMesh, const MoxRawCollint& iPath) {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
  for (int v : iPath) {
    MoxCldMeshPoint point;
    MoxMathPoint position;
    iMesh->GetPoint(v, position);
    point.SetVertex(v);
    point.SetPosition(position);
    curve->AppendPoint(point);
  }
  return curve;
}

namespace {
int SelectedOnCurves(const MoxCldPolygon& iMesh, const MoxToolCurveFill& iFill) {
  // Vertex numbers are 1-based, so the extra slot lets them index directly; slot 0 stays unused.
  std::vector<char> onCurve(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  // A flag instead of a count keeps repeats harmless: curve vertices 3,4,3 with selection 3,5 give
  // 1.
  for (int v : iFill.curveVertices) onCurve[static_cast<size_t>(v)] = 1;
  int met = 0;
  for (int v : iFill.selected) met += onCurve[static_cast<size_t>(v)];
  return met;
}
}  // namespace

bool MoxToolRunCurveFill(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxRawCollint& iSeeds, bool iLeft,
                         MoxToolCurveFill& oFill) {
  MoxRef<MoxCldMeshCurveSeedFillOper> fill(new MoxCldMeshCurveSeedFillOper);
  MoxTimer timer;
  timer.Start();
  const MoxBoolean done = iSeeds.Size() ? fill->Run(iCurves, iSeeds, oFill.selected)
                                        : fill->Run(iCurves, oFill.selected, iLeft ? TRUE : FALSE);
  timer.Stop();
  if (!done) return false;
  oFill.milliseconds = timer.GetElapsed();
  oFill.seeds = fill->GetSeeds();
  oFill.rejected = fill->GetRejectedVertices();
  oFill.curveVertices = fill->GetCurveVertices();
  oFill.groupedCurves = fill->GetNbGroupedCurves();
  // A successful run means the curves share one mesh, so the first curve's mesh sizes the flags
  // for all.
  oFill.curveVerticesMet = SelectedOnCurves(*iCurves[1]->GetPolyMesh(), oFill);
  return true;
}
