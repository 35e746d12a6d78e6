/*
 * Contracts a mesh edge while carrying over the tessellation infos chained from each vertex's data
 * word. The inherited steps collect the edge's triangles and test topology and shape; the two info
 * lists then decide whether the vertices may merge, with a distance test as the fallback. Once
 * accepted, the lists are merged first and the mesh is edited last, so a refusal leaves both
 * untouched.
 */
#include "MoxCldEdgeCollapseOperWithAttribut.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxTessCldTessVertexInfoEdge.h"

MOX_IMPLEMENT_CLASS(MoxCldEdgeCollapseOperWithAttribut, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

namespace {
MoxTessCldTessVertexInfo* InfoHead(MoxCldPolygon* iMesh, int iVertex) {
  // The data word must be 0 (empty list) or the address of a list head; nothing here checks its
  // type.
  return reinterpret_cast<MoxTessCldTessVertexInfo*>(iMesh->GetVertexData(iVertex));
}

// The edge info of the list naming iEdge, or null.
MoxTessCldTessVertexInfoEdge* FindEdgeInfo(MoxTessCldTessVertexInfo* iHead, const void* iEdge) {
  for (MoxTessCldTessVertexInfo* info = iHead; info; info = info->GetNext()) {
    MoxTessCldTessVertexInfoEdge* edge = info->GetEdgeInfo();
    if (edge && edge->GetEdge() == iEdge) return edge;
  }
  return nullptr;
}
}  // namespace

MoxCldEdgeCollapseOperWithAttribut::MoxCldEdgeCollapseOperWithAttribut(MoxCldPolygon* iMesh)
    : MoxCldEdgeCollapseOper(nullptr) {
  SetPolyMesh(iMesh, TRUE);
}

int MoxCldEdgeCollapseOperWithAttribut::PairContraction(int iKept, int iRemoved, const MoxMathPoint& iPoint,
                                                        int& oTriangle1, int& oTriangle2, int& oOpposite1,
                                                        int& oOpposite2) {
  MOX_ASSERT(_CldPolygon);
  // Cleared before the first return, so a refused pair reports zeros.
  oTriangle1 = oTriangle2 = oOpposite1 = oOpposite2 = 0;
  // Two vertices that share no triangle are never merged, coincident or not:
  // the pair is a stale edge and contracting it would join unrelated pieces.
  if (iKept == iRemoved || !CollectEdge(iKept, iRemoved)) return 0;
  const bool topologyOk = CheckTopology(iKept, iRemoved) && CheckNoDuplicateTriangle(iKept, iRemoved);
  const bool geometryOk = CheckFans(iKept, iRemoved, iPoint);

  bool proceed = false;
  if (topologyOk && geometryOk) {
    int onEdgeRemoved = 0, onEdgeKept = 0;
    bool shared = false;
    MoxTessCldTessVertexInfo* keptHead = InfoHead(_CldPolygon, iKept);
    for (MoxTessCldTessVertexInfo* info = keptHead; info; info = info->GetNext()) {
      MoxTessCldTessVertexInfoEdge* edge = info->GetEdgeInfo();
      if (edge && edge->GetEdge()) ++onEdgeKept;
    }
    for (MoxTessCldTessVertexInfo* info = InfoHead(_CldPolygon, iRemoved); info; info = info->GetNext()) {
      MoxTessCldTessVertexInfoEdge* edge = info->GetEdgeInfo();
      if (!edge || !edge->GetEdge()) continue;
      ++onEdgeRemoved;
      if (FindEdgeInfo(keptHead, edge->GetEdge())) shared = true;
    }
    // The product is 0 when either vertex has no named edge: counts 2 and 0 proceed, while 1 and 1
    // need a common edge.
    proceed = shared || onEdgeRemoved * onEdgeKept == 0;
  }
  if (!proceed) {
    float a[3], b[3];
    _CldPolygon->GetFloatPoint(iKept, a);
    _CldPolygon->GetFloatPoint(iRemoved, b);
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    // The limit is on the squared distance, so it means 0.01 in length: vertices 0.005 apart
    // (0.000025) still merge, 0.02 apart (0.0004) are refused.
    if (dx * dx + dy * dy + dz * dz > 0.0001f) return 0;
  }
  // Must precede Contract, which deletes the removed vertex while its data word still leads to the
  // list.
  MergeInfos(iKept, iRemoved);
  return Contract(iKept, iRemoved, oTriangle1, oTriangle2, oOpposite1, oOpposite2);
}

void MoxCldEdgeCollapseOperWithAttribut::MergeInfos(int iKept, int iRemoved) {
  MoxTessCldTessVertexInfo* removedHead = InfoHead(_CldPolygon, iRemoved);
  if (!removedHead) return;
  MoxTessCldTessVertexInfo* keptHead = InfoHead(_CldPolygon, iKept);
  for (MoxTessCldTessVertexInfo* info = removedHead; info; info = info->GetNext()) {
    MoxTessCldTessVertexInfoEdge* edge = info->GetEdgeInfo();
    // Infos that are not edge infos are not carried over; they are destroyed with the list below.
    if (!edge) continue;
    bool found = false;
    for (MoxTessCldTessVertexInfo* k = keptHead; k; k = k->GetNext()) {
      MoxTessCldTessVertexInfoEdge* kEdge = k->GetEdgeInfo();
      if (!kEdge || kEdge->GetEdge() != edge->GetEdge()) continue;
      found = true;
      // Keeps the maximum: 8 arriving on 5 gives 8, 3 arriving on 5 leaves 5.
      if (edge->GetNuPtDisc() > kEdge->GetNuPtDisc()) kEdge->SetNuPtDisc(edge->GetNuPtDisc());
    }
    if (!found) {
      MoxTessCldTessVertexInfoEdge* added = new MoxTessCldTessVertexInfoEdge(edge->GetEdge(), edge->GetNuPtDisc());
      // Prepending changes the head, so the vertex's data word is rewritten each time; later
      // passes search from the new head and find this entry too.
      added->SetNext(keptHead);
      keptHead = added;
      _CldPolygon->SetVertexData(iKept, reinterpret_cast<MoxDataWord>(keptHead));
    }
  }
  // The removed vertex's list dies with it.
  for (MoxTessCldTessVertexInfo* info = removedHead; info;) {
    // Read before the delete, since the link lives in the node being destroyed.
    MoxTessCldTessVertexInfo* next = info->GetNext();
    delete info;
    info = next;
  }
  // Leaves no pointer to the freed nodes in the vertex.
  _CldPolygon->SetVertexData(iRemoved, 0);
}
