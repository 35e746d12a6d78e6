// CGAL's isotropic remeshing of the whole mesh, as its documentation shows
// it: split long edges, collapse short ones, flip for valence, tangential
// relaxation, 5 iterations at the target length. Faces Surface_mesh refuses
// as non-manifold are left out and counted in the note.

#include <CGAL/Polygon_mesh_processing/remesh.h>

#include "MoxBenchCgalMesh.h"
#include "MoxRemeshingBenchMethods.h"

bool RemeshWithCgal(const MoxMeshArrays& iIn, double iLength, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut) {
  oOut.Clear();
  MoxBenchCgalMesh mesh;
  MoxBenchToCgal(iIn, ioRecorder, mesh);
  ioRecorder.Built();
  CGAL::Polygon_mesh_processing::isotropic_remeshing(faces(mesh), iLength, mesh,
                                                     CGAL::parameters::number_of_iterations(5));
  mesh.collect_garbage();
  ioRecorder.Decimated();
  MoxBenchFromCgal(mesh, oOut);
  return true;
}
