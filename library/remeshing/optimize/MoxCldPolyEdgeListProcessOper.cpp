/*
 * Drives one pass over a queue of edges while derived classes supply the work on each edge. Run
 * attaches the mesh and tables, lets Initialize fill the queue, drains it through ProcessQueue and
 * detaches after Finish. Derived passes may append edges while the queue is drained, so the pass
 * lasts until it is empty or the callback stops it.
 */
#include "MoxCldPolyEdgeListProcessOper.h"

#include <new>

#include "MoxCldPolyEdgeLengthPrivate.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"
#include "MoxHashTableOfInt.h"
#include "MoxQalProgressBar.h"

namespace {
constexpr int kEdgesPerReport = 4096;
}

MoxCldPolyEdgeListProcessOper::~MoxCldPolyEdgeListProcessOper() { Detach(); }

void MoxCldPolyEdgeListProcessOper::Attach(MoxCldPolygon* iMesh, MoxCldPolyEdgeList* iEdges,
                                           MoxHashTableOfInt* iSourceVertices, MoxHashTableOfInt* iFaces) {
  _PolyMesh = iMesh;
  MOX_ASSERT(_PolyMesh);
  _EdgeList = iEdges;
  MOX_ASSERT(_EdgeList);
  _SourceVertices = iSourceVertices;
  MOX_ASSERT(_SourceVertices);
  _Faces = iFaces;
  _PolyMesh->AddRef();
  _EdgeList->AddRef();
  _SourceVertices->AddRef();
  if (_Faces) _Faces->AddRef();
  _Topo = new (std::nothrow) MoxCldTopologyUtil(_PolyMesh);
  MOX_ASSERT(_Topo);
}

// Runs before and after each pass and in the destructor, so it must also work with nothing
// attached. The topology utility goes before the mesh it was built on.
void MoxCldPolyEdgeListProcessOper::Detach() {
  _Q.Clear();
  _Edge = nullptr;
  MoxRelease(_Topo);
  MoxRelease(_Faces);
  MoxRelease(_SourceVertices);
  MoxRelease(_EdgeList);
  MoxRelease(_PolyMesh);
}

unsigned char MoxCldPolyEdgeListProcessOper::Run(MoxCldPolygon* iMesh, MoxCldPolyEdgeList* iEdges,
                                                 MoxHashTableOfInt* iSourceVertices, MoxHashTableOfInt* iFaces) {
  Detach();
  Attach(iMesh, iEdges, iSourceVertices, iFaces);
  _Counter = 0;
  Initialize();
  const bool complete = ProcessQueue();
  if (!complete) AbandonQueue();
  Finish();
  Detach();
  return complete ? 1 : 0;
}

bool MoxCldPolyEdgeListProcessOper::ProcessQueue() {
  int done = 0;
  while ((_Edge = static_cast<MoxCldPolyEdge*>(_Q.Top())) != nullptr) {
    if (_Faces)
      ProcessWithFaces();
    else
      Process();
    // Asked only once the current edge is finished. The total counts the edges queued so far: 4096
    // done with 1000 waiting reports 4096 of 5096, so the share can drop as edges are added.
    if (_Callback && ++done % kEdgesPerReport == 0 &&
        !_Callback->SetProgress(done, done + _Q.Size()))
      return false;
  }
  return true;
}

void MoxCldPolyEdgeListProcessOper::AbandonQueue() {
  while ((_Edge = static_cast<MoxCldPolyEdge*>(_Q.Top())) != nullptr) Abandon(_Edge);
}

// Enough for a pass whose queued edges are already in the edge set.
void MoxCldPolyEdgeListProcessOper::Abandon(MoxCldPolyEdge*) {}

bool MoxCldPolyEdgeListProcessOper::IsSource(int iVertex) const {
  return _SourceVertices->Dislocate(iVertex) != nullptr;
}

void MoxCldPolyEdgeListProcessOper::Enqueue(MoxCldPolyEdge* iEdge) { _Q.Append(iEdge); }

double MoxCldPolyEdgeListProcessOper::SquaredDistance(int iVertexA, int iVertexB) const {
  return MoxCldFloatSquaredDistance(*_PolyMesh, iVertexA, iVertexB);
}
