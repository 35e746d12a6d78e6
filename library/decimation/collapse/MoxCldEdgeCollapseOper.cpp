#include "MoxCldEdgeCollapseOper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "MoxCldGeometryUtil.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleUtil.h"
#include "MoxFatalError.h"
#include "MoxMathVector.h"
#include "MoxPrefetch.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldEdgeCollapseOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldEdgeCollapseOper::MoxCldEdgeCollapseOper(MoxCldPolygon* iMesh) : _minimumAngleCosine(std::cos(0.0001)) {
  if (iMesh) SetPolyMesh(iMesh, TRUE);
}

MoxCldEdgeCollapseOper::~MoxCldEdgeCollapseOper() { Reset(); }

void MoxCldEdgeCollapseOper::Reset() {
  MoxRelease(_GeoUtil);
  MoxRelease(_TopoUtil);
  MoxRelease(_CldPolygon);
  std::free(_HoleVertexFlags);
  _HoleVertexFlags = nullptr;
  _nbHoleVertexFlags = 0;
  std::free(_freeEdges);
  _freeEdges = nullptr;
  _nbFreeEdges = 0;
}

void MoxCldEdgeCollapseOper::SetPolyMesh(MoxCldPolygon* iMesh, unsigned char iWithHoleFlags) {
  if (iMesh) iMesh->AddRef();  // before Reset: iMesh may be the mesh held now
  Reset();
  if (!iMesh) return;
  _CldPolygon = iMesh;
  _TopoUtil = new (std::nothrow) MoxCldTopologyUtil(iMesh);
  _GeoUtil = new (std::nothrow) MoxCldGeometryUtil(iMesh);
  if (iWithHoleFlags) SetHoleVertexFlags();
}

void MoxCldEdgeCollapseOper::SetHoleVertexFlags() {
  std::free(_HoleVertexFlags);
  _HoleVertexFlags = nullptr;
  _nbHoleVertexFlags = 0;
  std::free(_freeEdges);
  _freeEdges = nullptr;
  _nbFreeEdges = 0;
  if (!_CldPolygon) return;
  const int count = _CldPolygon->GetNbPoints(TRUE) + 1;
  _HoleVertexFlags = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(count), 1));
  if (!_HoleVertexFlags) return;
  _nbHoleVertexFlags = count;
  // The ends of the free edges are the vertices of the holes. They are read
  // from the mesh's edge census rather than by walking the holes: the walk
  // asks for triangle neighbours, which makes the mesh keep a neighbour
  // table up to date through every later contraction.
  // The census is kept: the boundary quadrics read it next.
  _CldPolygon->GetFreeEdges(_freeEdges, _nbFreeEdges);
  for (int i = 0; i < 2 * _nbFreeEdges; ++i)
    if (_freeEdges[i] >= 1 && _freeEdges[i] < count) _HoleVertexFlags[_freeEdges[i]] = 1;
}

void MoxCldEdgeCollapseOper::SetMinimumAngle(double iAngle) { _minimumAngleCosine = std::cos(iAngle); }

void MoxCldEdgeCollapseOper::SetMinimumFanAngle(double iAngle) {
  _minimumFanAngle = iAngle > 0.0 ? iAngle : 0.0;
  _minimumFanAngleCosine = iAngle > 0.0 ? std::cos(iAngle) : 1.0;
}

void MoxCldEdgeCollapseOper::PrefetchVertex(int iVertex) const {
  if (_HoleVertexFlags && iVertex >= 1 && iVertex < _nbHoleVertexFlags) MoxPrefetch(&_HoleVertexFlags[iVertex]);
}

unsigned char MoxCldEdgeCollapseOper::IsHoleVertex(int iVertex) const {
  if (_HoleVertexFlags) {
    MOX_ASSERT_MSG(iVertex >= 1 && iVertex < _nbHoleVertexFlags, "0");
    return _HoleVertexFlags[iVertex];
  }
  if (_TopoUtil && _CldPolygon) return _TopoUtil->IsHoleVertex(iVertex);
  return FALSE;
}

int MoxCldEdgeCollapseOper::PairContraction(int iKept, int iRemoved, const MoxMathPoint& iPoint) {
  int t1, t2, o1, o2;
  return PairContraction(iKept, iRemoved, iPoint, t1, t2, o1, o2);
}

