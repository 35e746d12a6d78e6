/*
 * Finds boundary vertices whose triangles fall into several fans and gives each fan a vertex of
 * its own. The work has two stages: a scan that picks candidates by counting boundary neighbours,
 * then a fan construction around each candidate that decides. GetNonManifoldVertices and Run share
 * both stages, so they agree on which vertices need a split. Setup and Cleanup bracket the work on
 * a mesh, and the mesh and utility pointers are usable only in between.
 */
#include "MoxCldFixNonManifoldVerticesOper.h"

#include <cstdlib>
#include <new>

#include "MoxCldGeometryUtil.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"
#include "MoxMathPoint.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldFixNonManifoldVerticesOper, 1, "MoxCldOper", MOX_CLD_MODULE)

MoxCldFixNonManifoldVerticesOper::MoxCldFixNonManifoldVerticesOper() = default;

MoxCldFixNonManifoldVerticesOper::~MoxCldFixNonManifoldVerticesOper() { Cleanup(); }

MoxBoolean MoxCldFixNonManifoldVerticesOper::Setup(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  _polygon = iMesh;
  _polygon->AddRef();
  _topologyUtil = new (std::nothrow) MoxCldTopologyUtil(_polygon);
  _geometryUtil = new (std::nothrow) MoxCldGeometryUtil(_polygon);
  return (_topologyUtil && _geometryUtil) ? TRUE : FALSE;
}

void MoxCldFixNonManifoldVerticesOper::Cleanup() {
  MoxRelease(_polygon);
  MoxRelease(_topologyUtil);
  MoxRelease(_geometryUtil);
}

void MoxCldFixNonManifoldVerticesOper::DeleteFans(MoxRawCollPV& ioFans) {
  for (void* fan : ioFans) delete static_cast<MoxRawCollint*>(fan);
  ioFans.RemoveAll();
}

// A cheap filter, not a verdict. Two triangles touching only at this vertex give it four boundary
// neighbours, and 4 > 2 makes it a candidate. A sound vertex can pass too, when an interior edge
// joins it to another boundary vertex; its single fan rules it out later.
MoxBoolean MoxCldFixNonManifoldVerticesOper::IsVertexNonManifold(int vertex) {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_polygon->IsAVertex(vertex));
  if (!IsHole(vertex)) return FALSE;
  // A manifold boundary vertex has exactly two boundary neighbours; more
  // means that two or more boundary loops pass through it.
  MoxRawCollint neighbors;
  _topologyUtil->GetNeighborVertices(vertex, neighbors);
  int nbHoleNeighbors = 0;
  for (int w : neighbors)
    if (w != vertex && IsHole(w)) ++nbHoleNeighbors;
  return nbHoleNeighbors > 2 ? TRUE : FALSE;
}

MoxBoolean MoxCldFixNonManifoldVerticesOper::IsHole(int iVertex) const {
  if (!_holeVertices) return _topologyUtil->IsHoleVertex(iVertex);
  return _holeVertices[static_cast<size_t>(iVertex)];
}

void MoxCldFixNonManifoldVerticesOper::GetPossibleNonManifoldVertices(MoxRawCollint& oVertices) {
  const int nbPoints = _polygon->GetNbPoints(TRUE);
  // A vertex is a hole vertex exactly when a free edge ends at it: one pass
  // over the edges instead of a ring walk at every vertex and its neighbours.
  // Without memory for the marks, IsHole asks the topology utility instead:
  // slower, the same answer.
  MoxCldVertexMarks marks(nbPoints);
  int* pairs = nullptr;
  int nbFreeEdges = 0;
  // Without marks, pairs stays null and nbFreeEdges 0, so the marking loop and the free below do
  // nothing.
  if (marks.IsValid()) _polygon->GetFreeEdges(pairs, nbFreeEdges, FALSE);
  for (int i = 0; i < 2 * nbFreeEdges; ++i) marks.Mark(pairs[i]);
  std::free(pairs);
  _holeVertices = marks.Detach();
  for (int v = 1; v <= nbPoints; ++v)
    if (IsHole(v) && _polygon->IsAVertex(v) && IsVertexNonManifold(v)) oVertices.Append(v);
  // The marks describe the mesh as scanned and know nothing of vertices added later, so they go
  // before any split. The null pointer sends IsHole back to the topology utility.
  std::free(_holeVertices);
  _holeVertices = nullptr;
}

// The triangle joins when a member of the fan names it as a neighbour across one of its three
// edges. Appending to ioFan inside a loop over it works only because the method returns at once.
MoxBoolean MoxCldFixNonManifoldVerticesOper::AddTriangleToFan(MoxRawCollint& ioFan, int iTriangle) {
  MOX_ASSERT(_topologyUtil);
  for (int f : ioFan) {
    if (f == iTriangle) continue;
    int n[3];
    _topologyUtil->GetNeighbors(f, n);
    if (n[0] == iTriangle || n[1] == iTriangle || n[2] == iTriangle) {
      ioFan.Append(iTriangle);
      return TRUE;
    }
  }
  return FALSE;
}

