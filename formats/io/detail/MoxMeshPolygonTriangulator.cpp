#include "MoxMeshPolygonTriangulator.h"

#include <cmath>

namespace {

// Larger polygons are fanned: ear clipping is quadratic or worse in n.
const int kMaxEarClippingVertices = 256;

void AppendFan(const int* iVertices, const int* iRing, int iNb, std::vector<int>& ioCorners) {
  for (int k = 1; k + 1 < iNb; ++k) {
    ioCorners.push_back(iVertices[iRing[0]]);
    ioCorners.push_back(iVertices[iRing[k]]);
    ioCorners.push_back(iVertices[iRing[k + 1]]);
  }
}

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

}  // namespace

void MoxMeshPolygonTriangulator::Triangulate(const int* iVertices, int iNb, const double* iXYZ,
                                             std::vector<int>& ioCorners) {
  if (iNb < 3) return;
  _ring.resize(iNb);
  for (int k = 0; k < iNb; ++k) _ring[k] = k;
  if (iNb == 3 || iNb > kMaxEarClippingVertices) {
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

  int remaining = iNb;
  while (remaining > 3) {
    bool clipped = false;
    // Starting at the second corner makes a convex polygon come out as the
    // fan from its first corner.
    for (int step = 0; step < remaining && !clipped; ++step) {
      const int i = (step + 1) % remaining;
      const int a = _ring[(i + remaining - 1) % remaining], b = _ring[i], c = _ring[(i + 1) % remaining];
      if (Cross(_u[a], _v[a], _u[b], _v[b], _u[c], _v[c]) <= 0.0) continue;  // reflex or flat
      bool empty = true;
      for (int j = 0; j < remaining && empty; ++j) {
        const int q = _ring[j];
        if (q == a || q == b || q == c) continue;
        // Repeated positions (duplicate points) do not block an ear.
        if ((_u[q] == _u[a] && _v[q] == _v[a]) || (_u[q] == _u[b] && _v[q] == _v[b]) ||
            (_u[q] == _u[c] && _v[q] == _v[c]))
          continue;
        empty = !(Cross(_u[a], _v[a], _u[b], _v[b], _u[q], _v[q]) >= 0.0 &&
                  Cross(_u[b], _v[b], _u[c], _v[c], _u[q], _v[q]) >= 0.0 &&
                  Cross(_u[c], _v[c], _u[a], _v[a], _u[q], _v[q]) >= 0.0);
      }
      if (!empty) continue;
      ioCorners.push_back(iVertices[a]);
      ioCorners.push_back(iVertices[b]);
      ioCorners.push_back(iVertices[c]);
      _ring.erase(_ring.begin() + i);
      --remaining;
      clipped = true;
    }
    if (!clipped) break;
  }
  AppendFan(iVertices, _ring.data(), remaining, ioCorners);
}
