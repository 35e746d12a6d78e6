#pragma once
// The squared distance of two vertices from their single-precision
// coordinates, summed in double: the length every pass compares.

#include "MoxCldPolygon.h"

inline double MoxCldFloatSquaredDistance(const MoxCldPolygon& iMesh, int iVertexA, int iVertexB) {
  float a[3], b[3];
  iMesh.GetFloatPoint(iVertexA, a);
  iMesh.GetFloatPoint(iVertexB, b);
  double sum = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double d = static_cast<double>(a[k]) - static_cast<double>(b[k]);
    sum += d * d;
  }
  return sum;
}
