#include "MoxMeshPolygonTriangulator.h"

#include <cmath>

namespace {

void AppendFan(const int* iVertices, const int* iRing, int iNb, std::vector<int>& ioCorners) {
  for (int k = 1; k + 1 < iNb; ++k) {
    ioCorners.push_back(iVertices[iRing[0]]);
    ioCorners.push_back(iVertices[iRing[k]]);
    ioCorners.push_back(iVertices[iRing[k + 1]]);
  }
}

}  // namespace

void MoxMeshPolygonTriangulator::Triangulate(const int* iVertices, int iNb, const double* iXYZ,
                                             std::vector<int>& ioCorners) {
  if (iNb < 3) return;
  _ring.resize(iNb);
  for (int k = 0; k < iNb; ++k) _ring[k] = k;
  if (iNb == 3) {
    AppendFan(iVertices, _ring.data(), iNb, ioCorners);
    return;
  }

  // Newell normal, then a basis (e1, e2) of its plane with e1 x e2 along it,
  // so that the projected polygon turns counter-clockwise.
  double n[3] = {0, 0, 0};
  for (int k = 0; k < iNb; ++k) {
    const double* a = iXYZ + 3 * (iVertices[k] - 1);
    const double* b = iXYZ + 3 * (iVertices[(k + 1) % iNb] - 1);
    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(len > 0.0)) {
    AppendFan(iVertices, _ring.data(), iNb, ioCorners);
    return;
  }
  for (double& c : n) c /= len;
  double e1[3];
  if (std::fabs(n[0]) < 0.9) {  // e1 = x-axis x n, normalised
    e1[0] = 0; e1[1] = -n[2]; e1[2] = n[1];
  } else {                      // e1 = y-axis x n
    e1[0] = n[2]; e1[1] = 0; e1[2] = -n[0];
  }
  const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  for (double& c : e1) c /= l1;
  const double e2[3] = {n[1] * e1[2] - n[2] * e1[1], n[2] * e1[0] - n[0] * e1[2], n[0] * e1[1] - n[1] * e1[0]};
  _u.resize(iNb);
  _v.resize(iNb);
  for (int k = 0; k < iNb; ++k) {
    const double* p = iXYZ + 3 * (iVertices[k] - 1);
    _u[k] = p[0] * e1[0] + p[1] * e1[1] + p[2] * e1[2];
    _v[k] = p[0] * e2[0] + p[1] * e2[1] + p[2] * e2[2];
  }

  // What the clipper leaves (a triangle, or a degenerate or self-crossing
  // rest where no ear was found) is fanned.
  _ears.clear();
  bool convex = false;
  const std::vector<int>& rest = _clipper.Clip(_u.data(), _v.data(), iNb, _ears, convex);
  for (int k : _ears) ioCorners.push_back(iVertices[k]);
  AppendFan(iVertices, rest.data(), static_cast<int>(rest.size()), ioCorners);
}
