// Sculpting updates on a large scan, beside CGAL's Surface_mesh_deformation
// on the same region of interest: push-pull around a point (the centre as
// the handle) and a 50-vertex path dragged by an offset (the path as the
// handles), for regions of about 10^3, 10^4 and 10^5 vertices. Ours: one
// update recomputes the region's weights and applies them (best of three);
// CGAL: preprocessing once, then deform() per update with the handles moved.
// Also the bounded push-pull weights, walled by the region's rim, per vertex
// and per rim segment, to show how they grow with the region.
// Usage: mox_bench_sculpt [mesh file]   (default: bunny00 refined by
// longest-edge bisection rounds to at least 1M triangles: 1.04M, the size
// two Loop rounds give).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MoxBenchMeshFiles.h"
#include "MoxBenchTiming.h"
#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldPushPullSculptOper.h"
#include "MoxCldVertexPathSymSculptOper.h"
#include "MoxMathBox.h"
#include "MoxMeshArrays.h"
#include "MoxRef.h"

#ifdef MOX_BENCH_HAVE_CGAL
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Surface_mesh_deformation.h>

#include "MoxBenchSurfaceMesh.h"
using CgalKernel = CGAL::Simple_cartesian<double>;
using CgalMesh = CGAL::Surface_mesh<CgalKernel::Point_3>;
using CgalDeformation = CGAL::Surface_mesh_deformation<CgalMesh>;
#endif

namespace {
const int kRuns = 3;

MoxRef<MoxCldPolygonQal> Refined(const MoxMeshArrays& iArrays, int iTriangles) {
  MoxRef<MoxCldPolygonQal> mesh(MoxCldPolygonQal::CreateFromArrays(iArrays.GetNbPoints(), iArrays.xyz.data(),
                                                                   iArrays.GetNbTriangles(), iArrays.corners.data()));
  MoxRef<MoxCldLocalBisectionRefineOper> refine(new MoxCldLocalBisectionRefineOper());
  while (mesh->GetNbTriangles(FALSE) < iTriangles) {
    refine->Run(mesh.Get());
    std::fprintf(stderr, "refined: %d triangles\n", mesh->GetNbTriangles(FALSE));
  }
  return mesh;
}

MoxMeshArrays Arrays(MoxCldPolygon* iMesh) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iMesh->GetArrays(nbPoints, xyz, nbTriangles, corners);
  MoxMeshArrays arrays;
  arrays.xyz.assign(xyz, xyz + 3 * nbPoints);
  arrays.corners.assign(corners, corners + 3 * nbTriangles);
  std::free(xyz);
  std::free(corners);
  return arrays;
}

double SurfaceArea(MoxCldPolygon* iMesh) {
  double area = 0.0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    MoxMathVector normal;
    if (iMesh->GetTriangleNormal(t, normal, FALSE)) area += 0.5 * normal.Norm();
  }
  return area;
}

// A path of up to iLength vertices from iStart, each step to the neighbour
// farthest along +x.
MoxRawCollint PathAlongX(MoxCldPolygon* iMesh, int iStart, int iLength) {
  MoxRawCollint path;
  path.Append(iStart);
  MoxRawCollint triangles;
  while (path.Size() < iLength) {
    const int last = path[path.Size()];
    MoxMathPoint here;
    iMesh->GetPoint(last, here);
    int next = 0;
    double best = here.GetX();
    iMesh->GetVertexTriangles(last, triangles);
    for (int k = 1; k <= triangles.Size(); ++k) {
      int c[3];
      iMesh->GetTriangle(triangles[k], c);
      for (int v : c) {
        MoxMathPoint p;
        iMesh->GetPoint(v, p);
        if (p.GetX() > best) best = p.GetX(), next = v;
      }
    }
    if (!next) break;
    path.Append(next);
  }
  return path;
}

struct Case {
  int region = 0;
  double ours = 0.0, cgal = -1.0;
};

