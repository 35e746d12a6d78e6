// Setup, Run and the section of a mesh without holes on the way.
#include "MoxCldPlanarSectionOper.h"

#include <new>

#include "MoxCldGeometryUtil.h"
#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUtil.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldPlanarSectionOper, 1, "MoxCldOper", MOX_CLD_MODULE)

namespace {
// Reverses a non-empty arc that runs from iEnd to iStart.
void OrientArc(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, MoxCldMeshCurve& ioArc) {
  MoxCldMeshPoint first, last;
  if (!ioArc.GetStartPoint(first) || !ioArc.GetEndPoint(last)) return;
  if (!(first == iStart) && !(last == iEnd)) ioArc.Reverse();
}

// Where the cut at iPoint goes: the locating of MoxCldMeshCurveUtil, whose
// regularity check the walk's curve has already passed, so a point of the
// section is found without it.
int LocateOnSection(MoxCldMeshCurve& iSection, const MoxCldMeshPoint& iPoint) {
  const int index = iSection.FindPoint(iPoint);
  return index ? index : MoxCldMeshCurveUtil::GetMeshPointIndex(&iSection, iPoint);
}
}  // namespace

MoxCldPlanarSectionOper::MoxCldPlanarSectionOper(MoxCldPolygon* iMesh) {
  if (!iMesh) return;
  MoxListPtrMoxCldMeshCurve holes;
  MoxRef<MoxCldHolesExtractOper> extract(new (std::nothrow) MoxCldHolesExtractOper());
  if (!extract || !extract->Run(iMesh, holes)) return;
  Setup(iMesh, holes);
  _ownsHoles = true;
}

MoxCldPlanarSectionOper::MoxCldPlanarSectionOper(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles) {
  if (iMesh) Setup(iMesh, iHoles);
}

void MoxCldPlanarSectionOper::Setup(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles) {
  _polygon = iMesh;
  _polygon->AddRef();
  _wasOptimized = _polygon->IsOptimized();
  if (!_wasOptimized) _polygon->Optimize();
  _topologyUtil = new (std::nothrow) MoxCldTopologyUtil(_polygon);
  _geometryUtil = new (std::nothrow) MoxCldGeometryUtil(_polygon);
  _planarSectionUtil = new (std::nothrow) MoxCldPlanarSectionUtil(_polygon);
  _holes = iHoles;
  _nbTriangles = _polygon->GetNbTriangles(TRUE);
  _nbVertices = _polygon->GetNbPoints(TRUE);
  _visitedTriangles.assign(static_cast<size_t>(_nbTriangles) + 1, 0);
  _vertexStack.Size(6 * _nbVertices);
}

MoxCldPlanarSectionOper::~MoxCldPlanarSectionOper() {
  if (_ownsHoles) MoxCldUtil::ReleaseObjects(_holes);
  if (_planarSectionUtil) _planarSectionUtil->Release();
  if (_geometryUtil) _geometryUtil->Release();
  if (_topologyUtil) _topologyUtil->Release();
  if (_polygon) {
    if (!_wasOptimized) _polygon->ReleaseOptimization();
    _polygon->Release();
  }
}

void MoxCldPlanarSectionOper::CheckUtilities() const {
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_geometryUtil);
  MOX_ASSERT(_planarSectionUtil);
}

void MoxCldPlanarSectionOper::SetPlane(const MoxMathPlane& iPlane) {
  _plane = iPlane;
  // A zero normal would put every point in the plane: the search would
  // take every triangle and the walk wander from vertex to vertex.
  _planeSet = !iPlane.IsDegenerate();
  if (_planarSectionUtil) _planarSectionUtil->SetPlane(iPlane);
}

MoxBoolean MoxCldPlanarSectionOper::Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                                        MoxCldMeshCurve* ioMeshCurve0, MoxCldMeshCurve* ioMeshCurve1) {
  MoxCldMeshCurve* const meshCurve0 = ioMeshCurve0;
  MoxCldMeshCurve* const meshCurve1 = ioMeshCurve1;
  MOX_ASSERT(meshCurve0);
  MOX_ASSERT(meshCurve1);
  CheckUtilities();
  if (!_planeSet) return FALSE;
  if (iStart == iEnd) {
    meshCurve0->AppendPoint(iStart);
    return TRUE;
  }
  if (_topologyUtil->SameTriangle(iStart, iEnd)) {
    meshCurve0->AppendPoint(iStart);
    meshCurve0->AppendPoint(iEnd);
    return TRUE;
  }
  MoxBoolean done = BuildPlanarSectionNoHoles(iStart, iEnd, meshCurve0, meshCurve1);
  if (!done) done = BuildPlanarSectionHoles(iStart, iEnd, meshCurve0, meshCurve1);
  if (done) {
    OrientArc(iStart, iEnd, *meshCurve0);
    OrientArc(iStart, iEnd, *meshCurve1);
  }
  return done;
}

MoxBoolean MoxCldPlanarSectionOper::BuildPlanarSectionNoHoles(const MoxCldMeshPoint& iStart,
                                                              const MoxCldMeshPoint& iEnd,
                                                              MoxCldMeshCurve* ioMeshCurve0,
                                                              MoxCldMeshCurve* ioMeshCurve1) {
  MoxRef<MoxCldMeshCurve> section(new MoxCldMeshCurve(_polygon));
  BuildInitialPlanarSection(iStart, *section);
  if (!section->IsClosedLoop()) return FALSE;
  // The cut fills only arcs that came out regular, never empty ones on a
  // loop, so it may write the outputs directly.
  return MoxCldMeshCurveUtil::Chop(section.Get(), ioMeshCurve0, ioMeshCurve1, iStart, iEnd,
                                   LocateOnSection(*section, iStart), LocateOnSection(*section, iEnd), true);
}
