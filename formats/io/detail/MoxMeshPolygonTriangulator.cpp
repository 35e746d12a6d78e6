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

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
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

  ClipEars(iVertices, iNb, ioCorners);
}

double MoxMeshPolygonTriangulator::Turn(int iA, int iB, int iC) const {
  return Cross(_u[iA], _v[iA], _u[iB], _v[iB], _u[iC], _v[iC]);
}

bool MoxMeshPolygonTriangulator::IsEar(int iA, int iB, int iC) const {
  if (Turn(iA, iB, iC) <= 0.0) return false;  // reflex or flat
  // Only reflex corners can lie inside a convex corner's triangle.
  for (int q : _reflex) {
    if (_removed[q] || !_isReflex[q] || q == iA || q == iB || q == iC) continue;
    // Repeated positions (duplicate points) do not block an ear.
    if ((_u[q] == _u[iA] && _v[q] == _v[iA]) || (_u[q] == _u[iB] && _v[q] == _v[iB]) ||
        (_u[q] == _u[iC] && _v[q] == _v[iC]))
      continue;
    if (Turn(iA, iB, q) >= 0.0 && Turn(iB, iC, q) >= 0.0 && Turn(iC, iA, q) >= 0.0) return false;
  }
  return true;
}

void MoxMeshPolygonTriangulator::ClipEars(const int* iVertices, int iNb, std::vector<int>& ioCorners) {
  _prev.resize(iNb);
  _next.resize(iNb);
  _removed.assign(iNb, 0);
  _isReflex.assign(iNb, 0);
  _reflex.clear();
  for (int k = 0; k < iNb; ++k) {
    _prev[k] = (k + iNb - 1) % iNb;
    _next[k] = (k + 1) % iNb;
  }
  for (int k = 0; k < iNb; ++k)
    if (Turn(_prev[k], k, _next[k]) <= 0.0) {
      _isReflex[k] = 1;
      _reflex.push_back(k);
    }
  // A convex polygon is the fan from its first corner, as clipping from the
  // second corner on would give.
  int i = 1;
  if (!_reflex.empty()) {
    int remaining = iNb;
    int sinceClip = 0;
    // Clipping goes on from the corner after the last ear, so that a pass
    // around the ring finds most ears: about n tests of r reflex corners.
    while (remaining > 3 && sinceClip <= remaining) {
      const int a = _prev[i], c = _next[i];
      if (!IsEar(a, i, c)) {
        i = c;
        ++sinceClip;
        continue;
      }
      ioCorners.push_back(iVertices[a]);
      ioCorners.push_back(iVertices[i]);
      ioCorners.push_back(iVertices[c]);
      _removed[i] = 1;
      _next[a] = c;
      _prev[c] = a;
      --remaining;
      sinceClip = 0;
      // A neighbour of a clipped ear can only turn from reflex to convex.
      for (int n : {a, c})
        if (_isReflex[n] && Turn(_prev[n], n, _next[n]) > 0.0) _isReflex[n] = 0;
      i = c;
    }
  }
  // What is left (a triangle, a convex polygon, or a degenerate or
  // self-crossing rest where no ear was found) is fanned.
  _ring.clear();
  const int first = _prev[i];
  for (int k = first;;) {
    _ring.push_back(k);
    k = _next[k];
    if (k == first) break;
  }
  AppendFan(iVertices, _ring.data(), static_cast<int>(_ring.size()), ioCorners);
}
