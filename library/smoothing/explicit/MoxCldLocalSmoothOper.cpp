#include "MoxCldLocalSmoothOper.h"

#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldLocalSmoothOper, 1, "MoxCldGeometricalOper", MOX_CLD_MODULE)

MoxCldLocalSmoothOper::MoxCldLocalSmoothOper() = default;

MoxCldLocalSmoothOper::~MoxCldLocalSmoothOper() { _mesh = nullptr; }

void MoxCldLocalSmoothOper::SetIntensity(double iIntensity) {
  _intensity = iIntensity > 100.0 ? 100.0 : (iIntensity < 0.0 ? 0.0 : iIntensity);
}

void MoxCldLocalSmoothOper::SetSmoothBoundary(unsigned char iSmoothBoundary) { _smoothBoundary = iSmoothBoundary; }

MoxBoolean MoxCldLocalSmoothOper::Run(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  int count = 0;
  int* vertices = nullptr;
  iMesh->GetVertices(count, vertices);
  const MoxBoolean result = Run(iMesh, count, vertices);
  std::free(vertices);
  return result;
}

MoxBoolean MoxCldLocalSmoothOper::Run(MoxCldPolygon* iMesh, int iNbVertices, const int* iVertices) {
  _mesh = iMesh;
  if (!_mesh) return TRUE;
  _mesh->Optimize();
  const double w = _intensity / 100.0;
  // A zero intensity moves nothing; skipping the pass also keeps positions
  // stored in double precision from being narrowed.
  if (w > 0.0 && iNbVertices > 0) {
    // Reading every triangle once pays off when the pass covers a good part
    // of the mesh; a small selection asks the mesh vertex by vertex.
    if (iNbVertices >= _mesh->GetNbPoints(TRUE) / 8) _fans.Build(*_mesh);
    for (int i = 0; i < iNbVertices; ++i) {
      const int v = iVertices[i];
      const bool onFreeEdge = ReadFan(v);
      if (!_smoothBoundary && onFreeEdge) continue;
      const MoxMathPoint t = SmoothVertex(v);
      const MoxMathPoint p = GetVertexPosition(v);
      const float moved[3] = {static_cast<float>(p.GetX() * (1.0 - w) + t.GetX() * w),
                              static_cast<float>(p.GetY() * (1.0 - w) + t.GetY() * w),
                              static_cast<float>(p.GetZ() * (1.0 - w) + t.GetZ() * w)};
      _mesh->SetFloatPoint(v, moved);
    }
    _fans.Clear();
    _fanVertex = 0;
  }
  _mesh->ReleaseOptimization();
  _mesh = nullptr;
  return TRUE;
}

namespace {
// The ring of one vertex with, per ring entry, the number of triangles on
// its edge with the vertex. Small fans (all but pathological ones) stay in
// fixed arrays; a larger one moves to the heap lists.
class FanReader {
 public:
  FanReader(int iVertex, MoxRawCollint& ioRing, std::vector<int>& ioUses)
      : _vertex(iVertex), _bigRing(ioRing), _bigUses(ioUses) {}

  void Add(const int iCorners[3]) {
    const int c0 = iCorners[0], c1 = iCorners[1], c2 = iCorners[2];
    if (_big || c0 == c1 || c1 == c2 || c0 == c2 || _n + 2 > kSmall) {
      AddGeneral(iCorners);
      return;
    }
    // The vertex once: the corner after it, then the one before (the mesh's
    // ring order), each on an edge of the vertex.
    const int v = _vertex;
    Count(c0 == v ? c1 : (c1 == v ? c2 : c0));
    Count(c0 == v ? c2 : (c1 == v ? c0 : c1));
  }

  // Moves the ring into the heap list; answers whether an edge has a single
  // triangle.
  bool Finish() {
    if (!_big) {
      _bigRing.RemoveAll();
      _bigUses.clear();
      for (int i = 0; i < _n; ++i) _bigRing.Append(_ring[i]);
      bool free = false;
      for (int i = 0; i < _n; ++i) free |= _uses[i] == 1;
      return free;
    }
    for (int uses : _bigUses)
      if (uses == 1) return true;
    return false;
  }

