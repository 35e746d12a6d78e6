#pragma once
// The arrays of a mesh as a CGAL Surface_mesh (vertex i of the arrays is
// vertex i - 1 of the mesh), for the benchmarks that run CGAL beside us.
// Header only, so that only the benchmarks that use CGAL need it.

#include <vector>

#include "MoxMeshArrays.h"

template <class SurfaceMesh>
SurfaceMesh MoxBenchSurfaceMesh(const MoxMeshArrays& iArrays) {
  using Point = typename SurfaceMesh::Point;
  SurfaceMesh mesh;
  std::vector<typename SurfaceMesh::Vertex_index> vertices;
  vertices.reserve(static_cast<size_t>(iArrays.GetNbPoints()));
  for (int v = 0; v < iArrays.GetNbPoints(); ++v)
    vertices.push_back(mesh.add_vertex(Point(iArrays.xyz[3 * v], iArrays.xyz[3 * v + 1], iArrays.xyz[3 * v + 2])));
  for (int t = 0; t < iArrays.GetNbTriangles(); ++t)
    mesh.add_face(vertices[iArrays.corners[3 * t] - 1], vertices[iArrays.corners[3 * t + 1] - 1],
                  vertices[iArrays.corners[3 * t + 2] - 1]);
  return mesh;
}
