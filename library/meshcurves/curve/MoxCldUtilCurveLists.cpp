#include "MoxCldUtilCurveLists.h"

#include "MoxCldMeshCurve.h"
#include "MoxListPtrMoxCldMeshCurve.h"

void MoxCldUtilCurveLists::ReleaseObjects(MoxListPtrMoxCldMeshCurve& ioCurves) {
  for (MoxCldMeshCurve* curve : ioCurves)
    if (curve) curve->Release();
  ioCurves.RemoveAll();
}
