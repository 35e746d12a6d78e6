// This library's quadric decimation, as an application calls it: a mesh built
// from the arrays, the operator run to a triangle count, the arrays read back.
// Compiled in only when the decimation operator is part of the build.

#include "MoxDecimationBenchDecimators.h"

#ifdef MOX_BENCH_HAVE_MOX_DECIMATE

#include "MoxCldDecimateOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshWriter.h"

bool DecimateWithMox(const MoxMeshArrays& iIn, double iKeepRatio, MoxMeshArrays& oOut) {
  oOut.Clear();
  MoxCldPolygonQal* mesh = MoxCldPolygonQal::CreateFromArrays(iIn.GetNbPoints(), iIn.xyz.data(),
                                                              iIn.GetNbTriangles(), iIn.corners.data());
  if (!mesh) return false;
  MoxCldDecimateOper* decimate = new MoxCldDecimateOper();
  decimate->SetDecimationType(MoxCldDecimateOper::ChordalDeviationDecimationType);
  decimate->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
  decimate->SetTriangleCount(MoxBenchTargetTriangles(iIn, iKeepRatio));
  const bool done = decimate->Run(mesh) != FALSE;
  decimate->Release();
  if (done) MoxMeshWriter::GetArrays(mesh, oOut);
  mesh->Release();
  return done;
}

#else

bool DecimateWithMox(const MoxMeshArrays&, double, MoxMeshArrays& oOut) {
  oOut.Clear();
  return false;
}

#endif
