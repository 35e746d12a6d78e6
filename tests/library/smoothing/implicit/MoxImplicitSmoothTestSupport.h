#pragma once
// Helpers of the implicit smoothing tests: the residual of each solve
// recomputed from the assembled system, and the enclosed volume in double.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../explicit/MoxSmoothTestMeshes.h"
#include "MoxCldImplicitSmoothOper.h"
#include "MoxCldPolygon.h"

namespace moximplicit {

// ‖b − Ax‖ / ‖b − mean(b)‖ of one coordinate of the last run.
inline double RelativeResidual(const MoxCldImplicitSmoothOper& iOper, int iCoordinate) {
  const std::vector<double>& b = iOper.GetRightHandSide(iCoordinate);
  const std::vector<double>& x = iOper.GetSolution(iCoordinate);
  const unsigned int n = static_cast<unsigned int>(b.size());
  std::vector<double> ax(n);
  iOper.GetSystem().ATimesX(n, x.data(), ax.data());
  double mean = 0.0;
  for (double v : b) mean += v / n;
  double residual = 0.0, norm = 0.0;
  for (unsigned int i = 0; i < n; ++i) {
    residual += (b[i] - ax[i]) * (b[i] - ax[i]);
    norm += (b[i] - mean) * (b[i] - mean);
  }
  return std::sqrt(residual / norm);
}

// Enclosed volume of the valid triangles, in double, about the first point.
inline double VolumeOf(const MoxCldPolygon* iMesh) {
  double origin[3] = {0, 0, 0}, sum = 0.0;
  bool first = true;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    double p[3][3];
    for (int k = 0; k < 3; ++k) {
      MoxMathPoint q;
      iMesh->GetPoint(c[k], q);
      if (first) {
        origin[0] = q.GetX(), origin[1] = q.GetY(), origin[2] = q.GetZ();
        first = false;
      }
      p[k][0] = q.GetX() - origin[0], p[k][1] = q.GetY() - origin[1], p[k][2] = q.GetZ() - origin[2];
    }
    sum += p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) - p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
           p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
  }
  return sum / 6.0;
}

// Largest distance between two position snapshots.
inline double MaxMove(const std::vector<float>& iA, const std::vector<float>& iB) {
  double largest = 0.0;
  for (size_t i = 0; i + 2 < iA.size(); i += 3) {
    double d = 0.0;
    for (int c = 0; c < 3; ++c) d += (double(iA[i + c]) - iB[i + c]) * (double(iA[i + c]) - iB[i + c]);
    largest = std::sqrt(d) > largest ? std::sqrt(d) : largest;
  }
  return largest;
}

}  // namespace moximplicit
