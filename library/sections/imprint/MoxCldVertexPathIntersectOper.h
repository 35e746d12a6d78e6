#pragma once
// Breaks vertex paths wherever one meets another (or itself) at one of its
// interior points, so that the pieces touch only at their ends.
//
//   MoxCldVertexPathIntersectOper* cross = new MoxCldVertexPathIntersectOper(mesh);
//   cross->Run(paths, pieces);   // pieces: new curves, the caller's to release
//
// A vertex met more than once (by any curves, a closed loop's repeated end
// counting twice) breaks every curve that passes through it at an interior
// point 2..n-1; a curve that only ends there is not broken. A curve with no
// break is copied whole.
//
// The per-vertex counts are sized from the mesh when Run starts, so vertices
// added between construction and Run (an imprint) are counted like the
// others.
//
// Memory: one int per vertex number during a run. Cost: O(V) to size the
// counts plus O(n) over the n points of all curves.
#include "MoxBaseUnknown.h"
#include "MoxBuffer.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

#include <vector>

class MoxCldMeshCurve;
class MoxCldPolygon;

class MoxCldVertexPathIntersectOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldVertexPathIntersectOper)
 public:
  // References iMesh (null allowed: every Run then answers FALSE).
  explicit MoxCldVertexPathIntersectOper(MoxCldPolygon* iMesh);

  // Appends to oPieces the pieces of every curve of iCurves, in list order.
  // FALSE, nothing appended, without a mesh, for a null entry, a curve that
  // is not a vertex path or lies on another mesh, and when the counts cannot
  // be allocated.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxListPtrMoxCldMeshCurve& oPieces);

 protected:
  ~MoxCldVertexPathIntersectOper() override;

 private:
  // Whether every curve of the copied list is a vertex path on the mesh.
  MoxBoolean CheckMeshCurves() const;
  // Counts each vertex's occurrences over all paths; FALSE without memory.
  MoxBoolean BuildVertexInfo();
  void ClearVertexInfo();
  // Per curve (0-based), its interior indices at a vertex met more than once.
  void BuildBreakPoints(std::vector<MoxRawCollint>& oBreaks) const;
  void BreakMeshCurves(const std::vector<MoxRawCollint>& iBreaks, MoxListPtrMoxCldMeshCurve& oPieces) const;

  MoxCldPolygon* _polygon = nullptr;
  MoxListPtrMoxCldMeshCurve _curves;
  std::vector<MoxRawCollint> _paths;  // the vertex path of each copied curve
  MoxBuffer<int> _occurrences;        // per vertex number, during a run
};
