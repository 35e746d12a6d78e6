#pragma once
// Selects the vertices on one side of curves drawn on a mesh, without
// changing the mesh: from seed vertices the fill floods along mesh edges and
// stops at every edge that some curve crosses an odd number of times. The
// curves are not imprinted; their crossings of mesh edges are counted per
// curve instead, so a curve that touches an edge and turns back (count 2)
// does not block it. Vertices the curves pass through are selected when the
// flood meets them but never flooded from.
//
//   MoxRef<MoxCldMeshCurveSeedFillOper> fill(new MoxCldMeshCurveSeedFillOper);
//   fill->Run(loops, seed, region);              // the region around a vertex
//   fill->Run(loops, region, TRUE);              // the left side of the loops
//
// Sides: with the mesh's triangles oriented (counter-clockwise seen from the
// outside), side TRUE is the left of the curves' direction, so a loop running
// counter-clockwise around a patch selects the patch; side FALSE reverses the
// curves first and selects the other side.
//
// The input curves are never modified: the run groups them into curves of
// its own (MoxCldMeshCurveGroupOper), rotates each closed loop to start on an
// edge point, drops face points and merges consecutive points on one edge,
// and releases those curves before it answers.
//
// Results: the selected vertices are the seeds, then the vertices in the
// order the flood reached them (curve vertices included), each once. A curve
// that does not enclose a region lets the flood leak around its ends.
//
// State: a run first clears the previous run's state (edge-crossing lists,
// vertex lists, topology utility) and leaves its own in place for the
// getters and the protected queries until the next run or destruction.
//
// Cost: O(P d) to validate and filter P curve points, O(N^2) comparisons to
// group N curves, O(R d N) to flood a region of R vertices of valence d, and
// the mesh's adjacency (O(T)) on a first run when it is not optimized.
// Membership in the selected, rejected and curve-vertex sets is a mark in a
// byte array kept across runs (one byte per vertex number, grown to the
// highest vertex met) and reset through the vertices a run touched, so a
// small region on a large mesh costs what it visits. The topology utility of
// a run is created before the last run's is released, so repeated runs on
// one mesh keep it optimized instead of rebuilding its adjacency each time.
// Each grouped curve's crossings live in an edge list (MoxCldPolyEdgeList)
// whose hash table starts at 65,536 buckets: about 256 KB per grouped curve,
// kept until the next run.
//
// Failure answers (FALSE, the output list untouched): invalid input (see
// ValidateInput), a topology utility that cannot be created, a grouping
// failure, a queue entry that cannot be allocated. Violated preconditions are
// fatal through MoxFatalError with the messages quoted below.

