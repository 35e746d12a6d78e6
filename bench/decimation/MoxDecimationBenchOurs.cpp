// This library's quadric decimation, as an application calls it: a mesh built
// from the 1-based arrays as they are (no copy of the soup), the operator run
// to a triangle count with the boundary quadrics on (as `moxmesh decimate`
// runs it), the arrays read back. Compiled only when the
// decimation operator is part of the build.

#include "MoxCldDecimateOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxDecimationBenchDecimators.h"
#include "MoxMeshWriter.h"

bool DecimateWithMox(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut) {
  oOut.Clear();
  MoxCldPolygonQal* mesh = MoxCldPolygonQal::CreateFromArrays(iIn.GetNbPoints(), iIn.xyz.data(),
                                                              iIn.GetNbTriangles(), iIn.corners.data());
  if (!mesh) {
    ioRecorder.Note("mesh not built");
    return false;
  }
  ioRecorder.Built();

  MoxCldDecimateOper* decimate = new MoxCldDecimateOper();
  decimate->SetDecimationType(MoxCldDecimateOper::ChordalDeviationDecimationType);
  decimate->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
  decimate->SetTriangleCount(MoxBenchTargetTriangles(iIn, iKeepRatio));
  decimate->SetBoundaryQuadrics(TRUE);
  const bool done = decimate->Run(mesh) != FALSE;
  decimate->Release();
  ioRecorder.Decimated();

  if (done) MoxMeshWriter::GetArrays(mesh, oOut);
  mesh->Release();
  return done;
}
