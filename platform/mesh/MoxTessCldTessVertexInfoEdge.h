#pragma once
// Tessellation information of a vertex lying on a CAD edge: the edge (an
// opaque handle compared by identity, null allowed) and the vertex's
// discretisation number along it.

#include "MoxTessCldTessVertexInfo.h"

class MoxTessCldTessVertexInfoEdge : public MoxTessCldTessVertexInfo {
 public:
  MoxTessCldTessVertexInfoEdge(const void* iEdge, int iNuPtDisc) : _edge(iEdge), _nuPtDisc(iNuPtDisc) {}

  bool IsAnEdgeInfo() const override { return true; }
  MoxTessCldTessVertexInfoEdge* GetEdgeInfo() override { return this; }

  const void* GetEdge() const { return _edge; }
  int GetNuPtDisc() const { return _nuPtDisc; }
  void SetNuPtDisc(int iNuPtDisc) { _nuPtDisc = iNuPtDisc; }

 private:
  const void* _edge;
  int _nuPtDisc;
};
