#pragma once
// Cuts a triangle set out of one mesh into another: a copy
// (MoxCldMeshCopyOper) followed, when it succeeds, by the deletion of the
// set from the source (MoxCldMeshDeleteOper). Afterwards the source and
// target triangle counts add up to the source's count before (for a target
// that was empty), and the target holds the listed triangles' geometry.

#include "MoxCldTopologicalOper.h"

class MoxCldMeshCutOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshCutOper)
 public:
  MoxCldMeshCutOper();

  // FALSE, nothing done, for a null source or target, and when the copy
  // fails (an empty list); otherwise the deletion's answer.
  MoxBoolean Run(MoxCldPolygon* iSource, const MoxRawCollint& iTriangles, MoxCldPolygon* ioTarget) const;
  using MoxCldOper::Run;

 protected:
  ~MoxCldMeshCutOper() override;
};
