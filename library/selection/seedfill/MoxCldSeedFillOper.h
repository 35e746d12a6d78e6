#pragma once
// Grows a set of triangles from seed triangles across shared edges, stopped
// by walls made of vertex paths: an edge blocks exactly when its two ends
// stand next to each other on some path. A path that crosses triangles
// without following their edges blocks nothing, and an open path encloses
// nothing (the fill flows around its ends). The mesh is only read.
//
//   MoxCldSeedFillOper* fill = new MoxCldSeedFillOper();
//   fill->SetPolyMesh(mesh);
//   fill->AddVertexPath(seam);            // any number of walls
//   fill->RunOnSelectedTriangles(seeds);
//   fill->GetSelectedTriangles(region);
//   fill->Release();
//
// Results of a run: the selected triangles (seeds first, then in the order
// they were first reached, each once) and the selected vertices (the corners
// of the selected triangles that lie on no path, each once, in the order
// their triangles were taken from the fill's stack, corners in stored order).
// An edge shared by more than two triangles leads into all of them, so a
// region is the same whichever of its triangles the fill starts from.
//
// Memory: one int per vertex number (path index, or a mark during a run),
// two ints per path vertex for its first two path neighbours (a list of its
// own only for a vertex with more than two), and during a run one byte per
// triangle number and the fill's stack. Cost of a run: O(T) for the marks
// plus O(1) per selected triangle (O(d) across an edge with more than two
// triangles).

#include <memory>
#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;

class MoxCldSeedFillOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldSeedFillOper)
 public:
  // No mesh, no paths, active triangles only off.
  MoxCldSeedFillOper();

  // Forgets paths and results, holds the mesh (one reference) and sizes the
  // vertex flags for its highest vertex number. TRUE when a mesh was given.
  MoxBoolean SetPolyMesh(MoxCldPolygon* iMesh);
  // When on, inactive seeds are skipped and the fill never enters an
  // inactive triangle.
  void SetActiveTrianglesOnly(MoxBoolean iActiveOnly) { _ActiveTrianglesOnly = iActiveOnly ? TRUE : FALSE; }

  // Adds one path x1..xm; it is closed when m > 1 and x1 = xm. A vertex met
  // again (on this or another path) keeps its first path index. The vertex
  // flags first grow to the mesh's current highest vertex number. Fatal
  // ("AssertionFailed:0") for a vertex outside 1..GetNbPoints(TRUE), so also
  // for any vertex while no mesh is set.
  void AddVertexPath(const MoxRawCollint& iVertices);
  // The curve's vertex path; a null curve, or one that is not a vertex path,
  // adds nothing.
  void AddVertexPath(const MoxCldMeshCurve* iCurve);
  // The same for every non-null curve of the list.
  void AddVertexPaths(const MoxListPtrMoxCldMeshCurve& iCurves);
  // Same as a reset: forgets paths and results and releases the mesh, so
  // SetPolyMesh must come again before the next run.
  void ClearVertexPaths();

  // The fill from the seeds, in list order. Seeds that are not valid
  // triangles are skipped. Always TRUE; without a mesh both results are
  // empty.
  MoxBoolean RunOnSelectedTriangles(const MoxRawCollint& iSeeds);

  // Copies of the results; FALSE, the list untouched, without a mesh.
  MoxBoolean GetSelectedTriangles(MoxRawCollint& oTriangles) const;
  MoxBoolean GetSelectedVertices(MoxRawCollint& oVertices) const;
  // Appends every valid triangle / every vertex (IsAVertex) not selected,
  // ascending.
  // Path vertices are never selected, so they are always in the vertex
  // complement. FALSE without a mesh. O(T) / O(V).
  MoxBoolean GetSelectedTrianglesComplement(MoxRawCollint& oTriangles) const;
  MoxBoolean GetSelectedVerticesComplement(MoxRawCollint& oVertices) const;

 protected:
  ~MoxCldSeedFillOper() override;

 private:
  MoxBoolean Initialize();
  void Reset();
  // Grows the vertex flags (new entries 0) to the mesh's highest vertex + 1.
  void GrowVertexFlags();
  // Records iNeighbor beside path vertex iVertex: inline while it has at most
  // two, then in a list of its own.
  void AddPathNeighbor(int iVertex, int iNeighbor);
  MoxBoolean IsPathNeighborOf(int iVertex, int iOther) const;
  void PathNeighborsOfPath(const MoxRawCollint& iVertices);
  void PushSeeds(const MoxRawCollint& iSeeds, unsigned char* ioTriangleFlags);
  void FillFromStack(unsigned char* ioTriangleFlags);

  MoxCldPolygon* _PolyMesh = nullptr;
  // Per vertex number: 0 free, k >= 1 the k-th path vertex, -1 during a run
  // for a free vertex already selected. _VertexFlagsSize = highest + 1.
  std::vector<int> _VertexFlags;
  int _VertexFlagsSize = 0;
  // Per path index k (1-based): the first two path neighbours inline, and a
  // list of all of them once there are more than two (the inline ones are
  // then 0).
  MoxRawCollint _FirstPathNeighbor;
  MoxRawCollint _SecondPathNeighbor;
  std::vector<std::unique_ptr<MoxRawCollint>> _MorePathNeighbors;
  int _NbPathVertices = 0;
  MoxBoolean _ActiveTrianglesOnly = FALSE;
  MoxRawCollint _SelectedTriangles;
  MoxRawCollint _SelectedVertices;
  // Working lists kept between runs so that their slots are reused.
  std::vector<int> _Stack;
  MoxRawCollint _Scratch;
};