bool MoxCldEdgeCollapseOper::CollectEdge(int iKept, int iRemoved) {
  _edgeTriangles.RemoveAll();
  _opposites.RemoveAll();
  _cornersKept.RemoveAll();
  _cornersRemoved.RemoveAll();
  _CldPolygon->GetVertexTriangles(iKept, _fanKept);
  int kept = 0;
  for (int i = 1; i <= _fanKept.Size(); ++i) {
    const int t = _fanKept[i];
    int c[3];
    _CldPolygon->GetTriangle(t, c);
    if (c[0] == iRemoved || c[1] == iRemoved || c[2] == iRemoved) {
      _edgeTriangles.Append(t);
      for (int v : c)
        if (v != iKept && v != iRemoved && v != 0) {
          _opposites.Append(v);
          break;
        }
      continue;
    }
    _fanKept[++kept] = t;
    _cornersKept.Append(c[0]);
    _cornersKept.Append(c[1]);
    _cornersKept.Append(c[2]);
    // The shape tests read every corner's position after the topology
    // tests: asked for now, the misses overlap those tests. Around a vertex
    // each neighbour follows it in one triangle, so one corner suffices.
    for (int k = 0; k < 3; ++k)
      if (c[k] == iKept) _CldPolygon->PrefetchVertex(c[(k + 1) % 3]);
  }
  _fanKept.Size(kept);
  if (_edgeTriangles.Size() == 0) return false;
  _CldPolygon->GetVertexTriangles(iRemoved, _fanRemoved);
  int removed = 0;
  for (int i = 1; i <= _fanRemoved.Size(); ++i) {
    const int t = _fanRemoved[i];
    int c[3];
    _CldPolygon->GetTriangle(t, c);
    if (c[0] == iKept || c[1] == iKept || c[2] == iKept) continue;
    _fanRemoved[++removed] = t;
    _cornersRemoved.Append(c[0]);
    _cornersRemoved.Append(c[1]);
    _cornersRemoved.Append(c[2]);
    for (int k = 0; k < 3; ++k)
      if (c[k] == iRemoved) _CldPolygon->PrefetchVertex(c[(k + 1) % 3]);
  }
  _fanRemoved.Size(removed);
  return true;
}

bool MoxCldEdgeCollapseOper::CheckTopology(int iKept, int iRemoved) const {
  const int k = _edgeTriangles.Size();
  if (k > 2) return false;
  // Every triangle of the pair is on the edge: the contraction would delete
  // the last triangles around both vertices. Repeated, that erases a small
  // piece of a scan (a fragment, an island) and its hole; kept, the piece
  // shrinks to one triangle and stays where it was.
  if (_fanKept.Size() == 0 && _fanRemoved.Size() == 0) return false;
  // Link condition: the only common neighbours are the opposite vertices.
  // The neighbours of a vertex are the corners of its triangles; those of
  // the shared triangles are the pair and the opposite vertices, so the two
  // fans' corners suffice.
  for (int u : _cornersKept) {
    if (u == iKept || _opposites.Locate(u)) continue;
    for (int w : _cornersRemoved)
      if (w == u) return false;
  }
  // An interior edge between two boundary vertices would pinch the mesh.
  if (k == 2 && IsHoleVertex(iKept) && IsHoleVertex(iRemoved)) return false;
  return true;
}

bool MoxCldEdgeCollapseOper::CheckNoDuplicateTriangle(int iKept, int iRemoved) const {
  for (int i = 0; i < _fanRemoved.Size(); ++i) {
    const int* c = &_cornersRemoved[3 * i + 1];
    int x = 0, y = 0;
    for (int j = 0; j < 3; ++j)
      if (c[j] != iRemoved) (x == 0 ? x : y) = c[j];
    for (int u = 0; u < _fanKept.Size(); ++u) {
      const int* d = &_cornersKept[3 * u + 1];
      int matches = 0;
      for (int j = 0; j < 3; ++j) matches += d[j] == iKept || d[j] == x || d[j] == y;
      if (matches == 3) return false;
    }
  }
  return true;
}

bool MoxCldEdgeCollapseOper::CheckFans(int iKept, int iRemoved, const MoxMathPoint& iPoint) const {
  const bool angles = _minimumFanAngleCosine < 1.0;
  if (!_checkNormals && !_checkSizes && !_checkExternal && !angles) return true;
  const int nbRemoved = _cornersRemoved.Size(), nbCorners = nbRemoved + _cornersKept.Size();
  if (_cornerPoints.size() < static_cast<size_t>(nbCorners)) _cornerPoints.resize(2 * static_cast<size_t>(nbCorners));
  for (int i = 0; i < nbRemoved; ++i) _CldPolygon->GetPoint(_cornersRemoved[i + 1], _cornerPoints[i]);
  for (int i = nbRemoved; i < nbCorners; ++i) _CldPolygon->GetPoint(_cornersKept[i - nbRemoved + 1], _cornerPoints[i]);
  return CheckFan(iRemoved, iPoint, _fanRemoved, _cornersRemoved, _cornerPoints.data()) &&
         CheckFan(iKept, iPoint, _fanKept, _cornersKept, _cornerPoints.data() + nbRemoved) &&
         (!angles || CheckFanAngles(iKept, iRemoved, iPoint));
}

