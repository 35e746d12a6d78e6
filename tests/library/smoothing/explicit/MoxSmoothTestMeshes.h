#pragma once
// Helpers shared by the explicit smoothing tests: position snapshots,
// translated copies, meshes with isolated points, and a few passes of an
// operator.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "MoxCldLocalSmoothOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxMathBox.h"
#include "MoxRef.h"

namespace moxsmooth {

// Single-precision positions of points 1..GetNbPoints(TRUE), 3 per point.
inline std::vector<float> Positions(const MoxCldPolygon* iMesh) {
  std::vector<float> xyz(3 * static_cast<size_t>(iMesh->GetNbPoints(TRUE)));
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) iMesh->GetFloatPoint(v, &xyz[3 * static_cast<size_t>(v - 1)]);
  return xyz;
}

// The valid triangles and every point of the mesh, moved by (dx, dy, dz),
// plus iNbIsolated points that no triangle uses (spread over the mesh's box).
inline MoxCldPolygonQal* Copy(const MoxCldPolygon* iMesh, double iDx = 0.0, double iDy = 0.0, double iDz = 0.0,
                              int iNbIsolated = 0) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iMesh->GetArrays(nbPoints, xyz, nbTriangles, corners);
  std::vector<double> points(xyz, xyz + 3 * static_cast<size_t>(nbPoints));
  for (int k = 0; k < iNbIsolated; ++k) {
    const int from = 3 * ((k * 7919) % nbPoints);
    points.insert(points.end(), {points[from] + 0.01, points[from + 1] - 0.02, points[from + 2] + 0.03});
  }
  for (size_t i = 0; i < points.size(); i += 3) {
    points[i] += iDx;
    points[i + 1] += iDy;
    points[i + 2] += iDz;
  }
  MoxCldPolygonQal* copy = MoxCldPolygonQal::CreateFromArrays(static_cast<int>(points.size() / 3), points.data(),
                                                              nbTriangles, corners);
  std::free(xyz);
  std::free(corners);
  return copy;
}

inline double Diagonal(const MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  return box.GetMax().DistanceTo(box.GetMin());
}

// iPasses runs of the operator over the listed vertices, or over every point
// number when the list is empty (isolated points included).
inline void Smooth(MoxCldLocalSmoothOper* iOper, MoxCldPolygon* iMesh, int iPasses,
                   std::vector<int> iVertices = {}) {
  if (iVertices.empty())
    for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) iVertices.push_back(v);
  for (int pass = 0; pass < iPasses; ++pass)
    iOper->Run(iMesh, static_cast<int>(iVertices.size()), iVertices.data());
}

// Owns one reference to an operator.
template <class Oper>
struct Owned : MoxRef<Oper> {
  Owned() : MoxRef<Oper>(new Oper()) {}
};

}  // namespace moxsmooth
