/*
 * Implements the mesh extension: iterators, conversions between triangles and vertices, the
 * boundary test and per-vertex attributes. The mesh pointer is taken once in the constructor and
 * borrowed from then on. Attributes pass through three shared pieces: the attribute manager knows
 * the layout, the field data holds the records, and a table maps each vertex number to its record.
 * DefineVertexAttribute must come first, since it creates the manager and the field data; a record
 * is then made when a vertex first receives a value.
 */
#include "MoxCldMesh.h"

#include <vector>

#include "MoxCldAttributeMgr.h"
#include "MoxCldFieldData.h"
#include "MoxCldHandOutIteratorPrivate.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxCldTraces.h"
#include "MoxExtensionRegistry.h"
#include "MoxFatalError.h"
#include "MoxICldEdgeIterator.h"
#include "MoxInterfaceDictionary.h"
#include "MoxTrace.h"

MOX_IMPLEMENT_CLASS(MoxCldMesh, 2, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
MoxBaseUnknown* Create(MoxBaseUnknown* iComponent) { return new MoxCldMesh(iComponent); }
HRESULT Adapt(MoxBaseUnknown* iObject, void** oInterface) {
  return iObject->QueryInterface(IID_MoxICldMesh, oInterface);
}
const bool gRegistered =
    (MoxExtensionRegistry::Register("MoxCldPolygonQal", "MoxCldMesh", 2, &IID_MoxICldMesh, 1, Create),
     MoxInterfaceDictionary::RegisterInterface(IID_MoxICldMesh, "MoxICldMesh"),
     MoxInterfaceDictionary::RegisterAdapter("MoxCldMesh", IID_MoxICldMesh, Adapt), true);
}  // namespace

// If the component is null or not a mesh, the pointer stays null: iterator requests then fail with
// E_FAIL, and the conversions and the boundary test answer FALSE.
MoxCldMesh::MoxCldMesh(MoxBaseUnknown* iComponent) {
  void* mesh = nullptr;
  if (iComponent && iComponent->QueryInterface(IID_MoxCldPolygon, &mesh) == S_OK) {
    _cldPolygon = static_cast<MoxCldPolygon*>(mesh);
    _cldPolygon->Release();  // the mesh owns the extension, not the other way round
  }
  MoxCldTraces::Extensions().TraPutLN("MoxCldMesh - Constructor");
}

// The mesh is not released here because the constructor already gave its reference back.
MoxCldMesh::~MoxCldMesh() {
  MoxCldTraces::Extensions().TraPutLN("MoxCldMesh - Destructor");
  if (_vertexAttributeMgr) _vertexAttributeMgr->Release();
  if (_vertexFieldData) _vertexFieldData->Release();
  if (_geometricState) _geometricState->Release();
}

HRESULT MoxCldMesh::QueryInterface(const IID& iIID, void** oObject) {
  if (iIID == IID_MoxICldMesh) return Hand(static_cast<MoxICldMesh*>(this), oObject);
  return MoxBaseUnknown::QueryInterface(iIID, oObject);
}

HRESULT MoxCldMesh::GetVertexIterator(MoxICldVertexIterator** oIterator) {
  return MoxCldHandOutIterator<MoxCldVertexIterator>(_cldPolygon, IID_MoxICldVertexIterator, oIterator);
}

HRESULT MoxCldMesh::GetEdgeIterator(MoxICldEdgeIterator** oIterator) { return MoxCldRefuseEdgeIterator(oIterator); }

HRESULT MoxCldMesh::GetFaceIterator(MoxICldFaceIterator** oIterator) {
  return MoxCldHandOutIterator<MoxCldFaceIterator>(_cldPolygon, IID_MoxICldFaceIterator, oIterator);
}

MoxBoolean MoxCldMesh::GetVerticesOfTriangles(const MoxRawCollint& iTriangles, MoxRawCollint& oVertices) {
  if (!_cldPolygon) return FALSE;
  return MoxCldVerticesOfTriangles(*_cldPolygon, iTriangles, oVertices,
                                   "AssertionFailed:_cldPolygon->IsTriangleValid (noTriangle)");
}

MoxBoolean MoxCldMesh::GetTrianglesOfVertices(const MoxRawCollint& iVertices, MoxRawCollint& oTriangles) {
  if (!_cldPolygon) return FALSE;
  // The conversion runs on an optimized mesh. An optimization made only for this call is released
  // afterwards, while one that was already there is kept, so the caller finds the mesh in the
  // state it left it.
  const bool wasOptimized = _cldPolygon->IsOptimized();
  if (!wasOptimized) _cldPolygon->Optimize();
  MoxRawCollint scratch;
  const MoxBoolean done = MoxCldTrianglesOfVertices(*_cldPolygon, iVertices, oTriangles, scratch,
                                                    "AssertionFailed:_cldPolygon->IsTriangleValid(triangle)");
  if (!wasOptimized) _cldPolygon->ReleaseOptimization();
  return done;
}

MoxBoolean MoxCldMesh::IsBoundaryVertex(int iVertex) {
  if (!_cldPolygon) return FALSE;
  MoxRawCollint around;
  _cldPolygon->GetVertexTriangles(iVertex, around);
  for (int triangle : around) {
    int a[3], b[3];
    _cldPolygon->GetTriangle(triangle, a, b);
    // Edge k runs from corner k to the next corner, and a zero in b[k] marks it as free. For
    // vertex 7 in a triangle with corners 4, 7, 9, a zero in b[1] frees edge 7-9 and gives TRUE; a
    // zero in b[2] alone frees edge 9-4, which does not touch 7, so the search goes on.
    for (int k = 0; k < 3; ++k)
      if (b[k] == 0 && (a[k] == iVertex || a[(k + 1) % 3] == iVertex)) return TRUE;
  }
  return FALSE;
}