namespace {
// The cosine of the sharpest angle of triangle (a, b, c).
double SharpestCosine(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC) {
  double l[3], c[3];
  MoxCldTriangleUtil::GetTriangleEdgeLengthsAngleCosines(iA, iB, iC, &l[0], &l[1], &l[2], &c[0], &c[1], &c[2]);
  return std::max(c[0], std::max(c[1], c[2]));
}
}  // namespace

bool MoxCldEdgeCollapseOper::CheckFanAngles(int iKept, int iRemoved, const MoxMathPoint& iPoint) const {
  double before = -1.0, after = -1.0;  // sharpest cosines of the fans now and after
  const int nbRemoved = _fanRemoved.Size(), nbTriangles = nbRemoved + _fanKept.Size();
  for (int i = 0; i < nbTriangles; ++i) {
    const bool removedFan = i < nbRemoved;
    const int* c = removedFan ? &_cornersRemoved[3 * i + 1] : &_cornersKept[3 * (i - nbRemoved) + 1];
    const int moving = removedFan ? iRemoved : iKept;
    const MoxMathPoint* p = &_cornerPoints[3 * static_cast<size_t>(i)];
    MoxMathPoint q[3] = {p[0], p[1], p[2]};
    for (int k = 0; k < 3; ++k)
      if (c[k] == moving) q[k] = iPoint;
    before = std::max(before, SharpestCosine(p[0], p[1], p[2]));
    after = std::max(after, SharpestCosine(q[0], q[1], q[2]));
  }
  return !(after > _minimumFanAngleCosine && before <= _minimumFanAngleCosine);
}

int MoxCldEdgeCollapseOper::Contract(int iKept, int iRemoved, int& oTriangle1, int& oTriangle2, int& oOpposite1,
                                     int& oOpposite2) {
  int count = 0;
  for (int i = 1; i <= _edgeTriangles.Size(); ++i) {
    const int t = _edgeTriangles[i];
    if (!_CldPolygon->RemoveTriangle(t)) continue;
    ++count;
    if (count == 1) {
      oTriangle1 = t;
      oOpposite1 = i <= _opposites.Size() ? _opposites[i] : 0;
    } else if (count == 2) {
      oTriangle2 = t;
      oOpposite2 = i <= _opposites.Size() ? _opposites[i] : 0;
    }
  }
  for (int i = 0; i < _fanRemoved.Size(); ++i) {
    int c[3] = {_cornersRemoved[3 * i + 1], _cornersRemoved[3 * i + 2], _cornersRemoved[3 * i + 3]};
    for (int j = 0; j < 3; ++j)
      if (c[j] == iRemoved) c[j] = iKept;
    _CldPolygon->SetTriangle(_fanRemoved[i + 1], c);
  }
  _CldPolygon->RemoveVertex(iRemoved);
  return count;
}

int MoxCldEdgeCollapseOper::PairContraction(int iKept, int iRemoved, const MoxMathPoint& iPoint, int& oTriangle1,
                                            int& oTriangle2, int& oOpposite1, int& oOpposite2) {
  MOX_ASSERT(_CldPolygon);
  oTriangle1 = oTriangle2 = oOpposite1 = oOpposite2 = 0;
  if (iKept == iRemoved || !CollectEdge(iKept, iRemoved)) return 0;
  if (!CheckTopology(iKept, iRemoved)) return 0;
  if (!CheckNoDuplicateTriangle(iKept, iRemoved)) return 0;
  if (!CheckFans(iKept, iRemoved, iPoint)) return 0;
  return Contract(iKept, iRemoved, oTriangle1, oTriangle2, oOpposite1, oOpposite2);
}

unsigned char MoxCldEdgeCollapseOper::CheckGeometry(int iVertex, const MoxMathPoint& iPoint,
                                                    const MoxRawCollint& iTriangles) const {
  _scratchCorners.RemoveAll();
  for (int t : iTriangles) {
    int c[3];
    _CldPolygon->GetTriangle(t, c);
    _scratchCorners.Append(c[0]);
    _scratchCorners.Append(c[1]);
    _scratchCorners.Append(c[2]);
  }
  return CheckFan(iVertex, iPoint, iTriangles, _scratchCorners, nullptr);
}

