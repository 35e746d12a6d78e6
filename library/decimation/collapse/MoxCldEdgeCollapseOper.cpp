#include "MoxCldEdgeCollapseOper.h"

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

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldEdgeCollapseOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldEdgeCollapseOper::MoxCldEdgeCollapseOper(MoxCldPolygon* iMesh) : _minimumAngleCosine(std::cos(0.0001)) {
  if (iMesh) SetPolyMesh(iMesh, TRUE);
}

MoxCldEdgeCollapseOper::~MoxCldEdgeCollapseOper() { Reset(); }

void MoxCldEdgeCollapseOper::Reset() {
  if (_GeoUtil) {
    _GeoUtil->Release();
    _GeoUtil = nullptr;
  }
  if (_TopoUtil) {
    _TopoUtil->Release();
    _TopoUtil = nullptr;
  }
  if (_CldPolygon) {
    _CldPolygon->Release();
    _CldPolygon = nullptr;
  }
  std::free(_HoleVertexFlags);
  _HoleVertexFlags = nullptr;
  _nbHoleVertexFlags = 0;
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
  if (!_CldPolygon) return;
  const int count = _CldPolygon->GetNbPoints(TRUE) + 1;
  _HoleVertexFlags = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(count), 1));
  if (!_HoleVertexFlags) return;
  _nbHoleVertexFlags = count;
  // The ends of the free edges are the vertices of the holes. They are read
  // from the mesh's edge census rather than by walking the holes: the walk
  // asks for triangle neighbours, which makes the mesh keep a neighbour
  // table up to date through every later contraction.
  int* pairs = nullptr;
  int nbPairs = 0;
  _CldPolygon->GetFreeEdges(pairs, nbPairs);
  for (int i = 0; i < 2 * nbPairs; ++i)
    if (pairs[i] >= 1 && pairs[i] < count) _HoleVertexFlags[pairs[i]] = 1;
  std::free(pairs);
}

void MoxCldEdgeCollapseOper::SetMinimumAngle(double iAngle) { _minimumAngleCosine = std::cos(iAngle); }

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
  _opposites.RemoveAll();
  const int k = _CldPolygon->GetAllEdgeTriangles(iKept, iRemoved, _edgeTriangles);
  for (int i = 1; i <= k; ++i) {
    int c[3];
    _CldPolygon->GetTriangle(_edgeTriangles[i], c);
    for (int j = 0; j < 3; ++j)
      if (c[j] != iKept && c[j] != iRemoved && c[j] != 0) {
        _opposites.Append(c[j]);
        break;
      }
  }
  return k > 0;
}

bool MoxCldEdgeCollapseOper::CheckTopology(int iKept, int iRemoved) {
  const int k = _edgeTriangles.Size();
  if (k > 2) return false;
  _TopoUtil->GetNeighborVertices(iKept, 1, _ringKept);
  _TopoUtil->GetNeighborVertices(iRemoved, 1, _ringRemoved);
  // Link condition: the only common neighbours are the opposite vertices.
  for (int u : _ringKept) {
    if (u == iRemoved || _opposites.Locate(u)) continue;
    for (int w : _ringRemoved)
      if (w == u) return false;
  }
  // An interior edge between two boundary vertices would pinch the mesh.
  if (k == 2 && IsHoleVertex(iKept) && IsHoleVertex(iRemoved)) return false;
  return true;
}

void MoxCldEdgeCollapseOper::CollectFans(int iKept, int iRemoved) {
  _CldPolygon->GetVertexTriangles(iKept, _fanKept);
  _CldPolygon->GetVertexTriangles(iRemoved, _fanRemoved);
  for (int t : _edgeTriangles) {
    _fanKept.RemoveValue(t);
    _fanRemoved.RemoveValue(t);
  }
}

bool MoxCldEdgeCollapseOper::CheckNoDuplicateTriangle(int iKept, int iRemoved) const {
  for (int t : _fanRemoved) {
    int c[3];
    _CldPolygon->GetTriangle(t, c);
    int x = 0, y = 0;
    for (int v : c)
      if (v != iRemoved) (x == 0 ? x : y) = v;
    for (int u : _fanKept) {
      int d[3];
      _CldPolygon->GetTriangle(u, d);
      int matches = 0;
      for (int v : d) matches += v == iKept || v == x || v == y;
      if (matches == 3) return false;
    }
  }
  return true;
}

bool MoxCldEdgeCollapseOper::CheckFans(int iKept, int iRemoved, const MoxMathPoint& iPoint) {
  if (!_checkNormals && !_checkSizes && !_checkExternal) return true;
  return CheckGeometry(iRemoved, iPoint, _fanRemoved) && CheckGeometry(iKept, iPoint, _fanKept);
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
  for (int t : _fanRemoved) {
    int c[3];
    if (!_CldPolygon->GetTriangle(t, c)) continue;
    for (int j = 0; j < 3; ++j)
      if (c[j] == iRemoved) c[j] = iKept;
    _CldPolygon->SetTriangle(t, c);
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
  CollectFans(iKept, iRemoved);
  if (!CheckNoDuplicateTriangle(iKept, iRemoved)) return 0;
  if (!CheckFans(iKept, iRemoved, iPoint)) return 0;
  return Contract(iKept, iRemoved, oTriangle1, oTriangle2, oOpposite1, oOpposite2);
}

unsigned char MoxCldEdgeCollapseOper::CheckGeometry(int iVertex, const MoxMathPoint& iPoint,
                                                    const MoxRawCollint& iTriangles) const {
  unsigned char result = TRUE;
  for (int i = 1; i <= iTriangles.Size() && result; ++i) {
    const int t = iTriangles[i];
    MoxMathPoint p[3];
    _GeoUtil->GetPoints(t, p[0], p[1], p[2]);
    int index = -1;
    if (!_TopoUtil->GetVertexIndex(t, iVertex, index)) continue;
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
  const MoxMathVector oldNormal = ((a - p) ^ (b - p)).GetNormalized();
  const MoxMathVector newNormal = ((a - iPoint) ^ (b - iPoint)).GetNormalized();
  return oldNormal.Dot(newNormal) >= 0.5 ? TRUE : FALSE;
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