#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxQueue.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolyEdgeList;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldMeshCurveSeedFillOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveSeedFillOper)
 public:
  MoxCldMeshCurveSeedFillOper();

  // Floods from the given seeds, in order. FALSE when ValidateInput(iCurves,
  // iSeeds) fails (nothing is run, the previous state stays) or for the
  // failures above. oSelected is replaced by the result on TRUE.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxRawCollint& iSeeds, MoxRawCollint& oSelected);
  // The same with one seed.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, int iSeed, MoxRawCollint& oSelected);
  // Floods from seeds the operator finds, at most one per grouped curve
  // (GetSeedVertex), on side iSide of the curves (see Sides above). TRUE
  // with an empty result when no seed is found.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxRawCollint& oSelected, unsigned char iSide);

  // ---- The last run, for reports ----

  // The seeds flooded from (given or found), in order.
  const MoxRawCollint& GetSeeds() const { return _Seeds; }
  // The vertices the curves pass through, in the order met, with repetitions.
  const MoxRawCollint& GetCurveVertices() const { return _CurveVertices; }
  // The vertices found across a curve from a flooded vertex, each once.
  const MoxRawCollint& GetRejectedVertices() const { return _RejectedVertices; }
  // The number of grouped curves the run worked on.
  int GetNbGroupedCurves() const { return _EdgeCrossingLists.Size(); }

 protected:
  // Runs Clear.
  ~MoxCldMeshCurveSeedFillOper() override;

  // FALSE for an empty list, a null first entry or a first curve without
  // mesh, and for any non-null curve on another mesh or not regular. O(P d).
  MoxBoolean ValidateInput(const MoxListPtrMoxCldMeshCurve& iCurves);
  // The same, and every seed non-zero and a vertex of the mesh (IsAVertex).
  MoxBoolean ValidateInput(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxRawCollint& iSeeds);
  // Releases the edge-crossing lists, empties the vertex lists (resetting
  // their marks), releases the topology utility, resets the error. The queue
  // must be empty ("AssertionFailed:_Q.Size()==0").
  void Clear();

  // Reorder, FilterFacePoints and FilterEdgePoints, after which the curve
  // must be regular ("AssertionFailed:iMeshCurve->IsRegular()"). FALSE for a
  // null curve or when a step answers FALSE.
  unsigned char Filter(MoxCldMeshCurve* iMeshCurve);
  // A closed loop is rotated to start and end at its first edge point (left
  // as it is without one, or when it starts there); an open curve is left
  // alone. FALSE for a null curve.
  unsigned char Reorder(MoxCldMeshCurve* iMeshCurve);
  // Keeps only the vertex and edge points, in order. FALSE for a null curve.
  unsigned char FilterFacePoints(MoxCldMeshCurve* iMeshCurve);
  // Drops an edge point on the same edge as the last point kept, and a vertex
  // point equal to the last point kept (a curve that left a vertex into a
  // triangle and came back to it). An open result with more than one point
  // that starts and ends on the same edge is closed with a copy of its first
  // point. Points other than vertex and edge points are fatal. FALSE for a
  // null curve.
  unsigned char FilterEdgePoints(MoxCldMeshCurve* iMeshCurve);

  // Appends the crossing counts of the curve as a new edge list and its
  // vertex points to the curve vertices. Nothing for a null curve.
  void SetupEdgeCrossingInfo(const MoxCldMeshCurve* iMeshCurve);
  // Adds iCount to the data value of edge (a, b), creating it with iCount
  // when absent ("AssertionFailed:edgeList" for a null list).
  void SetupEdgeData(MoxCldPolyEdgeList* edgeList, int iVertexA, int iVertexB, int iCount);
  // A vertex on the left of the curve, next to the first segment that
  // crosses an edge an odd number of times or runs along an edge; a curve
  // vertex is never chosen. 0 for a null curve or list, a curve without
  // mesh, or when none is found. Fatal without topology utility
  // ("AssertionFailed:_Topo") or for two consecutive points on no common
  // triangle ("AssertionFailed:triangle").
  int GetSeedVertex(const MoxCldMeshCurve* iMeshCurve, const MoxCldPolyEdgeList* iEdgeList);
  // Classifies the ring-1 neighbours of the vertex: a curve vertex is
  // selected, a neighbour on the same side is selected and queued, any
  // other one rejected; neighbours already classified are passed over.
  // Fatal for 0 ("AssertionFailed:iSeedVertex") or without topology utility.
  void Flood(int iSeedVertex);
  // TRUE when every edge-crossing list holding edge (a, b) counts it even.
  unsigned char SameSet(int iVertexA, int iVertexB) const;
  // The count of edge (a, b) in the list; 0 for a null list or an absent edge.
  int NumEdgeCrossings(const MoxCldPolyEdgeList* iEdgeList, int iVertexA, int iVertexB) const;
  // Selected or rejected in this run. O(1).
  unsigned char Classified(int iVertex) const;
  // Replaces oVertices with the selected vertices, first occurrences kept.
  void CopySelectedVertices(MoxRawCollint& oVertices);
  // The two points share a triangle ("AssertionFailed:_Topo" without
  // topology utility).
  unsigned char CurveBacksUp(const MoxCldMeshPoint& iPrevious, const MoxCldMeshPoint& iNext) const;

  // Holds a vertex number in a new queue entry; null when out of memory.
  // Entries come from MoxLargeMalloc, so tests can make them fail.
  static int* NewQueueEntry(int iVertex);

  MoxRawCollPV _EdgeCrossingLists;  // MoxCldPolyEdgeList*, owned, one per grouped curve
  MoxRawCollint _CurveVertices;
  MoxRawCollint _SelectedVertices;
  MoxRawCollint _RejectedVertices;
  MoxCldTopologyUtil* _Topo = nullptr;
  MoxQueue _Q;  // int* entries, owned
  MoxBoolean _Error = FALSE;

 private:
  // Steps 1 to 4 shared by the Run forms: clear, topology utility, grouped
  // and filtered curves with their crossing counts. FALSE on failure.
  MoxBoolean Prepare(const MoxListPtrMoxCldMeshCurve& iCurves, bool iReverse);
  MoxBoolean CreateTopology(MoxCldPolygon* iMesh);
  MoxBoolean GroupCurves(const MoxListPtrMoxCldMeshCurve& iCurves, bool iReverse);
  // Queues the seeds and floods; copies the result into oSelected on success.
  MoxBoolean FloodFromSeeds(MoxRawCollint& oSelected);
  // Ends every run: frees the queued entries and releases the grouped
  // curves, whatever the answer.
  MoxBoolean Finish(MoxBoolean iAnswer);
  // Appends to the selected vertices and marks; queues when iQueue.
  void Select(int iVertex, bool iQueue);
  void EmptyQueue();
  // The curve vertices are marked as they are listed.
  void AddCurveVertex(const MoxCldMeshPoint& iPoint);
  // The seed of one segment of a grouped curve, 0 when it gives none.
  int SeedOfSegment(const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ, const MoxCldPolyEdgeList* iEdgeList);
  int SeedOfVertexSegment(int iV, int iW) const;
  // iCandidate, or 0 when it is a curve vertex.
  int OffCurve(int iCandidate) const;

  bool IsMarked(int iVertex, unsigned char iBit) const;
  void Mark(int iVertex, unsigned char iBit);
  void Unmark(const MoxRawCollint& iVertices, unsigned char iBit);

  MoxListPtrMoxCldMeshCurve _GroupedCurves;  // owned during a run only
  MoxRawCollint _Seeds;
  MoxRawCollint _Ring;  // Flood's neighbour list, kept so its storage is reused
  // Per vertex number: the bits of the sets above; all clear between runs
  // except for the vertices of the last run's lists.
  std::vector<unsigned char> _Marks;
};