#ifdef MOX_BENCH_HAVE_CGAL
// deform() per update, the handles moved by iShift, on the ROI; best of three.
double CgalUpdate(const MoxMeshArrays& iArrays, const MoxRawCollint& iRoi, const MoxRawCollint& iHandles,
                  const MoxMathVector& iShift) {
  CgalMesh mesh = MoxBenchSurfaceMesh<CgalMesh>(iArrays);
  CgalDeformation deformation(mesh);
  for (int k = 1; k <= iRoi.Size(); ++k) deformation.insert_roi_vertex(CgalMesh::Vertex_index(iRoi[k] - 1));
  for (int k = 1; k <= iHandles.Size(); ++k) deformation.insert_control_vertex(CgalMesh::Vertex_index(iHandles[k] - 1));
  if (!deformation.preprocess()) return -1.0;
  return MoxBenchBestOf(
      kRuns,
      [&] {
        for (int k = 1; k <= iHandles.Size(); ++k)
          deformation.translate(CgalMesh::Vertex_index(iHandles[k] - 1),
                                CgalKernel::Vector_3(iShift.GetX(), iShift.GetY(), iShift.GetZ()));
      },
      [&] { deformation.deform(); });
}
#endif

Case Push(MoxCldPolygon* iMesh, const MoxMeshArrays& iArrays, int iSeed, double iRadius, double iHeight) {
  MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
  push->SetMesh(iMesh);
  push->SetConstRadius(TRUE);
  push->SetInfluenceRadius(&iRadius, nullptr);
  push->SetProfileType(1);
  const MoxMathVector up(0, 1, 0);
  push->SetHeight(iHeight, &up);
  push->SetConstRadiusVrtSeed(iSeed);
  Case result;
  result.ours = MoxBenchBestOf(kRuns, [&] {
    push->SetInfluenceRadius(&iRadius, nullptr);
    push->Run();
  });
  MoxRawCollint vertices, triangles;
  push->GetSelected(vertices, triangles);
  push->ResetMesh();
  result.region = vertices.Size();
#ifdef MOX_BENCH_HAVE_CGAL
  MoxRawCollint handle;
  handle.Append(iSeed);
  result.cgal = CgalUpdate(iArrays, vertices, handle, up * iHeight);
#else
  (void)iArrays;
#endif
  return result;
}

Case Drag(MoxCldPolygon* iMesh, const MoxMeshArrays& iArrays, const MoxRawCollint& iPath, double iRadius,
          double iHeight) {
  MoxRef<MoxCldVertexPathSymSculptOper> drag(new MoxCldVertexPathSymSculptOper());
  drag->SetMesh(iMesh);
  drag->SetVertexPath(iPath, nullptr);
  const MoxMathVector shift(0, iHeight, 0);
  drag->SetTargetCurve(&shift, nullptr);
  drag->SetProfileType(1);
  Case result;
  result.ours = MoxBenchBestOf(kRuns, [&] {
    drag->SetInfluenceRadius(&iRadius, nullptr);
    drag->Run();
  });
  MoxRawCollint vertices, triangles;
  drag->GetSelected(vertices, triangles);
  result.region = vertices.Size();
  // Back to the rest shape before CGAL copies the mesh.
  const MoxMathVector none(0, 0, 0);
  drag->SetTargetCurve(&none, nullptr);
  drag->Run();
#ifdef MOX_BENCH_HAVE_CGAL
  result.cgal = CgalUpdate(iArrays, vertices, iPath, shift);
#else
  (void)iArrays;
#endif
  return result;
}

