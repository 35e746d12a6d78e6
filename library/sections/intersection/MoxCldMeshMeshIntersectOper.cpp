/*
 * Intersects meshes pairwise and returns the result as curves on one or both of them. The Run
 * variants build trees where the caller gave only meshes and end in IntersectAndChain, which
 * collects the raw segments once, fits them to each requested mesh and chains them there. That
 * routine owns the segment array from the moment Intersect succeeds until it frees it.
 */
#include "MoxCldMeshMeshIntersectOper.h"

#include <memory>
#include <vector>

#include "MoxCldAABoundingBoxFactory.h"
#include "MoxCldBoundingVolumeTree.h"
#include "MoxCldMeshCurveCreator.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshMeshSegmentsPrivate.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshMeshIntersectOper, 1, "MoxCldOper", MOX_CLD_MODULE)

namespace {
std::unique_ptr<MoxCldBoundingVolumeTree> BuildTree(MoxCldPolygon* iMesh) {
  std::unique_ptr<MoxCldBoundingVolumeTree> tree(new MoxCldBoundingVolumeTree(iMesh));
  const MoxCldAABoundingBoxFactory factory;
  tree->CreateTree(&factory);
  return tree;
}

// Mirrors the allocation in HandOut: one array of pointers, each to its own block of two points. A
// null array with count 0 is fine, as the loop does not run and delete[] accepts null.
void FreeSegments(MoxMathPoint** ioSegments, int iCount) {
  for (int k = 0; k < iCount; ++k) delete[] ioSegments[k];
  delete[] ioSegments;
}
}  // namespace

MoxBoolean MoxCldMeshMeshIntersectOper::Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2,
                                            MoxListPtrMoxCldMeshCurve& oCurves1) const {
  if (!iMesh1 || !iMesh2) return FALSE;
  // The temporary trees live until the end of this full expression, so the references stay valid
  // for the whole nested call.
  return Run(*BuildTree(iMesh1), *BuildTree(iMesh2), oCurves1);
}

MoxBoolean MoxCldMeshMeshIntersectOper::Run(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2,
                                            MoxListPtrMoxCldMeshCurve& oCurves1,
                                            MoxListPtrMoxCldMeshCurve& oCurves2) const {
  if (!iMesh1 || !iMesh2) return FALSE;
  return Run(*BuildTree(iMesh1), *BuildTree(iMesh2), oCurves1, oCurves2);
}

MoxBoolean MoxCldMeshMeshIntersectOper::Run(const MoxCldBoundingVolumeTree& iTree1,
                                            const MoxCldBoundingVolumeTree& iTree2,
                                            MoxListPtrMoxCldMeshCurve& oCurves1) const {
  return IntersectAndChain(iTree1, iTree2, oCurves1, nullptr);
}

MoxBoolean MoxCldMeshMeshIntersectOper::Run(const MoxCldBoundingVolumeTree& iTree1,
                                            const MoxCldBoundingVolumeTree& iTree2,
                                            MoxListPtrMoxCldMeshCurve& oCurves1,
                                            MoxListPtrMoxCldMeshCurve& oCurves2) const {
  return IntersectAndChain(iTree1, iTree2, oCurves1, &oCurves2);
}

MoxBoolean MoxCldMeshMeshIntersectOper::Run(const MoxRawCollPV& iMeshes, MoxListPtrMoxCldMeshCurve& oCurves) const {
  const int n = iMeshes.Size();
  // One slot more than there are meshes, to index the trees from 1 like iMeshes; slot 0 stays
  // empty.
  std::vector<std::unique_ptr<MoxCldBoundingVolumeTree>> trees(static_cast<size_t>(n) + 1);
  // Builds a tree at its first use and keeps it for the later pairs. The references it returns
  // stay good because the vector is never resized while pairs run.
  auto tree = [&](int i) -> const MoxCldBoundingVolumeTree& {
    if (!trees[i]) trees[i] = BuildTree(static_cast<MoxCldPolygon*>(iMeshes[i]));
    return *trees[i];
  };
  MoxBoolean result = TRUE;
  // Three meshes give the pairs (1,2), (1,3) and (2,3); a single mesh gives no pair, so no tree is
  // built.
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) {
      const void* polygon0 = iMeshes[i];
      const void* polygon1 = iMeshes[j];
      MOX_ASSERT(polygon0);
      MOX_ASSERT(polygon1);
      // A pair that fails leaves this list empty, because the one-list Run can answer FALSE only
      // before chaining starts.
      MoxListPtrMoxCldMeshCurve scratch;
      if (Run(tree(i), tree(j), scratch)) oCurves.Append(scratch);
      else result = FALSE;
    }
  return result;
}

MoxBoolean MoxCldMeshMeshIntersectOper::IntersectAndChain(const MoxCldBoundingVolumeTree& iTree1,
                                                          const MoxCldBoundingVolumeTree& iTree2,
                                                          MoxListPtrMoxCldMeshCurve& oCurves1,
                                                          MoxListPtrMoxCldMeshCurve* oCurves2) const {
  MoxRawCollint triangles1, triangles2;
  MoxMathPoint** segments = nullptr;
  int count = 0;
  // Nothing needs freeing here: Intersect allocates the segments only after the collection has
  // succeeded.
  if (!Intersect(iTree1, iTree2, triangles1, triangles2, segments, count)) return FALSE;
  MoxCldMeshCurveCreator creator;
  // The fitted ends are copies, so mesh 2 later starts from the raw segments and not from points
  // already moved onto mesh 1. The object must outlive the chaining call, since Array points into
  // it.
  MoxMeshMeshSegmentsOnMesh on1(iTree1.GetPolyMesh(), triangles1, segments, count);
  const MoxBoolean first = creator.CreateMeshCurves(iTree1.GetPolyMesh(), triangles1, on1.Array(), count, oCurves1);
  // With one output list the chaining result is not consulted, so meshes that do not meet still
  // give TRUE. With two lists both results count.
  MoxBoolean result = oCurves2 ? FALSE : TRUE;
  if (oCurves2) {
    MoxMeshMeshSegmentsOnMesh on2(iTree2.GetPolyMesh(), triangles2, segments, count);
    const MoxBoolean second = creator.CreateMeshCurves(iTree2.GetPolyMesh(), triangles2, on2.Array(), count, *oCurves2);
    result = first && second ? TRUE : FALSE;
  }
  FreeSegments(segments, count);
  return result;
}

MoxBoolean MoxCldMeshMeshIntersectOper::Intersect(const MoxCldBoundingVolumeTree& iTree1,
                                                  const MoxCldBoundingVolumeTree& iTree2, MoxRawCollint& oTriangles1,
                                                  MoxRawCollint& oTriangles2, MoxMathPoint**& oSegments,
                                                  int& oCount) const {
  oSegments = nullptr;
  oCount = 0;
  MoxCldPolygon* mesh1 = iTree1.GetPolyMesh();
  MoxCldPolygon* mesh2 = iTree2.GetPolyMesh();
  if (!mesh1 || !mesh2) return FALSE;
  MoxMeshMeshSegments segments(mesh1, mesh2, GetCallback());
  if (!segments.Collect(iTree1, iTree2)) return FALSE;
  segments.HandOut(oTriangles1, oTriangles2, oSegments, oCount);
  return TRUE;
}
