// The four decimators, each from the same triangle soup to the same target.
#include <meshoptimizer.h>

#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Decimater/DecimaterT.hh>
#include <OpenMesh/Tools/Decimater/ModQuadricT.hh>

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/Count_stop_predicate.h>
#include <CGAL/Surface_mesh_simplification/Policies/Edge_collapse/GarlandHeckbert_plane_policies.h>
#include <CGAL/Surface_mesh_simplification/edge_collapse.h>

#include <chrono>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "MoxCldDecimateOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxDecimationBench.h"

namespace {
using Clock = std::chrono::steady_clock;
// A steady clock cannot be set back, so the difference is never negative.
double Since(Clock::time_point iStart) { return std::chrono::duration<double>(Clock::now() - iStart).count(); }
}  // namespace

// Building and decimating are timed apart; reading the result back falls outside both.
MoxBenchRun MoxBenchRunLibrary(const MoxBenchMesh& iMesh, size_t iTargetTriangles) {
  MoxBenchRun run;
  auto start = Clock::now();
  const int nbPoints = static_cast<int>(iMesh.xyz.size() / 3);
  std::vector<int> corners(iMesh.corners.begin(), iMesh.corners.end());
  // CreateFromArrays takes 1-based corners, the bench mesh holds 0-based ones: triangle 0, 1, 2 is
  // passed as 1, 2, 3.
  for (int& c : corners) ++c;
  MoxCldPolygonQal* mesh =
      MoxCldPolygonQal::CreateFromArrays(nbPoints, iMesh.xyz.data(), static_cast<int>(iMesh.NbTriangles()), corners.data());
  // Swapping with an empty vector gives the memory back at once, where clear() would keep the
  // capacity. The copy would otherwise stay allocated during the decimation. This relies on the
  // mesh holding no pointer into corners.
  std::vector<int>().swap(corners);
  if (!mesh) {
    run.note = "mesh not built";
    return run;
  }
  run.buildSeconds = Since(start);

  start = Clock::now();
  MoxCldDecimateOper* op = new MoxCldDecimateOper;
  op->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
  op->SetTriangleCount(static_cast<int>(iTargetTriangles));
  // Success is recorded but does not stop the function: the arrays are read back and the mesh
  // released either way.
  run.ok = op->Run(mesh) != FALSE;
  op->Release();
  run.seconds = Since(start);

  int n = 0, t = 0;
  double* xyz = nullptr;
  int* c = nullptr;
  // The two arrays come back owned by this function and are released with free, not delete, once
  // copied.
  mesh->GetArrays(n, xyz, t, c);
  // The count is widened before the multiplication, so that 3 * n is not computed in int.
  run.result.xyz.assign(xyz, xyz + 3 * static_cast<size_t>(n));
  run.result.corners.resize(3 * static_cast<size_t>(t));
  // Undoes the shift made on the way in.
  for (size_t i = 0; i < run.result.corners.size(); ++i) run.result.corners[i] = static_cast<unsigned>(c[i] - 1);
  std::free(xyz);
  std::free(c);
  mesh->Release();
  return run;
}

// Works on bare arrays, so the only build step is the conversion to float; the 0-based indices are
// passed as they are.
MoxBenchRun MoxBenchRunMeshoptimizer(const MoxBenchMesh& iMesh, size_t iTargetTriangles) {
  MoxBenchRun run;
  auto start = Clock::now();
  std::vector<float> positions(iMesh.xyz.begin(), iMesh.xyz.end());
  run.buildSeconds = Since(start);
  start = Clock::now();
  // Sized for the full input, because the simplifier may need room for as many indices as it was
  // given; the vector is cut to the returned count afterwards.
  std::vector<unsigned> result(iMesh.corners.size());
  float error = 0;
  // The stride of 12 is in bytes, three floats per point. The target is in indices: 1000 triangles
  // are asked for as 3000.
  const size_t count = meshopt_simplify(result.data(), iMesh.corners.data(), iMesh.corners.size(), positions.data(),
                                        positions.size() / 3, 12, 3 * iTargetTriangles, FLT_MAX, 0, &error);
  run.seconds = Since(start);
  result.resize(count);
  // The simplifier selects among the existing vertices and moves none, so the original double
  // coordinates fit the returned indices and no float rounding enters the result.
  run.result.xyz = iMesh.xyz;
  run.result.corners = std::move(result);
  run.ok = true;
  return run;
}

