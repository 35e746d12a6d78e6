/*
 * Extracts the holes of one mesh when constructed with it and answers queries from the stored
 * curves. Construction takes a reference on the mesh and runs the extraction operator, which fills
 * the list with curves carrying one reference each; the destructor gives all of these back. The
 * queries walk the curves point by point without extracting again, and a curve or mesh returned as
 * a pointer comes with a reference of its own that the caller must release.
 */
#include "MoxCldHoles.h"

#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"
#include "MoxInterfaceDictionary.h"
#include "MoxRawCollint.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldHoles, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
HRESULT Adapt(MoxBaseUnknown* iObject, void** oInterface) {
  return iObject->QueryInterface(IID_MoxICldHoles, oInterface);
}
const bool gRegistered = (MoxInterfaceDictionary::RegisterInterface(IID_MoxICldHoles, "MoxICldHoles"),
                          MoxInterfaceDictionary::RegisterAdapter("MoxCldHoles", IID_MoxICldHoles, Adapt), true);
}  // namespace

MoxCldHoles::MoxCldHoles() = default;

MoxCldHoles::MoxCldHoles(MoxCldPolygon* iMesh) {
  if (iMesh) Initialize(iMesh);
}

MoxCldHoles::~MoxCldHoles() { Finalize(); }

HRESULT MoxCldHoles::QueryInterface(const IID& iIID, void** oObject) {
  if (oObject && iIID == IID_MoxICldHoles) return Hand(static_cast<MoxICldHoles*>(this), oObject);
  return MoxICldHoles::QueryInterface(iIID, oObject);
}

void MoxCldHoles::Initialize(MoxCldPolygon* iMesh) {
  // A second mesh would overwrite the pointer and lose the reference held on the first.
  MOX_ASSERT(!_CldPolygon);
  _CldPolygon = iMesh;
  if (_CldPolygon) _CldPolygon->AddRef();
  FindAllHoles();
}

void MoxCldHoles::FindAllHoles() {
  // Run appends to the list it is given, so earlier curves have to go first.
  ClearAllHoles();
  if (!_CldPolygon) return;
  MoxCldHolesExtractOper* extractor = new MoxCldHolesExtractOper;
  extractor->Run(_CldPolygon, _holes);
  extractor->Release();
}

void MoxCldHoles::ClearAllHoles() {
  for (MoxCldMeshCurve* hole : _holes)
    if (hole) hole->Release();
  _holes.RemoveAll();
}

void MoxCldHoles::Finalize() {
  ClearAllHoles();
  MoxRelease(_CldPolygon);
}

MoxCldPolygon* MoxCldHoles::GetCldPolygon() {
  if (_CldPolygon) _CldPolygon->AddRef();
  return _CldPolygon;
}

MoxCldMeshCurve* MoxCldHoles::GetHole(int iTriangle) {
  if (iTriangle == 0 || !_CldPolygon) return nullptr;
  MoxCldTopologyUtil* topology = new MoxCldTopologyUtil(_CldPolygon);
  MoxCldMeshCurve* found = nullptr;
  MoxCldMeshPoint point;
  for (int h = 1; h <= _holes.Size() && !found; ++h) {
    MoxCldMeshCurve* hole = _holes[h];
    for (int i = 1; i <= hole->GetNumPoints(); ++i) {
      hole->GetMeshPoint(i, point);
      // Sharing one corner with a hole is enough, and the first such hole in list order wins. The
      // loops end through break and the found test, not by returning, so that the utility is
      // released below.
      if (topology->CheckSameTriangleMeshPointTriangle(point, iTriangle)) {
        found = hole;
        break;
      }
    }
  }
  topology->Release();
  if (found) found->AddRef();
  return found;
}

void MoxCldHoles::GetHoleVertices(MoxRawCollint& oVertices) {
  oVertices.RemoveAll();
  if (!_CldPolygon || _holes.Size() == 0) return;
  const int nbVertices = _CldPolygon->GetNbPoints(TRUE);
  MoxCldVertexMarks marks(nbVertices);
  MoxCldMeshPoint point;
  for (MoxCldMeshCurve* hole : _holes)
    for (int i = 1; i <= hole->GetNumPoints(); ++i) {
      hole->GetMeshPoint(i, point);
      int vertex = 0;
      if (!point.GetVertex(vertex)) continue;
      MOX_ASSERT(0 < vertex && vertex <= nbVertices);
      // Marking absorbs repeats: a closed curve with points 4, 7, 9, 4 marks three vertices.
      marks.Mark(vertex);
    }
  // Out of memory: no vertex is listed.
  marks.GetMarked(oVertices);
}
