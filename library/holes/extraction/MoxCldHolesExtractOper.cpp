#include "MoxCldHolesExtractOper.h"

#include <cstddef>
#include <new>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"
#include "MoxMathPoint.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldHolesExtractOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// A walk state is a triangle and an ordered pair of its corners, so a walk
// that has flagged m triangles and is still going after 9 m steps has met
// some state twice: it runs round a cycle that misses its first edge.
constexpr int kStatesPerTriangle = 9;
}  // namespace

MoxCldHolesExtractOper::MoxCldHolesExtractOper() = default;

MoxCldHolesExtractOper::~MoxCldHolesExtractOper() {
  MOX_ASSERT(_CldPolygon == NULL);
  MOX_ASSERT(_PolyTopo == NULL);
}

MoxBoolean MoxCldHolesExtractOper::Run(MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& oHoles) {
  MOX_ASSERT(!_CldPolygon);
  MOX_ASSERT(!_PolyTopo);
  if (iMesh) {
    Initialize(iMesh);
    FindAllHoles();
    for (MoxCldMeshCurve* hole : _holes)
      if (hole) {
        hole->AddRef();
        oHoles.Append(hole);
      }
  }
  ClearAllHoles();
  Finalize();
  return TRUE;
}

void MoxCldHolesExtractOper::Initialize(MoxCldPolygon* iMesh) {
  _CldPolygon = iMesh;
  _CldPolygon->AddRef();
  _PolyTopo = new (std::nothrow) MoxCldTopologyUtil(_CldPolygon);
  MOX_ASSERT(_CldPolygon && _PolyTopo);
}

int MoxCldHolesExtractOper::FindAllHoles() {
  const int nbTriangles = _CldPolygon->GetNbTriangles(TRUE);
  _TriangleFlags.RemoveAll();
  _TriangleFlags.Size(nbTriangles, 0);
  // The scan reads the flags without the range check of operator[]: entry
  // k - 1 of the storage, for k within 1..nbTriangles.
  const int* flags = _TriangleFlags.Data();
  int nbClosed = 0;
  for (int k = 1; k <= nbTriangles; ++k) {
    // One mesh call per triangle answers both whether it is valid and
    // whether it has a free edge (a zero neighbour): that call is the cost
    // of the scan, so the topology utility is asked only about the few
    // triangles on holes.
    int corners[3], neighbors[3];
    if (!_CldPolygon->GetTriangle(k, corners, neighbors)) {
      MOX_ASSERT(_TriangleFlags[k] == 0);
      continue;
    }
    if (neighbors[0] != 0 && neighbors[1] != 0 && neighbors[2] != 0) continue;
    if (flags[k - 1] != 0) continue;  // reached by an earlier hole
    int edges[6];
    if (_PolyTopo->GetHoleEdges(k, edges) == 0) continue;
    const int vrtx0 = edges[0], vrtx1 = edges[1];
    MOX_ASSERT(vrtx0 && vrtx1);
    if (ConstructHole(k, vrtx0, vrtx1)) ++nbClosed;
  }
  return nbClosed;
}

MoxBoolean MoxCldHolesExtractOper::ConstructHole(int iStartTriangle, int iFirstVertex, int iSecondVertex) {
  const int startTriangle = iStartTriangle, firstVertex = iFirstVertex, secondVertex = iSecondVertex;
  MOX_ASSERT(_CldPolygon && _PolyTopo);
  MOX_ASSERT(startTriangle && firstVertex && secondVertex);
  MOX_ASSERT(_TriangleFlags[startTriangle] == 0);

  MoxCldMeshCurve* hole = new (std::nothrow) MoxCldMeshCurve(_CldPolygon);
  if (!hole) return FALSE;
  _holes.Append(hole);
  const int nbHoles = _holes.Size();
  // Entry t - 1 of the storage is the flag of triangle t; the walk only
  // reaches triangles the mesh reports, all within 1..the triangle count.
  int* const flags = _TriangleFlags.Data();

  int triangle = startTriangle, vertex0 = firstVertex, vertex1 = secondVertex;
  int nbSteps = 0, nbFlagged = 0;
  bool closed = false;
  MoxCldMeshPoint point;
  MoxMathPoint position;
  for (;;) {
    point.SetVertex(vertex0);
    _CldPolygon->GetPoint(vertex0, position);
    point.SetPosition(position);
    hole->AppendPoint(point);
    if (flags[triangle - 1] == 0) {
      flags[triangle - 1] = nbHoles;
      ++nbFlagged;
    }
    if (nbSteps >= kStatesPerTriangle * nbFlagged) break;
    if (!_PolyTopo->GetNextHoleEdge(triangle, vertex0, vertex1)) break;
    ++nbSteps;
    // The whole directed edge is compared, so that a hole passing twice
    // through its first vertex is not cut short.
    if (vertex0 == firstVertex && vertex1 == secondVertex) {
      closed = triangle == startTriangle;
      break;
    }
    // A triangle of another hole: the walk has left its own boundary.
    if (flags[triangle - 1] != 0 && flags[triangle - 1] != nbHoles) break;
  }

  if (!closed) {
    // Not a hole. The number stays taken: the triangles flagged with it must
    // not start another walk, nor be mistaken for triangles of a later hole.
    hole->Release();
    _holes[nbHoles] = nullptr;
    return FALSE;
  }
  MoxCldMeshPoint first;
  hole->GetStartPoint(first);
  hole->AppendPoint(first);
  return TRUE;
}

void MoxCldHolesExtractOper::ClearAllHoles() {
  for (MoxCldMeshCurve* hole : _holes)
    if (hole) hole->Release();
  _holes.RemoveAll();
  _TriangleFlags.RemoveAll();
}

void MoxCldHolesExtractOper::Finalize() {
  MoxRelease(_PolyTopo);
  MoxRelease(_CldPolygon);
}
