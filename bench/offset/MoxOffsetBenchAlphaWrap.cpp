/*
 * Wraps the input triangles with CGAL's alpha_wrap_3 and returns the hull as flat arrays with
 * 1-based corners, timing the conversions in and out along with the wrap itself.
 */
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/alpha_wrap_3.h>

#include <array>
#include <chrono>

#include "MoxMeshArrays.h"
#include "MoxOffsetBenchPeers.h"

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef Kernel::Point_3 Point;
typedef CGAL::Surface_mesh<Point> SurfaceMesh;

MoxOffsetBenchSurface MoxOffsetBenchAlphaWrap(const MoxMeshArrays& iInput, double iAlpha, double iOffset) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<Point> points;
  points.reserve(iInput.GetNbPoints());
  for (int p = 0; p < iInput.GetNbPoints(); ++p)
    points.emplace_back(iInput.xyz[3 * p], iInput.xyz[3 * p + 1], iInput.xyz[3 * p + 2]);
  std::vector<std::array<std::size_t, 3>> faces(iInput.GetNbTriangles());
  // CGAL indexes points from 0 and the input corners count from 1, so corner 1 becomes index 0.
  for (size_t t = 0; t < faces.size(); ++t)
    for (int k = 0; k < 3; ++k) faces[t][k] = std::size_t(iInput.corners[3 * t + k] - 1);
  SurfaceMesh wrap;
  CGAL::alpha_wrap_3(points, faces, iAlpha, iOffset, wrap);
  MoxOffsetBenchSurface surface;
  // Removed vertices keep their index slots until garbage is collected, so a live index can exceed
  // the live count; the table covers both.
  std::vector<int> number(wrap.number_of_vertices() + wrap.number_of_removed_vertices(), 0);
  for (SurfaceMesh::Vertex_index v : wrap.vertices()) {
    const Point& p = wrap.point(v);
    surface.xyz.insert(surface.xyz.end(), {p.x(), p.y(), p.z()});
    // Taken after the insert, so the first vertex gives 3 / 3 = 1, already 1-based.
    number[v] = int(surface.xyz.size() / 3);
  }
  for (SurfaceMesh::Face_index f : wrap.faces())
    for (SurfaceMesh::Vertex_index v : wrap.vertices_around_face(wrap.halfedge(f))) surface.corners.push_back(number[v]);
  surface.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return surface;
}
