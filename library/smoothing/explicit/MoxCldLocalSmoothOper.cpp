/*
 * Moves the listed vertices of a mesh one after another toward targets that a subclass computes.
 * For each vertex Run first reads the ring and free-edge flag with ReadFan, then calls
 * SmoothVertex, whose ring query is answered from what ReadFan stored, and finally writes the
 * blended point back. Large passes take rings from the kept table and positions from a flat float
 * copy; small ones ask the mesh directly. The mesh pointer, the ring pointer and the table switch
 * hold during a run only and are reset when it ends.
 */
#include "MoxCldLocalSmoothOper.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSmoothFanReaderPrivate.h"
#include "MoxCldSmoothFansPrivate.h"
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
    // The table of rings pays off when the pass covers a good part of the
    // mesh; a small selection asks the mesh vertex by vertex.
    // Without memory for the table the pass asks the mesh: slower, the same
    // positions.
    _useFans = iNbVertices >= _mesh->GetNbPoints(TRUE) / 8 && PrepareFans();
    for (int i = 0; i < iNbVertices; ++i) {
      const int v = iVertices[i];
      // Must come before SmoothVertex: it records the vertex and its ring, which GetNeighborRing
      // then returns without a new query. Skipped vertices need it too, as it yields the free-edge
      // flag.
      const bool onFreeEdge = ReadFan(v);
      if (!_smoothBoundary && onFreeEdge) continue;
      const MoxMathPoint t = SmoothVertex(v);
      const MoxMathPoint p = GetVertexPosition(v);
      // Linear blend in double, narrowed once at the end: with w = 0.25, p = 2 and t = 6 a
      // coordinate becomes 1.5 + 1.5 = 3.
      const float moved[3] = {static_cast<float>(p.GetX() * (1.0 - w) + t.GetX() * w),
                              static_cast<float>(p.GetY() * (1.0 - w) + t.GetY() * w),
                              static_cast<float>(p.GetZ() * (1.0 - w) + t.GetZ() * w)};
      _mesh->SetFloatPoint(v, moved);
      // Later vertices average from this copy, so it has to follow the mesh or they would see the
      // position from before the move.
      if (_useFans) std::memcpy(&_positions[3 * static_cast<size_t>(v)], moved, sizeof(moved));
    }
    // The ring pointer may lead into the table or into _fanRing, which later runs can refill, so
    // no vertex may stay marked as read.
    _useFans = false;
    _fanVertex = 0;
    _fanRingData = nullptr;
    _fanRingSize = 0;
  }
  _mesh->ReleaseOptimization();
  _mesh = nullptr;
  return TRUE;
}

bool MoxCldLocalSmoothOper::PrepareFans() {
  if (!_fans) _fans.reset(new (std::nothrow) MoxCldSmoothFans());
  if (!_fans || (!_fans->Matches(*_mesh) && !_fans->Build(*_mesh))) return false;
  const int nbPoints = _mesh->GetNbPoints(TRUE);
  // A matching table says nothing about positions, as only corners are compared, so they are
  // always copied afresh. Point v starts at 3 * v: four points take 15 floats, the first three
  // unused.
  if (!_positions.Assign(3 * (static_cast<size_t>(nbPoints) + 1), 0.0f)) return false;
  for (int v = 1; v <= nbPoints; ++v) _mesh->GetFloatPoint(v, &_positions[3 * static_cast<size_t>(v)]);
  return true;
}

bool MoxCldLocalSmoothOper::ReadFan(int iVertex) {
  _fanVertex = iVertex;
  if (_useFans) {
    _fanRingSize = _fans->GetRing(iVertex, _fanRingData);
    return _fans->IsOnFreeEdge(iVertex);
  }
  MoxCldSmoothFanReader fan(iVertex, _fanRing, _fanUses);
  _mesh->GetVertexTriangles(iVertex, _fanTriangles);
  for (int triangle : _fanTriangles) {
    int corners[3];
    _mesh->GetTriangle(triangle, corners);
    fan.Add(corners);
  }
  // The reader's fixed arrays end with it: keep the ring in the heap list.
  if (fan.GetRing() != _fanRing.Data()) {
    const int* ring = fan.GetRing();
    const int n = fan.GetSize();
    // The ring being copied is the reader's own array, so emptying the list loses nothing. A ring
    // that already grew into _fanRing does not enter this branch.
    _fanRing.RemoveAll();
    for (int i = 0; i < n; ++i) _fanRing.Append(ring[i]);
  }
  _fanRingData = _fanRing.Data();
  _fanRingSize = _fanRing.Size();
  return fan.IsOnFreeEdge();
}

MoxMathPoint MoxCldLocalSmoothOper::SmoothVertex(int) {
  MOX_ASSERT(0);
  return MoxMathPoint();
}

void MoxCldLocalSmoothOper::GetNeighborVertices(int iVertex, MoxRawCollint& oVertices) const {
  // During a run the driver has just read this vertex's ring.
  if (_mesh && iVertex == _fanVertex) {
    // The list already is the stored ring; copying would be a memcpy onto itself.
    if (_fanRingData == oVertices.Data() && _fanRingSize == oVertices.Size()) return;
    oVertices.Size(_fanRingSize);
    if (_fanRingSize) std::memcpy(oVertices.Data(), _fanRingData, sizeof(int) * static_cast<size_t>(_fanRingSize));
    return;
  }
  if (!_mesh) return;
  oVertices.RemoveAll();
  // Ring 0 is the vertex itself.
  if (_mesh->GetVertexRings(iVertex, 1, nullptr, oVertices) && oVertices.Size() > 0) oVertices.RemovePosition(1);
}

int MoxCldLocalSmoothOper::GetNeighborRing(int iVertex, const int*& oRing) const {
  oRing = nullptr;
  if (!_mesh) return 0;
  if (iVertex == _fanVertex) {
    oRing = _fanRingData;
    return _fanRingSize;
  }
  GetNeighborVertices(iVertex, _ringScratch);
  oRing = _ringScratch.Data();
  return _ringScratch.Size();
}

MoxMathPoint MoxCldLocalSmoothOper::ComputeAverageVertex(const MoxRawCollint& iVertices) const {
  return ComputeAverageVertex(iVertices.Data(), iVertices.Size());
}

MoxMathPoint MoxCldLocalSmoothOper::ComputeAverageVertex(const int* iVertices, int iNbVertices) const {
  if (!_mesh || iNbVertices <= 0) return MoxMathPoint();
  double sum[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < iNbVertices; ++i) {
    float copy[3];
    // The pointer leads either into _positions or to copy, so it is used up within this turn of
    // the loop.
    const float* xyz = PositionOf(iVertices[i], copy);
    sum[0] += xyz[0];
    sum[1] += xyz[1];
    sum[2] += xyz[2];
  }
  const double n = iNbVertices;
  return MoxMathPoint(sum[0] / n, sum[1] / n, sum[2] / n);
}

MoxMathPoint MoxCldLocalSmoothOper::GetVertexPosition(int iVertex) const {
  float copy[3];
  const float* xyz = PositionOf(iVertex, copy);
  return MoxMathPoint(xyz[0], xyz[1], xyz[2]);
}

const float* MoxCldLocalSmoothOper::MeshPosition(int iVertex, float oCopy[3]) const {
  _mesh->GetFloatPoint(iVertex, oCopy);  // fatal for a number that is no point
  return oCopy;
}