// Builds a connected mesh face by face, so a triangle that does not fit the structure is refused,
// counted in the note and absent from what gets decimated.
MoxBenchRun MoxBenchRunOpenMesh(const MoxBenchMesh& iMesh, size_t iTargetTriangles) {
  using Mesh = OpenMesh::TriMesh_ArrayKernelT<>;
  MoxBenchRun run;
  auto start = Clock::now();
  Mesh mesh;
  std::vector<Mesh::VertexHandle> handles;
  handles.reserve(iMesh.xyz.size() / 3);
  for (size_t v = 0; v < iMesh.xyz.size() / 3; ++v)
    handles.push_back(mesh.add_vertex(Mesh::Point(static_cast<float>(iMesh.xyz[3 * v]),
                                                  static_cast<float>(iMesh.xyz[3 * v + 1]),
                                                  static_cast<float>(iMesh.xyz[3 * v + 2]))));
  size_t rejected = 0;
  for (size_t t = 0; t < iMesh.NbTriangles(); ++t) {
    // The handles were stored in input order, so a corner index finds its vertex directly.
    const auto f = mesh.add_face(handles[iMesh.corners[3 * t]], handles[iMesh.corners[3 * t + 1]],
                                 handles[iMesh.corners[3 * t + 2]]);
    if (!f.is_valid()) ++rejected;
  }
  if (rejected) run.note = std::to_string(rejected) + " input triangles rejected (non-manifold)";
  run.buildSeconds = Since(start);
  start = Clock::now();
  OpenMesh::Decimater::DecimaterT<Mesh> decimater(mesh);
  OpenMesh::Decimater::ModQuadricT<Mesh>::Handle quadric;
  // The module has to be added before initialize, which prepares the modules and checks them.
  decimater.add(quadric);
  decimater.initialize();
  // A vertex limit of 0 is not reached in practice, which leaves the face count as the stop.
  decimater.decimate_to_faces(0, iTargetTriangles);
  // Collapses only mark elements as deleted. This removes them and renumbers the rest, so that
  // idx() below matches the order in which the points are written. It must run while the decimater
  // lives, since that holds the status flags.
  mesh.garbage_collection();
  run.seconds = Since(start);
  for (const auto& v : mesh.vertices()) {
    const auto& p = mesh.point(v);
    run.result.xyz.insert(run.result.xyz.end(), {p[0], p[1], p[2]});
  }
  for (const auto& f : mesh.faces())
    for (const auto& v : mesh.fv_range(f)) run.result.corners.push_back(static_cast<unsigned>(v.idx()));
  run.ok = true;
  return run;
}

// Same steps as the OpenMesh run, but the coordinates stay in double throughout.
MoxBenchRun MoxBenchRunCgal(const MoxBenchMesh& iMesh, size_t iTargetTriangles) {
  using Kernel = CGAL::Simple_cartesian<double>;
  using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
  namespace SMS = CGAL::Surface_mesh_simplification;
  MoxBenchRun run;
  auto start = Clock::now();
  Mesh mesh;
  std::vector<Mesh::Vertex_index> handles;
  handles.reserve(iMesh.xyz.size() / 3);
  for (size_t v = 0; v < iMesh.xyz.size() / 3; ++v)
    handles.push_back(mesh.add_vertex(Kernel::Point_3(iMesh.xyz[3 * v], iMesh.xyz[3 * v + 1], iMesh.xyz[3 * v + 2])));
  size_t rejected = 0;
  for (size_t t = 0; t < iMesh.NbTriangles(); ++t) {
    const auto f = mesh.add_face(handles[iMesh.corners[3 * t]], handles[iMesh.corners[3 * t + 1]],
                                 handles[iMesh.corners[3 * t + 2]]);
    // Surface_mesh reports a refused face by returning the null face.
    if (f == Mesh::null_face()) ++rejected;
  }
  if (rejected) run.note = std::to_string(rejected) + " input triangles rejected (non-manifold)";
  run.buildSeconds = Since(start);
  start = Clock::now();
  // The policies supply both the cost and the placement used by edge_collapse, and must stay alive
  // until it returns. The stop counts edges, not faces: a target of 1000 triangles becomes 1500
  // edges, and 1001 gives 1501 by integer division.
  SMS::GarlandHeckbert_plane_policies<Mesh, Kernel> policies(mesh);
  // Edges of a closed triangle mesh: 3/2 of its faces.
  SMS::Count_stop_predicate<Mesh> stop(iTargetTriangles * 3 / 2);
  SMS::edge_collapse(mesh, stop, CGAL::parameters::get_cost(policies.get_cost()).get_placement(policies.get_placement()));
  // Collapsed elements are only flagged until now. Compacting makes the vertex indices contiguous,
  // which the corners written below depend on.
  mesh.collect_garbage();
  run.seconds = Since(start);
  for (const auto& v : mesh.vertices()) {
    const auto& p = mesh.point(v);
    run.result.xyz.insert(run.result.xyz.end(), {p.x(), p.y(), p.z()});
  }
  for (const auto& f : mesh.faces())
    for (const auto& v : CGAL::vertices_around_face(mesh.halfedge(f), mesh))
      run.result.corners.push_back(static_cast<unsigned>(v.idx()));
  run.ok = true;
  return run;
}
