#pragma once
// Arrays into a CGAL Surface_mesh and back, for the peers built on it. Faces
// Surface_mesh refuses as non-manifold are left out and counted in the
// recorder's note. Include only where CGAL is found.
#include <string>
#include <vector>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>

#include "MoxBenchRecorder.h"
#include "MoxMeshArrays.h"

typedef CGAL::Simple_cartesian<double> MoxBenchCgalKernel;
typedef CGAL::Surface_mesh<MoxBenchCgalKernel::Point_3> MoxBenchCgalMesh;

inline void MoxBenchToCgal(const MoxMeshArrays& iIn, MoxBenchRecorder& ioRecorder, MoxBenchCgalMesh& oMesh) {
  oMesh.reserve(iIn.GetNbPoints(), 3 * iIn.GetNbTriangles() / 2, iIn.GetNbTriangles());
  std::vector<MoxBenchCgalMesh::Vertex_index> handles(iIn.GetNbPoints());
  for (int v = 0; v < iIn.GetNbPoints(); ++v)
    handles[v] = oMesh.add_vertex(MoxBenchCgalKernel::Point_3(iIn.xyz[3 * v], iIn.xyz[3 * v + 1], iIn.xyz[3 * v + 2]));
  int refused = 0;
  for (int t = 0; t < iIn.GetNbTriangles(); ++t) {
    const int* c = &iIn.corners[3 * t];
    if (oMesh.add_face(handles[c[0] - 1], handles[c[1] - 1], handles[c[2] - 1]) == MoxBenchCgalMesh::null_face())
      ++refused;
  }
  if (refused) ioRecorder.Note(std::to_string(refused) + " input triangles refused (non-manifold)");
}

// iMesh garbage-collected first (vertex indices dense).
inline void MoxBenchFromCgal(const MoxBenchCgalMesh& iMesh, MoxMeshArrays& oOut) {
  oOut.xyz.reserve(3 * iMesh.number_of_vertices());
  for (MoxBenchCgalMesh::Vertex_index v : iMesh.vertices()) {
    const MoxBenchCgalKernel::Point_3& p = iMesh.point(v);
    oOut.xyz.insert(oOut.xyz.end(), {p.x(), p.y(), p.z()});
  }
  oOut.corners.reserve(3 * iMesh.number_of_faces());
  for (MoxBenchCgalMesh::Face_index f : iMesh.faces())
    for (MoxBenchCgalMesh::Vertex_index v : iMesh.vertices_around_face(iMesh.halfedge(f)))
      oOut.corners.push_back(static_cast<int>(v.idx()) + 1);
}
