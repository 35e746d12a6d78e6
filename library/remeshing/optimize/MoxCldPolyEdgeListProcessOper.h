#pragma once
// One pass of the mesh optimiser over its edge set: a queue of edges handled
// one at a time by a derived pass (collapse, refine, flip).
//
// Run stores the mesh, the edge set and the tables (holding references),
// resets the operation counter, calls Initialize (which fills the queue),
// then takes the edges in queue order, calling ProcessWithFaces when a faces
// table is given and Process otherwise, and ends with Finish. The faces
// table, when given, is kept equal to the valid triangles of the region.
//
// Progress: with a callback, it is asked every 4096 queued edges (the share
// of the queue done); when it answers FALSE the pass stops after the current
// edge, hands the queued edges back (Abandon), runs Finish and answers
// FALSE, leaving a valid mesh and an edge set that matches it.
//
// Fatal: a null mesh, edge set or source table ("AssertionFailed:_PolyMesh",
// "AssertionFailed:_EdgeList", "AssertionFailed:_SourceVertices"), a missing
// topology utility ("AssertionFailed:_Topo").

#include "MoxQueue.h"
#include "MoxRawCollint.h"

class MoxCldPolyEdge;
class MoxCldPolyEdgeList;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxHashTableOfInt;
class MoxQalProgressBar;

class MoxCldPolyEdgeListProcessOper {
 public:
  MoxCldPolyEdgeListProcessOper() = default;
  MoxCldPolyEdgeListProcessOper(const MoxCldPolyEdgeListProcessOper&) = delete;
  MoxCldPolyEdgeListProcessOper& operator=(const MoxCldPolyEdgeListProcessOper&) = delete;
  virtual ~MoxCldPolyEdgeListProcessOper();

  // The pass's threshold: a squared length, or an angle in radians (flip).
  void SetThreshold(double iThreshold) { _Threshold = iThreshold; }
  // Asked during the pass; null for none. Not referenced: it must outlive Run.
  void SetCallback(MoxQalProgressBar* iCallback) { _Callback = iCallback; }

  // TRUE when the pass ran to its end, FALSE when the callback stopped it.
  unsigned char Run(MoxCldPolygon* iMesh, MoxCldPolyEdgeList* iEdges, MoxHashTableOfInt* iSourceVertices,
                    MoxHashTableOfInt* iFaces);
  // Collapses, splits or flips made by the last Run.
  int GetCounter() const { return _Counter; }

 protected:
  virtual void Initialize() = 0;
  virtual void Process() = 0;
  virtual void ProcessWithFaces() = 0;
  virtual void Finish() = 0;
  // An edge still queued when the pass is stopped; this one does nothing.
  virtual void Abandon(MoxCldPolyEdge* iEdge);

  bool IsSource(int iVertex) const;
  void Enqueue(MoxCldPolyEdge* iEdge);
  // From the single-precision positions, in double.
  double SquaredDistance(int iVertexA, int iVertexB) const;

  MoxCldPolygon* _PolyMesh = nullptr;
  MoxCldPolyEdgeList* _EdgeList = nullptr;
  MoxHashTableOfInt* _SourceVertices = nullptr;
  MoxHashTableOfInt* _Faces = nullptr;
  MoxQueue _Q;
  MoxCldPolyEdge* _Edge = nullptr;
  MoxCldTopologyUtil* _Topo = nullptr;
  int _Counter = 0;
  double _Threshold = 0.0;

 private:
  void Attach(MoxCldPolygon* iMesh, MoxCldPolyEdgeList* iEdges, MoxHashTableOfInt* iSourceVertices,
              MoxHashTableOfInt* iFaces);
  void Detach();
  // FALSE when the callback asked to stop.
  bool ProcessQueue();
  void AbandonQueue();

  MoxQalProgressBar* _Callback = nullptr;
};