 private:
  static const int kSmall = 32;

  void Count(int iNeighbor) {
    for (int i = 0; i < _n; ++i)
      if (_ring[i] == iNeighbor) {
        ++_uses[i];
        return;
      }
    _ring[_n] = iNeighbor;
    _uses[_n++] = 1;
  }

  void SpillToHeap() {
    if (_big) return;
    _big = true;
    _bigRing.RemoveAll();
    _bigUses.clear();
    for (int i = 0; i < _n; ++i) {
      _bigRing.Append(_ring[i]);
      _bigUses.push_back(_uses[i]);
    }
  }

  // Degenerate triangles and large fans: ring order from every corner
  // holding the vertex, and each other corner counts the triangle once.
  void AddGeneral(const int iCorners[3]) {
    SpillToHeap();
    for (int k = 0; k < 3; ++k) {
      if (iCorners[k] != _vertex) continue;
      for (int w : {iCorners[(k + 1) % 3], iCorners[(k + 2) % 3]})
        if (w != _vertex && !_bigRing.Locate(w)) {
          _bigRing.Append(w);
          _bigUses.push_back(0);
        }
    }
    for (int k = 0; k < 3; ++k) {
      const int w = iCorners[k];
      if (w == _vertex || (k >= 1 && iCorners[0] == w) || (k == 2 && iCorners[1] == w)) continue;
      const int position = _bigRing.Locate(w);
      if (position) ++_bigUses[position - 1];
    }
  }

  const int _vertex;
  int _n = 0;
  bool _big = false;
  int _ring[kSmall];
  int _uses[kSmall];
  MoxRawCollint& _bigRing;
  std::vector<int>& _bigUses;
};
}  // namespace

bool MoxCldLocalSmoothOper::ReadFan(int iVertex) {
  _fanVertex = iVertex;
  FanReader fan(iVertex, _fanRing, _fanUses);
  if (_fans.IsBuilt()) {
    const int n = _fans.GetNbTriangles(iVertex);
    for (int i = 0; i < n; ++i) fan.Add(_fans.GetCorners(iVertex, i));
  } else {
    _mesh->GetVertexTriangles(iVertex, _fanTriangles);
    for (int triangle : _fanTriangles) {
      int corners[3];
      _mesh->GetTriangle(triangle, corners);
      fan.Add(corners);
    }
  }
  return fan.Finish();
}

MoxMathPoint MoxCldLocalSmoothOper::SmoothVertex(int) {
  MOX_ASSERT(0);
  return MoxMathPoint();
}

void MoxCldLocalSmoothOper::GetNeighborVertices(int iVertex, MoxRawCollint& oVertices) const {
  // During a run the driver has just read this vertex's fan.
  if (_mesh && iVertex == _fanVertex) {
    if (&oVertices != &_fanRing) {
      oVertices.RemoveAll();
      oVertices.Append(_fanRing);
    }
    return;
  }
  oVertices.RemoveAll();
  if (!_mesh) return;
  // Ring 0 is the vertex itself.
  if (_mesh->GetVertexRings(iVertex, 1, nullptr, oVertices) && oVertices.Size() > 0) oVertices.RemovePosition(1);
}

MoxMathPoint MoxCldLocalSmoothOper::ComputeAverageVertex(const MoxRawCollint& iVertices) const {
  if (!_mesh || iVertices.Size() == 0) return MoxMathPoint();
  double sum[3] = {0.0, 0.0, 0.0};
  for (int v : iVertices) {
    float xyz[3];
    _mesh->GetFloatPoint(v, xyz);
    sum[0] += xyz[0];
    sum[1] += xyz[1];
    sum[2] += xyz[2];
  }
  const double n = iVertices.Size();
  return MoxMathPoint(sum[0] / n, sum[1] / n, sum[2] / n);
}

MoxMathPoint MoxCldLocalSmoothOper::GetVertexPosition(int iVertex) const {
  float xyz[3];
  _mesh->GetFloatPoint(iVertex, xyz);
  return MoxMathPoint(xyz[0], xyz[1], xyz[2]);
}
