#include "MoxPolygonEarClipper.h"

double MoxPolygonEarClipper::Turn(int iA, int iB, int iC) const {
  return (_u[iB] - _u[iA]) * (_v[iC] - _v[iA]) - (_v[iB] - _v[iA]) * (_u[iC] - _u[iA]);
}

bool MoxPolygonEarClipper::IsEar(int iA, int iB, int iC) const {
  if (Turn(iA, iB, iC) <= _flat) return false;  // reflex or flat
  // Only reflex corners can lie inside a convex corner's triangle.
  for (int q : _reflex) {
    if (_removed[q] || !_isReflex[q] || q == iA || q == iB || q == iC) continue;
    // Repeated positions (duplicate points) do not block an ear.
    if ((_u[q] == _u[iA] && _v[q] == _v[iA]) || (_u[q] == _u[iB] && _v[q] == _v[iB]) ||
        (_u[q] == _u[iC] && _v[q] == _v[iC]))
      continue;
    if (Turn(iA, iB, q) >= -_flat && Turn(iB, iC, q) >= -_flat && Turn(iC, iA, q) >= -_flat) return false;
  }
  return true;
}

int MoxPolygonEarClipper::ClipRing(int iNb, std::vector<int>& ioTriangles, bool& oConvex) {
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
    if (Turn(_prev[k], k, _next[k]) <= _flat) {
      _isReflex[k] = 1;
      _reflex.push_back(k);
    }
  // A convex polygon is left whole: its fan from the first corner is what
  // clipping from the second corner on would give.
  int i = 1;
  oConvex = true;
  if (_reflex.empty()) return i;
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
    ioTriangles.insert(ioTriangles.end(), {a, i, c});
    _removed[i] = 1;
    _next[a] = c;
    _prev[c] = a;
    --remaining;
    sinceClip = 0;
    // A neighbour of a clipped ear can only turn from reflex to convex.
    for (int n : {a, c})
      if (_isReflex[n] && Turn(_prev[n], n, _next[n]) > _flat) _isReflex[n] = 0;
    i = c;
  }
  oConvex = remaining == 3;
  return i;
}

const std::vector<int>& MoxPolygonEarClipper::Clip(const double* iU, const double* iV, int iNb,
                                                  std::vector<int>& ioTriangles, bool& oConvex, double iFlat) {
  _ring.clear();
  oConvex = iNb == 3;
  if (iNb <= 3) {
    for (int k = 0; k < iNb; ++k) _ring.push_back(k);
    return _ring;
  }
  _u = iU;
  _v = iV;
  _flat = iFlat;
  const int stop = ClipRing(iNb, ioTriangles, oConvex);
  const int first = _prev[stop];
  for (int k = first;;) {
    _ring.push_back(k);
    k = _next[k];
    if (k == first) break;
  }
  return _ring;
}
