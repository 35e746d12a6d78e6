#include "MoxCldMeshCopyOper.h"

#include <cstdlib>
#include <vector>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshCopyOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

// What the target receives, numbered from 1 in order of first use: the
// points (with the source's inactive ones listed) and the triangles' corners.
struct MoxCldMeshCopyOper::Part {
  std::vector<double> xyz;
  std::vector<int> corners;
  std::vector<int> inactive;
};

MoxCldMeshCopyOper::MoxCldMeshCopyOper() = default;

MoxCldMeshCopyOper::~MoxCldMeshCopyOper() = default;

int MoxCldMeshCopyOper::PartVertex(const MoxCldPolygon& iSource, int iVertex, Part& ioPart, int* ioMap) {
  if (ioMap[iVertex]) return ioMap[iVertex];
  MoxMathPoint p;
  iSource.GetPoint(iVertex, p);
  ioPart.xyz.insert(ioPart.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
  const int w = static_cast<int>(ioPart.xyz.size() / 3);
  if (!iSource.IsVertexActive(iVertex)) ioPart.inactive.push_back(w);
  return ioMap[iVertex] = w;
}

void MoxCldMeshCopyOper::Gather(const MoxCldPolygon& iSource, const MoxRawCollint& iTriangles, int* ioMap,
                                Part& oPart) {
  oPart.corners.reserve(3 * static_cast<size_t>(iTriangles.Size()));
  for (int t : iTriangles) {
    int c[3];
    MoxBoolean orientation = TRUE;
    if (t == 0 || !iSource.GetTriangleVertices(t, c, orientation)) continue;
    for (int j = 0; j < 3; ++j) {
      const int w = PartVertex(iSource, c[j], oPart, ioMap);
      MOX_ASSERT_MSG(w, "newVertices[j]");
      oPart.corners.push_back(w);
    }
  }
}

MoxBoolean MoxCldMeshCopyOper::Run(MoxCldPolygon* iSource, const MoxRawCollint& iTriangles,
                                   MoxCldPolygon* ioTarget) const {
  if (!iSource || !ioTarget || iTriangles.Size() == 0) return FALSE;
  const int n = iSource->GetNbPoints(TRUE);
  int* newVertices = static_cast<int*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(int)));
  if (!newVertices) return FALSE;
  Part part;
  Gather(*iSource, iTriangles, newVertices, part);
  std::free(newVertices);
  // One bulk addition: the same numbers as point by point, without regrowth.
  const int base = ioTarget->GetNbPoints(TRUE);
  const int nbPoints = static_cast<int>(part.xyz.size() / 3), nbTriangles = static_cast<int>(part.corners.size() / 3);
  ioTarget->AddArrays(nbPoints, part.xyz.data(), nbTriangles, part.corners.data());
  for (int w : part.inactive) ioTarget->DeactivateVertex(base + w);
  ioTarget->CompleteUpdate();
  return TRUE;
}
