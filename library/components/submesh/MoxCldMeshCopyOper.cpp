/*
 * Copies listed triangles between meshes through a map from source vertex to target vertex. The
 * map lives for one call and is filled on demand, so triangles that share a vertex in the source
 * share its copy in the target.
 */
#include "MoxCldMeshCopyOper.h"

#include <cstdlib>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshCopyOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldMeshCopyOper::MoxCldMeshCopyOper() = default;

MoxCldMeshCopyOper::~MoxCldMeshCopyOper() = default;

int MoxCldMeshCopyOper::TargetVertex(const MoxCldPolygon& iSource, int iVertex, MoxCldPolygon& ioTarget,
                                     int* ioMap) {
  // Zero means not copied yet; a nonzero entry is the copy made for an earlier corner.
  if (ioMap[iVertex]) return ioMap[iVertex];
  MoxMathPoint p;
  iSource.GetPoint(iVertex, p);
  int w = 0;
  ioTarget.AddPoint(p, w);
  if (w && !iSource.IsVertexActive(iVertex)) ioTarget.DeactivateVertex(w);
  ioMap[iVertex] = w;
  return w;
}

MoxBoolean MoxCldMeshCopyOper::Run(MoxCldPolygon* iSource, const MoxRawCollint& iTriangles,
                                   MoxCldPolygon* ioTarget) const {
  if (!iSource || !ioTarget || iTriangles.Size() == 0) return FALSE;
  const int n = iSource->GetNbPoints(TRUE);
  // Zeroed, with one slot more than n because vertex numbers start at 1: n = 4 gives slots 0 to 4.
  int* newVertices = static_cast<int*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(int)));
  if (!newVertices) return FALSE;
  for (int t : iTriangles) {
    int c[3];
    MoxBoolean orientation = TRUE;
    if (t == 0 || !iSource->GetTriangleVertices(t, c, orientation)) continue;
    int corners[3];
    for (int j = 0; j < 3; ++j) {
      corners[j] = TargetVertex(*iSource, c[j], *ioTarget, newVertices);
      MOX_ASSERT_MSG(corners[j], "newVertices[j]");
    }
    ioTarget->AddTriangle(corners);
  }
  ioTarget->CompleteUpdate();
  std::free(newVertices);
  return TRUE;
}
