#pragma once
// Meshes for the hole tests beyond the shared fixtures: grids with squares
// left out, and small damaged meshes whose free edges do not chain into
// proper loops (non-manifold edges make the neighbour links one-way).

#include <utility>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"

// Corners, 1-based, three per triangle; vertex v sits at (v, v * v % 7, v % 3)
// (positions do not matter to the walks).
inline MoxMeshPtr MoxMakeHoleTestMesh(const std::vector<int>& iCorners) {
  int nbPoints = 0;
  for (int c : iCorners) nbPoints = c > nbPoints ? c : nbPoints;
  std::vector<double> xyz;
  for (int v = 1; v <= nbPoints; ++v) xyz.insert(xyz.end(), {double(v), double(v * v % 7), double(v % 3)});
  return MoxMeshPtr(MoxCldPolygonQal::CreateFromArrays(nbPoints, xyz.data(), static_cast<int>(iCorners.size() / 3),
                                                       iCorners.data()));
}

// MoxMakeGrid(iNx, iNy) without the listed squares (i, j): vertices are
// numbered as there (MoxGridVertex), triangles square by square, row by row,
// skipping the squares left out.
inline MoxMeshPtr MoxMakeGridWithout(int iNx, int iNy, const std::vector<std::pair<int, int>>& iMissing) {
  std::vector<double> xyz;
  for (int j = 0; j <= iNy; ++j)
    for (int i = 0; i <= iNx; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.0});
  std::vector<int> corners;
  for (int j = 0; j < iNy; ++j)
    for (int i = 0; i < iNx; ++i) {
      bool missing = false;
      for (const auto& square : iMissing) missing = missing || (square.first == i && square.second == j);
      if (missing) continue;
      const int v00 = MoxGridVertex(iNx, i, j), v10 = MoxGridVertex(iNx, i + 1, j);
      const int v01 = MoxGridVertex(iNx, i, j + 1), v11 = MoxGridVertex(iNx, i + 1, j + 1);
      corners.insert(corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return MoxMeshPtr(MoxCldPolygonQal::CreateFromArrays(static_cast<int>(xyz.size() / 3), xyz.data(),
                                                       static_cast<int>(corners.size() / 3), corners.data()));
}

// Damaged: edge 1-2 has three triangles, 1 = (1, 2, 3), 2 = (1, 3, 2) (a
// closed pillow) and 3 = (1, 2, 5); 4 = (4, 1, 5). Across 1-2, triangle 3
// leads into the pillow but the pillow leads only into itself, so the turn
// around vertex 1 that comes along the free edge 4-1 never reaches a free
// edge. The free edges 2-5, 5-4, 4-1 do not close.
inline std::vector<int> MoxOneWayPillowCorners() { return {1, 2, 3, 1, 3, 2, 1, 2, 5, 4, 1, 5}; }

// Damaged: edge 2-7 has three triangles 1 = (7, 2, 3), 2 = (1, 2, 7) and
// 3 = (4, 2, 7), and 4 = (3, 4, 7). Across 2-7 both 2 and 3 lead into 1, so
// the free edges 1-2 and 4-2 both continue with 2-3: the boundary from 1
// runs 1, 2, 3, 4, 2, 3, 4, ... and never comes back.
inline std::vector<int> MoxBoundaryRhoCorners() { return {7, 2, 3, 1, 2, 7, 4, 2, 7, 3, 4, 7}; }