// Sorts the triangles into groups connected through neighbours, each triangle ending in exactly
// one fan. Example: of triangles 1, 2, 3, 4, let 1 touch 3 and 2 touch 4. Triangle 1 starts a fan
// and takes in 3; nothing else fits, so 2 starts the next fan and takes in 4, giving {1, 3} and
// {2, 4}.
void MoxCldFixNonManifoldVerticesOper::BuildTriangleFans(const MoxRawCollint& iTriangles, MoxRawCollPV& oFans) {
  MoxRawCollint remaining(iTriangles);
  while (remaining.Size() > 0) {
    MoxRawCollint* fan = new (std::nothrow) MoxRawCollint;
    MOX_ASSERT(fan);
    fan->Append(remaining[1]);
    remaining.RemovePosition(1);
    oFans.Append(fan);
    // Grow the fans, always trying the first fan and the first triangle
    // first, until no remaining triangle touches any of them.
    bool grown = true;
    while (grown && remaining.Size() > 0) {
      grown = false;
      for (int i = 1; i <= oFans.Size() && !grown; ++i) {
        MoxRawCollint& current = *static_cast<MoxRawCollint*>(oFans[i]);
        for (int k = 1; k <= remaining.Size() && !grown; ++k) {
          if (!AddTriangleToFan(current, remaining[k])) continue;
          remaining.RemovePosition(k);
          grown = true;
        }
      }
    }
  }
}

void MoxCldFixNonManifoldVerticesOper::CreateNewVertices(const MoxMathPoint& iPoint, int iCount,
                                                         MoxRawCollint& oNewVertices) {
  for (int i = 0; i < iCount; ++i) {
    int vertex = 0;
    _polygon->AddPoint(iPoint, vertex);
    oNewVertices.Append(vertex);
  }
}

// Fan i moves to newVertices[i], so both lists must have the same size and order. The first fan
// moves as well, which is why the old vertex ends up without triangles.
void MoxCldFixNonManifoldVerticesOper::FixTriangles(int vertex, const MoxRawCollPV& triangleFans,
                                                    const MoxRawCollint& newVertices) {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(triangleFans.Size() == newVertices.Size());
  for (int i = 1; i <= triangleFans.Size(); ++i) {
    const MoxRawCollint& fan = *static_cast<const MoxRawCollint*>(triangleFans[i]);
    for (int t : fan) {
      int corners[3];
      // The corners have to be read before the triangle is removed. Replacing the one corner in
      // its slot keeps the corner order, and with it the orientation.
      _topologyUtil->GetVertices(t, corners);
      for (int& corner : corners)
        if (corner == vertex) {
          corner = newVertices[i];
          break;
        }
      // Removing before adding keeps the edge opposite the vertex from passing through a state
      // with three triangles: the old one, its copy and the neighbour beyond.
      _polygon->RemoveTriangle(t);
      _polygon->AddTriangle(corners);
    }
  }
}

MoxBoolean MoxCldFixNonManifoldVerticesOper::FixNonManifoldVertex(int vertex) {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_geometryUtil);
  MoxRawCollint triangles;
  // Looked up now rather than during the scan: splitting an earlier candidate may have re-created
  // some of these triangles under new numbers.
  _polygon->GetVertexTriangles(vertex, triangles);
  MoxRawCollPV fans;
  BuildTriangleFans(triangles, fans);
  // A single fan means the candidate was sound, and the mesh stays untouched. Two fans add 1 to
  // the split count and 2 to the count of new vertices.
  if (fans.Size() >= 2) {
    MoxRawCollint newVertices;
    CreateNewVertices(_geometryUtil->GetVertexPoint(vertex), fans.Size(), newVertices);
    FixTriangles(vertex, fans, newVertices);
    ++_nbSplitVertices;
    _nbNewVertices += newVertices.Size();
  }
  DeleteFans(fans);
  return TRUE;
}

int MoxCldFixNonManifoldVerticesOper::CountFans(int iVertex) {
  MoxRawCollint triangles;
  _polygon->GetVertexTriangles(iVertex, triangles);
  MoxRawCollPV fans;
  BuildTriangleFans(triangles, fans);
  const int count = fans.Size();
  DeleteFans(fans);
  return count;
}

int MoxCldFixNonManifoldVerticesOper::GetNonManifoldVertices(MoxCldPolygon* iMesh, MoxRawCollint& oVertices) {
  oVertices.RemoveAll();
  if (!Setup(iMesh)) {
    Cleanup();
    return 0;
  }
  MoxRawCollint candidates;
  GetPossibleNonManifoldVertices(candidates);
  for (int v : candidates)
    if (CountFans(v) > 1) oVertices.Append(v);
  Cleanup();
  return oVertices.Size();
}

// Skips the boundary filter and builds the fans at each existing vertex, so the result does not
// depend on the hole marks.
int MoxCldFixNonManifoldVerticesOper::GetVerticesWithSeveralFans(MoxCldPolygon* iMesh, MoxRawCollint& oVertices) {
  oVertices.RemoveAll();
  if (!Setup(iMesh)) {
    Cleanup();
    return 0;
  }
  const int nbPoints = _polygon->GetNbPoints(TRUE);
  for (int v = 1; v <= nbPoints; ++v)
    if (_polygon->IsAVertex(v) && CountFans(v) > 1) oVertices.Append(v);
  Cleanup();
  return oVertices.Size();
}

MoxBoolean MoxCldFixNonManifoldVerticesOper::HasNonManifoldVertices(MoxCldPolygon* iMesh) {
  MoxRawCollint vertices;
  return GetNonManifoldVertices(iMesh, vertices) > 0 ? TRUE : FALSE;
}

// The counters are reset before Setup, so a call refused for a null mesh reports zero. The
// candidates are settled before the first split; the vertices added meanwhile need no visit, since
// each carries just one fan.
MoxBoolean MoxCldFixNonManifoldVerticesOper::Run(MoxCldPolygon* iMesh) {
  _nbSplitVertices = 0;
  _nbNewVertices = 0;
  if (!Setup(iMesh)) {
    Cleanup();
    return FALSE;
  }
  MoxRawCollint candidates;
  GetPossibleNonManifoldVertices(candidates);
  for (int v : candidates) FixNonManifoldVertex(v);
  // Hosts cache normals, boxes and projection structures on the mesh.
  if (_nbSplitVertices > 0) _polygon->NotifyChanged();
  Cleanup();
  return TRUE;
}
