// The curve-list release of MoxCldUtil, kept beside the curves so that the
// framework's utilities do not depend on them.
#include "MoxCldMeshCurve.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"

void MoxCldUtil::ReleaseObjects(MoxListPtrMoxCldMeshCurve& ioCurves) {
  for (MoxCldMeshCurve* curve : ioCurves)
    if (curve) curve->Release();
  ioCurves.RemoveAll();
}
