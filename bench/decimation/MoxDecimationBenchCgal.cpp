// CGAL's edge collapse with the Garland-Heckbert plane quadrics (cost and
// optimal placement), stopped at the edge-count ratio; on a closed mesh the
// edges and the triangles shrink in the same ratio. Faces Surface_mesh
// refuses as non-manifold are left out and counted in the note. Compiled
// only when Debian's packages of CGAL and Eigen are found.

#include <string>
#include <vector>

#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/Count_ratio_stop_predicate.h>
#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/GarlandHeckbert_plane_policies.h>
#include <CGAL/Surface_mesh_simplification/edge_collapse.h>

#include "MoxBenchCgalMesh.h"
#include "MoxDecimationBenchDecimators.h"

namespace {
typedef MoxBenchCgalKernel Kernel;
typedef MoxBenchCgalMesh CgalMesh;
namespace SMS = CGAL::Surface_mesh_simplification;
}  // namespace

bool DecimateWithCgal(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut) {
  oOut.Clear();
  CgalMesh mesh;
  MoxBenchToCgal(iIn, ioRecorder, mesh);
  ioRecorder.Built();

  SMS::Count_ratio_stop_predicate<CgalMesh> stop(iKeepRatio);
  SMS::GarlandHeckbert_plane_policies<CgalMesh, Kernel> policies(mesh);
  SMS::edge_collapse(mesh, stop,
                     CGAL::parameters::get_cost(policies.get_cost()).get_placement(policies.get_placement()));
  mesh.collect_garbage();
  ioRecorder.Decimated();
  MoxBenchFromCgal(mesh, oOut);
  return true;
}