unsigned char MoxCldEdgeCollapseOper::CheckFan(int iVertex, const MoxMathPoint& iPoint,
                                               const MoxRawCollint& iTriangles, const MoxRawCollint& iCorners,
                                               const MoxMathPoint* iCornerPoints) const {
  unsigned char result = TRUE;
  for (int i = 0; i < iTriangles.Size() && result; ++i) {
    const int* c = &iCorners[3 * i + 1];
    // The last matching corner, as the topology utility's vertex index.
    int index = -1;
    for (int k = 0; k < 3; ++k)
      if (c[k] == iVertex) index = k;
    if (index < 0) continue;
    MoxMathPoint p[3];
    if (iCornerPoints) {
      p[0] = iCornerPoints[3 * i];
      p[1] = iCornerPoints[3 * i + 1];
      p[2] = iCornerPoints[3 * i + 2];
    } else {
      _CldPolygon->GetPoint(c[0], p[0]);
      _CldPolygon->GetPoint(c[1], p[1]);
      _CldPolygon->GetPoint(c[2], p[2]);
    }
    if (_checkNormals) result = CheckTriangleNormal(p, iPoint, index);
    if (result && _checkSizes) result = CheckTriangleSize(p, iPoint, index);
    if (result && _checkExternal) result = CheckGeometryExternal(p, iPoint, index);
  }
  return result;
}

unsigned char MoxCldEdgeCollapseOper::CheckGeometryExternal(const MoxMathPoint*, const MoxMathPoint&, int) const {
  _checkExternal = 0;
  return TRUE;
}

unsigned char MoxCldEdgeCollapseOper::CheckTriangleNormal(const MoxMathPoint* iTrianglePoints,
                                                          const MoxMathPoint& iPoint, int iIndex) const {
  const MoxMathPoint& p = iTrianglePoints[iIndex];
  const MoxMathPoint& a = iTrianglePoints[(iIndex + 1) % 3];
  const MoxMathPoint& b = iTrianglePoints[(iIndex + 2) % 3];
  // The unit normals' dot product at least 0.5, without normalising: a
  // degenerate triangle (zero normal) before or after fails.
  const MoxMathVector oldNormal = (a - p) ^ (b - p);
  const MoxMathVector newNormal = (a - iPoint) ^ (b - iPoint);
  const double oldSquare = oldNormal.SquareNorm(), newSquare = newNormal.SquareNorm();
  if (!(oldSquare > 0.0) || !(newSquare > 0.0) || !std::isfinite(oldSquare * newSquare)) return FALSE;
  const double dot = oldNormal.Dot(newNormal);
  return dot > 0.0 && dot * dot >= 0.25 * oldSquare * newSquare ? TRUE : FALSE;
}

unsigned char MoxCldEdgeCollapseOper::CheckTriangleSize(const MoxMathPoint* iTrianglePoints,
                                                        const MoxMathPoint& iPoint, int iIndex) const {
  const MoxMathPoint& p = iTrianglePoints[iIndex];
  const MoxMathPoint& a = iTrianglePoints[(iIndex + 1) % 3];
  const MoxMathPoint& b = iTrianglePoints[(iIndex + 2) % 3];
  double l[3], c[3];
  MoxCldTriangleUtil::GetTriangleEdgeLengthsAngleCosines(iPoint, a, b, &l[0], &l[1], &l[2], &c[0], &c[1], &c[2]);
  double shortest = l[0], sharpest = c[0];
  bool good = true;
  for (int k = 0; k < 3; ++k) {
    if (l[k] < _minimumEdgeLength || c[k] > _minimumAngleCosine) good = false;
    if (l[k] < shortest) shortest = l[k];
    if (c[k] > sharpest) sharpest = c[k];
  }
  if (good) return TRUE;
  // A triangle that breaks the thresholds passes when it is not worse than
  // before on both its shortest edge and its sharpest angle.
  double ol[3], oc[3];
  MoxCldTriangleUtil::GetTriangleEdgeLengthsAngleCosines(p, a, b, &ol[0], &ol[1], &ol[2], &oc[0], &oc[1], &oc[2]);
  if (ol[0] > shortest && ol[1] > shortest && ol[2] > shortest) return FALSE;
  if (oc[0] < sharpest && oc[1] < sharpest && oc[2] < sharpest) return FALSE;
  return TRUE;
}
