// CGAL's isotropic remeshing of the whole mesh, as its documentation shows
// it: split long edges, collapse short ones, flip for valence, tangential
// relaxation, 5 iterations at the target length. Faces Surface_mesh refuses
// as non-manifold are left out and counted in the note.
#include <string>
#include <vector>

#include <CGAL/Polygon_mesh_processing/remesh.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include "MoxRemeshingBenchMethods.h"

namespace {
typedef CGAL::Simple_cartesian<double> Kernel;
typedef CGAL::Surface_mesh<Kernel::Point_3> CgalMesh;
}  // namespace

bool RemeshWithCgal(const MoxMeshArrays& iIn, double iLength, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut) {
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
  CGAL::Polygon_mesh_processing::isotropic_remeshing(faces(mesh), iLength, mesh,
                                                     CGAL::parameters::number_of_iterations(5));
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