// Bounded weights walled by the rim of the constant-radius region: every
// rim edge a two-vertex path. Answers seconds and the rim's segment count.
double BoundedWeights(MoxCldPolygon* iMesh, int iSeed, double iRadius, int& oRegion, int& oSegments) {
  MoxRef<MoxCldPushPullSculptOper> ball(new MoxCldPushPullSculptOper());
  ball->SetMesh(iMesh);
  ball->SetConstRadius(TRUE);
  ball->SetInfluenceRadius(&iRadius, nullptr);
  ball->SetConstRadiusVrtSeed(iSeed);
  MoxRawCollint vertices, triangles;
  ball->GetSelected(vertices, triangles);
  std::vector<char> inside(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1, 0);
  for (int k = 1; k <= vertices.Size(); ++k) inside[static_cast<size_t>(vertices[k])] = 1;
  MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
  push->SetMesh(iMesh);
  for (int k = 1; k <= triangles.Size(); ++k) {
    int c[3];
    iMesh->GetTriangle(triangles[k], c);
    for (int e = 0; e < 3; ++e) {
      const int a = c[e], b = c[(e + 1) % 3];
      // A rim edge: both ends just outside the ball's vertices (an edge
      // seen from two triangles is a wall twice, which changes nothing).
      if (!inside[static_cast<size_t>(a)] && !inside[static_cast<size_t>(b)]) {
        MoxRawCollint wall;
        wall.Append(a);
        wall.Append(b);
        push->AddVertexPath(wall);
      }
    }
  }
  push->SetProfileType(1);
  push->SetVertexSeed(iSeed);
  const double seconds = MoxBenchBestOf(kRuns, [&] { push->SetProfileType(1); });
  MoxRawCollint region;
  push->GetSelected(region, triangles);
  oRegion = region.Size();
  oSegments = push->GetNbBoundarySegments();
  return seconds;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  if (!MoxBenchInputPaths(argc, argv, "mox_bench_sculpt", {"cgal/data/meshes/bunny00.off"}, paths)) return 1;
  MoxMeshArrays input;
  if (!MoxBenchLoad("mox_bench_sculpt", paths[0], input)) return 1;
  MoxRef<MoxCldPolygonQal> mesh = Refined(input, argc > 1 ? 0 : 1000000);
  const MoxMeshArrays arrays = Arrays(mesh.Get());
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const double areaPerVertex = SurfaceArea(mesh.Get()) / mesh->GetNbVertices();
  const int seed = mesh->GetNbPoints(TRUE) / 2;
  std::printf("%s: %d vertices, %d triangles\n", MoxBenchInputName(paths[0]).c_str(), mesh->GetNbVertices(),
              mesh->GetNbTriangles(FALSE));
  std::printf("%-6s %9s %12s %12s %8s\n", "update", "region", "ours ms", "CGAL ms", "ratio");
  const MoxRawCollint path = PathAlongX(mesh.Get(), seed, 50);
  const double height = 0.01 * box.GetDiagonal();
  for (const double target : {1e3, 1e4, 1e5}) {
    const double radius = std::sqrt(target * areaPerVertex / 3.14159265358979);
    const Case push = Push(mesh.Get(), arrays, seed, radius, height);
    const Case drag = Drag(mesh.Get(), arrays, path, 0.5 * radius, height);
    for (const auto& row : {std::make_pair("push", push), std::make_pair("drag", drag)})
      std::printf("%-6s %9d %12.3f %12.3f %8.3f\n", row.first, row.second.region, 1e3 * row.second.ours,
                  1e3 * row.second.cgal, row.second.cgal > 0 ? row.second.ours / row.second.cgal : 0.0);
  }
  std::printf("\nbounded push-pull weights, walled by the region's rim\n%9s %9s %12s %14s %16s\n", "region", "segments",
              "weights ms", "us per vertex", "us per n log2 S");
  for (const double target : {1e3, 1e4, 1e5}) {
    const double radius = std::sqrt(target * areaPerVertex / 3.14159265358979);
    int region = 0, segments = 0;
    const double seconds = BoundedWeights(mesh.Get(), seed, radius, region, segments);
    std::printf("%9d %9d %12.3f %14.4f %16.5f\n", region, segments, 1e3 * seconds, 1e6 * seconds / region,
                1e6 * seconds / (region * std::log2(std::max(segments, 2))));
  }
  return 0;
}
