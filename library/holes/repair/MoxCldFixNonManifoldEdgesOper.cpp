/*
 * Takes the list of non-manifold edges once, then deletes surplus and degenerate triangles edge by
 * edge, in place. A run holds a reference on the mesh and its optimized state from Setup to
 * Cleanup, and Cleanup puts back the state it found whether the repair succeeded or not. The edge
 * list dates from before the first deletion, while the triangles of an edge are looked up only
 * when its turn comes.
 */
#include "MoxCldFixNonManifoldEdgesOper.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldFixNonManifoldEdgesOper, 1, "MoxCldOper", MOX_CLD_MODULE)

MoxCldFixNonManifoldEdgesOper::MoxCldFixNonManifoldEdgesOper() = default;

MoxCldFixNonManifoldEdgesOper::~MoxCldFixNonManifoldEdgesOper() { Cleanup(); }

MoxBoolean MoxCldFixNonManifoldEdgesOper::HasNonManifoldEdges(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  return iMesh->IsManifold() ? FALSE : TRUE;
}

MoxBoolean MoxCldFixNonManifoldEdgesOper::Setup(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  _polygon = iMesh;
  _polygon->AddRef();
  _wasOptimized = _polygon->IsOptimized();
  if (!_wasOptimized) _polygon->Optimize();
  _topologyUtil = new (std::nothrow) MoxCldTopologyUtil(_polygon);
  return _topologyUtil ? TRUE : FALSE;
}

// Undoes whatever Setup got done, even when it failed half way. The optimization is dropped only
// if Setup asked for it, and before the reference is given up, since the mesh may die with that
// reference. Nulling _polygon lets the destructor call this again after a run.
void MoxCldFixNonManifoldEdgesOper::Cleanup() {
  if (_polygon) {
    if (!_wasOptimized) _polygon->ReleaseOptimization();
    _polygon->Release();
    _polygon = nullptr;
  }
  MoxRelease(_topologyUtil);
  _wasOptimized = FALSE;
}

MoxBoolean MoxCldFixNonManifoldEdgesOper::Run(MoxCldPolygon* iMesh, MoxCldTriangleMap* iMap) {
  _nbDeletedTriangles = 0;
  if (!Setup(iMesh)) {
    Cleanup();
    return FALSE;
  }
  const MoxBoolean result = FixNonManifoldEdgesByDeletionOfTriangles(_polygon, iMap);
  Cleanup();
  return result;
}

MoxBoolean MoxCldFixNonManifoldEdgesOper::FixNonManifoldEdgesByDeletionOfTriangles(MoxCldPolygon* iMesh,
                                                                                  MoxCldTriangleMap* iMap) {
  if (!iMesh || !_topologyUtil) return FALSE;
  int nbEdges = 0;
  int* edgesVrtx = nullptr;
  if (!iMesh->GetNonManifoldEdges(nbEdges, edgesVrtx, FALSE) || !edgesVrtx) {
    MOX_ASSERT(nbEdges == 0 && edgesVrtx == NULL);
    iMesh->NotifyChanged();
    return TRUE;
  }

  MoxBoolean result = TRUE;
  MoxRawCollint triangles;
  for (int i = 0; i < nbEdges && result; ++i) {
    const int a = edgesVrtx[2 * i], b = edgesVrtx[2 * i + 1];
    triangles.RemoveAll();
    if (a != 0 && b != 0) iMesh->GetAllEdgeTriangles(a, b, triangles);
    int deleted = 0;
    for (int k = 1; k <= triangles.Size() && result; ++k) {
      const int t = triangles[k];
      if (t == 0 || !iMesh->IsTriangleValid(t)) continue;
      int c[3], n[3];
      iMesh->GetTriangle(t, c, n);
      // A neighbour across this edge that the edge does not hold means the
      // adjacency is broken: deleting on it could tear the mesh apart.
      for (int j = 0; j < 3 && result; ++j)
        if (MoxCldTopologyUtil::EdgeEqual(a, b, c[j], c[(j + 1) % 3]) && n[j] != 0 && !triangles.Locate(n[j]))
          result = FALSE;
      if (!result) break;
      const bool degenerate = c[0] == c[1] || c[1] == c[2] || c[2] == c[0];
      // k - deleted is the triangle's rank once the deleted ones are left out. With four
      // triangles, the second degenerate: k = 1 stays, k = 2 goes, k = 3 has rank 2 and stays, k =
      // 4 has rank 3 and goes.
      if (!degenerate && k - deleted <= 2) continue;
      iMesh->RemoveTriangle(t);
      ++deleted;
      ++_nbDeletedTriangles;
      if (iMap) iMap->UpdateTriangle(t, 0);
    }
  }
  // Also reached when broken adjacency stopped the loop, because triangles deleted before the stop
  // stay deleted.
  iMesh->NotifyChanged();
  std::free(edgesVrtx);
  return result;
}
