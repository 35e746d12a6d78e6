#include "MoxMeshFixtures.h"

#include "MoxMeshArrays.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxFatalError.h"

namespace {
MoxCldPolygonQal* Make(const std::vector<double>& iXyz, const std::vector<int>& iCorners) {
  MoxCldPolygonQal* mesh = MoxCldPolygonQal::CreateFromArrays(static_cast<int>(iXyz.size() / 3), iXyz.data(),
                                                              static_cast<int>(iCorners.size() / 3), iCorners.data());
  MOX_ASSERT(mesh != nullptr);
  return mesh;
}
}  // namespace

MoxCldPolygonQal* MoxMakeSingleTriangle() { return Make({0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 2, 3}); }

MoxCldPolygonQal* MoxMakeFan(int iNbSides) {
  MOX_ASSERT(iNbSides >= 3);
  std::vector<double> xyz = {0, 0, 0};
  std::vector<int> corners;
  const double step = 2.0 * std::acos(-1.0) / iNbSides;
  for (int k = 0; k < iNbSides; ++k) {
    xyz.insert(xyz.end(), {std::cos(k * step), std::sin(k * step), 0.0});
    corners.insert(corners.end(), {1, k + 2, (k + 1) % iNbSides + 2});
  }
  return Make(xyz, corners);
}

MoxCldPolygonQal* MoxMakeOctahedron() {
  return Make({1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1},
              {1, 3, 5, 3, 2, 5, 2, 4, 5, 4, 1, 5, 3, 1, 6, 2, 3, 6, 4, 2, 6, 1, 4, 6});
}

int MoxGridVertex(int iNx, int i, int j) { return 1 + i + j * (iNx + 1); }

MoxCldPolygonQal* MoxMakeGrid(int iNx, int iNy) {
  MOX_ASSERT(iNx >= 1 && iNy >= 1);
  std::vector<double> xyz;
  std::vector<int> corners;
  for (int j = 0; j <= iNy; ++j)
    for (int i = 0; i <= iNx; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.0});
  for (int j = 0; j < iNy; ++j)
    for (int i = 0; i < iNx; ++i) {
      const int v00 = MoxGridVertex(iNx, i, j), v10 = MoxGridVertex(iNx, i + 1, j);
      const int v01 = MoxGridVertex(iNx, i, j + 1), v11 = MoxGridVertex(iNx, i + 1, j + 1);
      corners.insert(corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return Make(xyz, corners);
}

MoxCldPolygonQal* MoxMakeWavyGrid(int n, double a, double fx, double fy) {
  MoxCldPolygonQal* mesh = MoxMakeGrid(n, n);
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    p.SetZ(a * std::sin(p.GetX() * fx) * std::cos(p.GetY() * fy));
    mesh->SetPoint(v, p);
  }
  return mesh;
}

MoxMeshArrays MoxStripWithHoleArrays() {
  MoxMeshArrays arrays;
  std::vector<double>& xyz = arrays.xyz;
  std::vector<int>& corners = arrays.corners;
  for (int j = 0; j <= 3; ++j)
    for (int i = 0; i <= 3; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.0});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const int v00 = MoxGridVertex(3, i, j), v10 = MoxGridVertex(3, i + 1, j);
      const int v01 = MoxGridVertex(3, i, j + 1), v11 = MoxGridVertex(3, i + 1, j + 1);
      corners.insert(corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return arrays;
}

MoxMeshArrays MoxBumpyGridArrays() {
  MoxMeshArrays a;
  const int n = 10;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double r2 = (i - 5.0) * (i - 5.0) + (j - 5.0) * (j - 5.0);
      a.xyz.insert(a.xyz.end(), {double(i), double(j), 2.0 * std::exp(-r2 / 4.0) + 0.05 * ((i * 7 + j * 3) % 5)});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int v00 = 1 + i + j * (n + 1), v10 = v00 + 1, v01 = v00 + n + 1, v11 = v01 + 1;
      a.corners.insert(a.corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return a;
}

MoxCldPolygonQal* MoxMakeStripWithHole() {
  const MoxMeshArrays arrays = MoxStripWithHoleArrays();
  return Make(arrays.xyz, arrays.corners);
}

MoxCldPolygonQal* MoxMakeThreeTrianglesOnEdge() {
  return Make({0, 0, 0, 1, 0, 0, 0.5, 1, 0, 0.5, -1, 0, 0.5, 0, 1}, {1, 2, 3, 2, 1, 4, 1, 2, 5});
}

MoxCldPolygonQal* MoxMakeBowTie() {
  return Make({0, 0, 0, -1, 1, 0, -1.5, 0, 0, -1, -1, 0, 1, -1, 0, 1.5, 0, 0, 1, 1, 0},
              {1, 2, 3, 1, 3, 4, 1, 5, 6, 1, 6, 7});
}

void MoxAppendCopy(MoxCldPolygon& ioMesh, const MoxCldPolygon& iPart, double iDz) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iPart.GetArrays(nbPoints, xyz, nbTriangles, corners);
  for (int v = 0; v < nbPoints; ++v) xyz[3 * v + 2] += iDz;
  ioMesh.AddArrays(nbPoints, xyz, nbTriangles, corners);
  std::free(xyz);
  std::free(corners);
}
