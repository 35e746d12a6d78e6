/*
 * Remeshes a triangle mesh towards an edge length: the input arrays become a mesh, the operator
 * works on it in place, and the mesh is read back into arrays.
 */
#include <cstdlib>

#include "MoxCldMeshOptimizeOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxRef.h"
#include "MoxRemeshingBenchMethods.h"

double MoxBenchOursScale = 1.0;

bool RemeshWithMox(const MoxMeshArrays& iIn, double iLength, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut) {
  oOut.Clear();
  MoxRef<MoxCldPolygonQal> mesh(MoxCldPolygonQal::CreateFromArrays(iIn.GetNbPoints(), iIn.xyz.data(),
                                                                  iIn.GetNbTriangles(), iIn.corners.data()));
  if (!mesh) return false;
  ioRecorder.Built();
  MoxRef<MoxCldMeshOptimizeOper> oper(new MoxCldMeshOptimizeOper);
  oper->SetPolyMesh(mesh.Get());
  // With iLength 3 and a scale of 1, the two length bounds are 2.4 and 4.
  oper->SetParameters(0.8 * iLength * MoxBenchOursScale, 4.0 / 3.0 * iLength * MoxBenchOursScale, 10.0);
  const bool done = oper->Run() != 0;
  ioRecorder.Decimated();
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  if (!mesh->GetArrays(nbPoints, xyz, nbTriangles, corners)) return false;
  oOut.xyz.assign(xyz, xyz + 3 * nbPoints);
  oOut.corners.assign(corners, corners + 3 * nbTriangles);
  std::free(xyz);
  std::free(corners);
  // A failed run still hands back the arrays read above.
  return done;
}
