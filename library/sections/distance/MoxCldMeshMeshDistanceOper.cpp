/*
 * Measures how far one mesh lies from another by projecting the vertices of one onto the other and
 * gathering the minimum, maximum and mean distance. Run resets the statistics and picks the
 * sampled mesh, then DistanceTo does the loop. The result is one-sided: the target's own vertices
 * are not measured.
 */
#include "MoxCldMeshMeshDistanceOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxMathConstants.h"
#include "MoxQalProgressBar.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshMeshDistanceOper, 1, "MoxCldOper", MOX_CLD_MODULE)

namespace {
const int kProgressStep = 4096;
}  // namespace

MoxBoolean MoxCldMeshMeshDistanceOper::Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2) {
  _sampled = 0;
  _sampledMesh = nullptr;
  if (!iMesh1 || !iMesh2) return FALSE;
  _minimum = MoxdoubleMax;
  _maximum = -MoxdoubleMax;
  _mean = 0.0;
  // On equal counts the second mesh is sampled.
  const bool firstLarger = iMesh1->GetNbVertices() > iMesh2->GetNbVertices();
  return firstLarger ? DistanceTo(iMesh1, iMesh2) : DistanceTo(iMesh2, iMesh1);
}

MoxBoolean MoxCldMeshMeshDistanceOper::DistanceTo(MoxCldPolygon* iSampled, MoxCldPolygon* iTarget) {
  if (!iSampled || !iTarget || !iTarget->PrepareProjection(TRUE)) return FALSE;
  _sampledMesh = iSampled;
  MoxQalProgressBar* callback = GetCallback();
  const int nbPoints = iSampled->GetNbPoints(TRUE);
  const double tol = 0.0;
  double sum = 0.0;
  bool stopped = false;
  for (int v = 1; v <= nbPoints && !stopped; ++v) {
    // A cancel ends the loop through its condition, not a return, so ReleaseProjection below still
    // runs.
    if (callback && v % kProgressStep == 0) stopped = !callback->SetProgress(v, nbPoints);
    if (!iSampled->IsAVertex(v) || !iSampled->CheckVertex(v)) continue;
    MoxMathPoint p, q;
    iSampled->GetPoint(v, p);
    int kind = 0, e1 = 0, e2 = 0;
    if (!iTarget->ProjectPoint(q, p, kind, e1, e2, tol)) continue;
    const double d = p.DistanceTo(q);
    if (d < _minimum) _minimum = d;
    if (d > _maximum) _maximum = d;
    sum += d;
    ++_sampled;
  }
  iTarget->ReleaseProjection();
  // Without samples the mean and the extremes keep the values Run gave them.
  if (_sampled > 0) _mean = sum / _sampled;
  return _sampled > 0 && !stopped ? TRUE : FALSE;
}
