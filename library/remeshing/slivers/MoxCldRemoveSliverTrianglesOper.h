#pragma once
// Removes degenerate triangles from a mesh or a triangle selection. A cap has
// an angle above the cap angle and its apex closer than the tolerance to the
// opposite edge: a vertex is put on that edge at the apex's projection and
// the cap and its neighbour across the edge are split there. A needle has an
// edge shorter than the needle length L = max(tolerance, 1.01 x the largest
// cap height met): every such edge is collapsed by the decimation operator,
// with the contraction's normal and size checks off (its topology checks
// stay). Caps, then needles, at most five rounds, until a round collapses
// nothing.
//
// The tolerance is the mesh's TolG0 (0.001 unless its geometry factory says
// otherwise), in model units: the cap height and the needle length are both
// absolute lengths.
//
// A caller's triangle map records which triangles replaced which: each split
// triangle its two halves, each collapsed triangle nothing.
//
// Mesh curves given to Run stay on the mesh: across the cap splits through
// the mesh-curve update, across the collapses by moving their points (a
// point on the removed vertex next to one on the kept vertex is dropped,
// any other becomes a point on the kept vertex; both at the contraction
// point; a closed curve stays closed). A run whose curve update fails
// answers FALSE; its edits stay, recorded in the map.
//
// Splitting: the cap t = (v, a, b) runs a -> b; the neighbour runs the edge
// its own way and is split in that order, so both keep their orientation. A
// cap whose long edge has more than two triangles is left alone (splitting
// one neighbour would leave the others with a vertex inside their edge).
//
// Cost: O(T) per round for the cap test, plus the decimation's
// initialisation and O(d^2 + d log E) per collapse.

#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldGeometryUtil;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxCldTriangleMap;

class MoxCldRemoveSliverTrianglesOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldRemoveSliverTrianglesOper)
 public:
  // Takes a reference on the mesh and optimizes it (undone at destruction).
  explicit MoxCldRemoveSliverTrianglesOper(MoxCldPolygon* iMesh);

  // Degrees, clamped to [0, 180]; the cap angle defaults to 180 (no caps).
  void SetCapAngle(double iDegrees);
  // Stored only; 5 degrees by default.
  void SetNeedleAngle(double iDegrees);

  // All valid triangles / the listed ones; ioMap may be null. TRUE, but
  // FALSE for a null mesh and when the curves could not be carried across
  // a cap split. The curve forms set the curves (not owned) first; the
  // others keep those of the previous run.
  MoxBoolean Run(MoxCldTriangleMap* ioMap);
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  MoxBoolean RunOnSelectedTriangles(const MoxRawCollint& iTriangles, MoxCldTriangleMap* ioMap);
  MoxBoolean RunOnSelectedTriangles(const MoxRawCollint& iTriangles, const MoxListPtrMoxCldMeshCurve& iCurves,
                                    MoxCldTriangleMap* ioMap);

  // What the last run did.
  int GetNbCapsSplit() const { return _nbCapsSplit; }
  int GetNbCollapses() const { return _nbCollapses; }
  int GetNbIterations() const { return _nbIterations; }
  double GetTolerance() const { return _tolerance; }

 protected:
  ~MoxCldRemoveSliverTrianglesOper() override;

 private:
  MoxBoolean IsCap(int iTriangle) const;
  void GetCaps(const MoxRawCollint& iTriangles, MoxRawCollint& oCaps) const;
  void RemoveCap(int iTriangle, MoxCldTriangleMap* ioMap);
  void RemoveCaps(const MoxRawCollint& iCaps, MoxCldTriangleMap* ioMap);
  // Cuts triangle t, whose edge runs p -> r, at vertex q into (c, p, q) and
  // (c, q, r), recorded in the map.
  void SplitTriangle(int iTriangle, int iVertexP, int iVertexR, int iVertexQ, MoxCldTriangleMap* ioMap);
  MoxBoolean RemoveNeedlesSmallEdge(const MoxRawCollint& iTriangles, MoxRawCollint& oResult, MoxCldTriangleMap* ioMap);
  void SetupTriangleMap(const MoxRawCollint& iTriangles, MoxCldTriangleMap* ioMap) const;
  // One round of caps: the needle input is W without the split triangles
  // plus every triangle the splits made.
  // FALSE when the curves could not be carried across the splits.
  MoxBoolean SplitCaps(const MoxRawCollint& iWorking, MoxRawCollint& oNeedleInput, MoxCldTriangleMap* ioMap);

  MoxCldPolygon* _polygon = nullptr;
  MoxBoolean _optimizedBefore = FALSE;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  double _capAngle;
  double _needleAngle;
  double _tolerance;
  double _largestCapHeight = 0.0;
  MoxListPtrMoxCldMeshCurve _curves;
  int _nbCapsSplit = 0;
  int _nbCollapses = 0;
  int _nbIterations = 0;
};
