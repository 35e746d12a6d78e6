#pragma once
// The edge contraction that also keeps the tessellation information the mesh
// library attaches to vertices (a list of MoxTessCldTessVertexInfo whose head
// sits in the vertex's data word). A vertex on a CAD edge is merged with a
// vertex on another CAD edge only when the two coincide; coincident vertices
// (squared distance at most 0.0001) are merged even when the topology or
// shape tests refuse, across an edge with more than two triangles too. The
// kept vertex inherits the removed vertex's edge infos (the larger
// discretisation number where both lie on the same edge).

#include "MoxCldEdgeCollapseOper.h"

class MoxCldEdgeCollapseOperWithAttribut : public MoxCldEdgeCollapseOper {
  MOX_DECLARE_CLASS(MoxCldEdgeCollapseOperWithAttribut)
 public:
  // Takes the mesh with its hole flags.
  explicit MoxCldEdgeCollapseOperWithAttribut(MoxCldPolygon* iMesh);

  // After a merge across an edge with more than two triangles, only two of
  // the deleted triangles and opposite vertices are reported; the answer is
  // the number of triangles deleted.
  int PairContraction(int iKept, int iRemoved, const MoxMathPoint& iPoint, int& oTriangle1, int& oTriangle2,
                      int& oOpposite1, int& oOpposite2) override;
  using MoxCldEdgeCollapseOper::PairContraction;

 protected:
  ~MoxCldEdgeCollapseOperWithAttribut() override = default;

 private:
  // Gives the kept vertex the removed vertex's edge infos, then destroys the
  // removed vertex's list.
  void MergeInfos(int iKept, int iRemoved);
};