MoxBoolean MoxCldMesh::DefineVertexAttribute(int iAttribute, int iSize) {
  // The manager and the field data are created together on the first definition; the assertion
  // stops if only one of them exists.
  if (!_vertexAttributeMgr || !_vertexFieldData) {
    MOX_ASSERT(!_vertexAttributeMgr && !_vertexFieldData);
    _vertexAttributeMgr = new MoxCldAttributeMgr();
    _vertexFieldData = new MoxCldFieldData();
  }
  MOX_ASSERT(_vertexFieldData);
  if (!_vertexAttributeMgr->DefineAttribute(iAttribute, iSize)) return FALSE;
  const int needed = _vertexAttributeMgr->GetRecordSize();
  // The record size is only ever raised here. If the field data cannot grow, the new definition is
  // withdrawn, so that no attribute stays defined without room for it in the records.
  if (_vertexFieldData->GetRecordSize() < needed && !_vertexFieldData->SetRecordSize(needed)) {
    _vertexAttributeMgr->UndefineAttribute(iAttribute);
    return FALSE;
  }
  return TRUE;
}

MoxBoolean MoxCldMesh::UndefineVertexAttribute(int iAttribute) {
  return _vertexAttributeMgr ? _vertexAttributeMgr->UndefineAttribute(iAttribute) : FALSE;
}

MoxBoolean MoxCldMesh::IsVertexAttributeDefined(int iAttribute) {
  return _vertexAttributeMgr ? _vertexAttributeMgr->IsDefined(iAttribute) : FALSE;
}

// The sign is tested before the cast, because a negative number would turn into a huge unsigned
// index. Numbers beyond the table answer 0, the same as vertices without a record.
int MoxCldMesh::RecordOf(int iVertex) const {
  return iVertex >= 0 && static_cast<size_t>(iVertex) < _vertexRecords.size() ? _vertexRecords[iVertex] : 0;
}

// Needs a non-negative vertex number, the mesh and the field data; SetVertexAttribute checks these
// before calling.
int MoxCldMesh::RecordFor(int iVertex) {
  int record = RecordOf(iVertex);
  if (record) return record;
  if (static_cast<size_t>(iVertex) >= _vertexRecords.size()) {
    // Grow with the mesh, not one vertex at a time.
    size_t size = static_cast<size_t>(_cldPolygon->GetNbPoints(TRUE)) + 1;
    // With 100 points the table gets 101 entries, index 0 included; vertex 150 would raise that to
    // 151. The new size always exceeds iVertex, which is at or past the old end, so the resize
    // never drops existing record numbers.
    if (size <= static_cast<size_t>(iVertex)) size = static_cast<size_t>(iVertex) + 1;
    _vertexRecords.resize(size, 0);
  }
  record = _vertexFieldData->NewRecord();
  _vertexRecords[iVertex] = record;
  return record;
}

// Calling this before any DefineVertexAttribute is fatal, whereas an undefined attribute or a
// negative vertex number answers FALSE. Both are tested before RecordFor, so a refused call
// creates no record.
MoxBoolean MoxCldMesh::SetVertexAttribute(int iVertex, int iAttribute, const char* iValue) {
  MOX_ASSERT(_vertexFieldData);
  MOX_ASSERT(_cldPolygon);
  if (!_vertexAttributeMgr || !_vertexAttributeMgr->IsDefined(iAttribute) || iVertex < 0) return FALSE;
  const int record = RecordFor(iVertex);
  return _vertexAttributeMgr->SetAttribute(_vertexFieldData->GetRecord(record), iAttribute, iValue);
}

MoxBoolean MoxCldMesh::GetVertexAttribute(int iVertex, int iAttribute, char* oValue) {
  MOX_ASSERT(_vertexFieldData);
  MOX_ASSERT(_cldPolygon);
  if (!_vertexAttributeMgr) return FALSE;
  const int record = RecordOf(iVertex);
  // Reading never creates a record: a vertex that has not been given one answers FALSE and oValue
  // is left untouched.
  if (record == 0) return FALSE;
  return _vertexAttributeMgr->GetAttribute(_vertexFieldData->GetRecord(record), iAttribute, oValue);
}

MoxBoolean MoxCldMesh::SetVertexAttributeOnAllVertices(int iAttribute, const char* iValue) {
  MOX_ASSERT(_vertexFieldData);
  MOX_ASSERT(_cldPolygon);
  if (!_vertexAttributeMgr) return FALSE;
  MoxICldVertexIterator* iterator = nullptr;
  // Without an iterator nothing was set: that is a failure, not a success.
  if (GetVertexIterator(&iterator) != S_OK || !iterator) return FALSE;
  // One failure does not stop the walk; the remaining vertices are still set and the result turns
  // FALSE. A mesh without live vertices gives TRUE.
  MoxBoolean all = TRUE;
  int v = 0;
  for (MoxBoolean more = iterator->First(&v); more; more = iterator->Next(&v))
    if (!SetVertexAttribute(v, iAttribute, iValue)) all = FALSE;
  // The iterator holds a reference to the mesh, so it has to be released on the way out.
  iterator->Release();
  return all;
}
