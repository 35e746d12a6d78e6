#pragma once
// Makes the edge lengths of a mesh, or of a triangle selection, more uniform
// without moving a vertex: collapses edges shorter than the minimum length
// (the end with fewer neighbours goes into the other), splits edges longer
// than the maximum at their single-precision midpoint, and flips edges of
// nearly flat pairs when that raises their smallest angle. Collapse, refine and flip
// passes repeat until a flip pass changes nothing or the pass limit is met.
//
//   MoxRef<MoxCldMeshOptimizeOper> oper(new MoxCldMeshOptimizeOper);
//   oper->SetPolyMesh(mesh);
//   oper->SetParameters(0.8 * L, 4.0 / 3.0 * L, 10.0);  // lengths, degrees
//   oper->Run();                       // or Run(triangles, resultTriangles)
//
// What holds: existing vertices keep their coordinates bit for bit; every new
// vertex is the single-precision midpoint of an edge of its time; the Euler
// characteristic and the holes do not change; no edge gains a third
// triangle, and edges that already have more, or carry a triangle with a
// repeated corner, are left alone. Protected (source) vertices: the region's
// border (a triangle outside the selection) and its hole vertices; collapses
// never join a protected and a free vertex and edges between two protected
// vertices never flip, so a selection stays attached to the rest.
//
// Progress: with a callback, asked at each pass and every 4096 queued edges;
// FALSE from it stops the run after the current edge, the mesh valid (and
// the selection result filled), and Run answers FALSE.
//
// Collapses keep triangles from getting an edge under a millimetre (0.001)
// or an angle under 0.0001 radians unless they were already that bad; for a
// mesh whose box diagonal is under 512 units (metres, a unit box) the
// millimetre is that of the mesh brought to a diagonal in [512, 1024) by a
// power of two.
//
// Cost: O(E) hash-set work per pass for E the region's edges, plus O(d^2)
// per collapse and O(d) per split or flip; memory: one 24-byte record per
// edge (blocks of 4096) and the hash tables. The mesh is kept in the
// optimized state during a run and NotifyChanged is called at its end.

#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxHashTableOfInt;
class MoxQalProgressBar;

// What one collapse-refine-flip round did, and the share of the region's
// edges (from the mesh, after the round) within [minimum, maximum].
struct MoxCldMeshOptimizePass {
  int collapses = 0, splits = 0, flips = 0;
  int edges = 0, edgesWithin = 0;
};

class MoxCldMeshOptimizeOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshOptimizeOper)
 public:
  MoxCldMeshOptimizeOper();

  // FALSE for null. Otherwise drops the previous mesh, the edges and both
  // tables, and takes a reference on iMesh.
  unsigned char SetPolyMesh(MoxCldPolygon* iMesh);
  // Lengths in the mesh's unit, the flip angle in degrees. Always TRUE.
  unsigned char SetParameters(double iMinimumEdgeLength, double iMaximumEdgeLength, double iFlipAngleDegrees);
  // Most collapse-refine-flip rounds (default 10; at least 1).
  void SetPassLimit(int iPasses) { _PassLimit = iPasses < 1 ? 1 : iPasses; }
  // Asked during the run; null for none. A reference is held.
  void SetCallback(MoxQalProgressBar* iCallback);

  // The whole mesh. FALSE without a mesh, for a mesh without a triangle, or
  // when the callback stopped the run.
  unsigned char Run();
  // The listed triangles (invalid numbers skipped); oResultTriangles gets
  // the valid triangles of the region after the run, ascending, each once.
  // FALSE as Run, also for a list without a valid triangle (result empty).
  unsigned char Run(const MoxRawCollint& iTriangles, MoxRawCollint& oResultTriangles);

  double GetMinimumEdgeLength() const { return _MinimumEdgeLength; }
  double GetMaximumEdgeLength() const { return _MaximumEdgeLength; }
  double GetFlipAngle() const { return _FlipAngle; }  // radians
  int GetPassLimit() const { return _PassLimit; }
  // The rounds of the last run, in order.
  const std::vector<MoxCldMeshOptimizePass>& GetPasses() const { return _Passes; }
  const MoxCldPolyEdgeList& GetEdges() const { return _Edges; }

 protected:
  ~MoxCldMeshOptimizeOper() override;

  // The edges, their data and the source table of every valid triangle.
  unsigned char PreProcess();
  // The same for the listed triangles, which also fill the faces table.
  unsigned char PreProcess(const MoxRawCollint& iTriangles);
  // Both boundary lists of the triangles into the source table.
  unsigned char BuildSourceVertexTable(const MoxRawCollint& iTriangles);
  // Every edge's data: its squared length in single-precision coordinates.
  void InitializeEdgeData();
  // Empties the edges and both tables.
  void Clear();

 private:
  // The rounds; FALSE when stopped.
  unsigned char RunPasses(MoxHashTableOfInt* iFaces);
  // One collapse-refine-flip round, its counts in oPass; FALSE when stopped.
  bool RunRound(int iRound, MoxHashTableOfInt* iFaces, MoxCldMeshOptimizePass& oPass);
  void CountEdgesWithin(MoxCldMeshOptimizePass& ioPass) const;
  void CollectFaces(MoxRawCollint& oTriangles) const;

  double _MinimumEdgeLength = 0.1;
  double _MaximumEdgeLength = 1.0;
  double _FlipAngle = 0.0;
  MoxCldPolygon* _polyMesh = nullptr;
  MoxCldPolyEdgeList _Edges;
  MoxHashTableOfInt* _SourceVertices = nullptr;
  MoxHashTableOfInt* _Faces = nullptr;
  int _PassLimit = 10;
  MoxQalProgressBar* _Callback = nullptr;
  std::vector<MoxCldMeshOptimizePass> _Passes;
  double _WorkingScale = 1.0;  // of the run's mesh, for the size test
};
