// CGAL's edge collapse with the Garland-Heckbert plane quadrics (cost and
// optimal placement), stopped at the edge-count ratio; on a closed mesh the
// edges and the triangles shrink in the same ratio. Faces Surface_mesh
// refuses as non-manifold are left out and counted in the note. Compiled
// only when Debian's packages of CGAL and Eigen are found.

#include <string>
#include <vector>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/Count_ratio_stop_predicate.h>
#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/GarlandHeckbert_plane_policies.h>
#include <CGAL/Surface_mesh_simplification/edge_collapse.h>

#include "MoxDecimationBenchDecimators.h"

namespace {
typedef CGAL::Simple_cartesian<double> Kernel;
typedef CGAL::Surface_mesh<Kernel::Point_3> CgalMesh;
namespace SMS = CGAL::Surface_mesh_simplification;
}  // namespace

bool DecimateWithCgal(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut) {
  oOut.Clear();
  CgalMesh mesh;
  mesh.reserve(iIn.GetNbPoints(), 3 * iIn.GetNbTriangles() / 2, iIn.GetNbTriangles());
  std::vector<CgalMesh::Vertex_index> handles(iIn.GetNbPoints());
  for (int v = 0; v < iIn.GetNbPoints(); ++v)
    handles[v] = mesh.add_vertex(Kernel::Point_3(iIn.xyz[3 * v], iIn.xyz[3 * v + 1], iIn.xyz[3 * v + 2]));
  int refused = 0;
  for (int t = 0; t < iIn.GetNbTriangles(); ++t) {
    const int* c = &iIn.corners[3 * t];
    if (mesh.add_face(handles[c[0] - 1], handles[c[1] - 1], handles[c[2] - 1]) == CgalMesh::null_face()) ++refused;
  }
  if (refused) ioRecorder.Note(std::to_string(refused) + " input triangles refused (non-manifold)");
  ioRecorder.Built();

  SMS::Count_ratio_stop_predicate<CgalMesh> stop(iKeepRatio);
  SMS::GarlandHeckbert_plane_policies<CgalMesh, Kernel> policies(mesh);
  SMS::edge_collapse(mesh, stop,
                     CGAL::parameters::get_cost(policies.get_cost()).get_placement(policies.get_placement()));
  mesh.collect_garbage();
  ioRecorder.Decimated();

  oOut.xyz.reserve(3 * mesh.number_of_vertices());
  for (CgalMesh::Vertex_index v : mesh.vertices()) {
    const Kernel::Point_3& p = mesh.point(v);
    oOut.xyz.insert(oOut.xyz.end(), {p.x(), p.y(), p.z()});
  }
  oOut.corners.reserve(3 * mesh.number_of_faces());
  for (CgalMesh::Face_index f : mesh.faces())
    for (CgalMesh::Vertex_index v : mesh.vertices_around_face(mesh.halfedge(f)))
      oOut.corners.push_back(static_cast<int>(v.idx()) + 1);
  return true;
}
