/*
 * Moves triangles from one mesh to another by chaining the copy and delete operators over the same
 * list, with the source left untouched by the deletion step unless the copy succeeded.
 */
#include "MoxCldMeshCutOper.h"

#include "MoxCldMeshCopyOper.h"
#include "MoxCldMeshDeleteOper.h"
#include "MoxCldModule.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshCutOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldMeshCutOper::MoxCldMeshCutOper() = default;

MoxCldMeshCutOper::~MoxCldMeshCutOper() = default;

MoxBoolean MoxCldMeshCutOper::Run(MoxCldPolygon* iSource, const MoxRawCollint& iTriangles,
                                  MoxCldPolygon* ioTarget) const {
  if (!iSource || !ioTarget) return FALSE;
  MoxRef<MoxCldMeshCopyOper> copy(new MoxCldMeshCopyOper());
  if (!copy->Run(iSource, iTriangles, ioTarget)) return FALSE;
  // Must come second: the copy reads the triangles that this removes.
  MoxRef<MoxCldMeshDeleteOper> deletion(new MoxCldMeshDeleteOper());
  return deletion->RunOnSelectedTriangles(iSource, iTriangles);
}
