/*
 * Numbers the distinct edges of a mesh's triangles and keeps, for each, its ends, holding
 * triangles and optional attributes. The build methods all lead to BuildFromTriangles, which finds
 * shared edges through a hash table, lists three edge numbers per triangle and then fills in the
 * holders. Edge records live in fixed-size blocks and are numbered in creation order, so a number
 * leads straight to its record. Removing an edge only zeroes its vertices, which keeps the other
 * numbers stable. Attribute bytes sit in a separate store, reached through a record number in the
 * edge.
 */
#include "MoxCldBuildEdgesOper.h"

#include <cstdlib>
#include <new>

#include "MoxCldAttributeMgr.h"
#include "MoxCldEdgeIterator.h"
#include "MoxCldFieldData.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxFatalError.h"
#include "MoxHashTable.h"
#include "MoxICldMesh.h"

namespace {
const int kRecordsPerBlock = 16384;

// Symmetric in the two vertices, so both orientations of an edge meet.
unsigned int HashBar(void* iEntry) {
  // Edges (3, 7) and (7, 3) both give 10. So does (4, 6), which CompareBars then tells apart.
  // Adding as unsigned lets large sums wrap without signed overflow.
  const CldBarRecord* bar = static_cast<const CldBarRecord*>(iEntry);
  return static_cast<unsigned int>(bar->GetVertex0()) + static_cast<unsigned int>(bar->GetVertex1());
}
int CompareBars(void* iEntry1, void* iEntry2) {
  return *static_cast<const CldBarRecord*>(iEntry1) == *static_cast<const CldBarRecord*>(iEntry2) ? 0 : 1;
}
}  // namespace

MoxCldBuildEdgesOper::~MoxCldBuildEdgesOper() {
  // Must run before _uniqueEdges is deleted, because it empties that list.
  FreeRecords();
  delete _uniqueEdges;
  if (_edgeAttributeMgr) _edgeAttributeMgr->Release();
  if (_edgeFieldData) _edgeFieldData->Release();
  if (_polygon) _polygon->Release();
}

// _uniqueEdges only points into the blocks, so deleting the blocks frees every record. The zero
// free count makes the next NewRecord start a new block.
void MoxCldBuildEdgesOper::FreeRecords() {
  for (void* block : _recordBlocks) delete[] static_cast<CldBarRecord*>(block);
  _recordBlocks.RemoveAll();
  _nbFreeInLastBlock = 0;
  if (_uniqueEdges) _uniqueEdges->RemoveAll();
}

CldBarRecord* MoxCldBuildEdgesOper::NewRecord(int iA, int iB) {
  if (_nbFreeInLastBlock == 0) {
    _recordBlocks.Append(new CldBarRecord[kRecordsPerBlock]);
    _nbFreeInLastBlock = kRecordsPerBlock;
  }
  // Slots are handed out from the front: 16384 free gives slot 0, 16383 free gives slot 1. Blocks
  // are never resized, so record pointers last until FreeRecords.
  CldBarRecord* record =
      static_cast<CldBarRecord*>(_recordBlocks[_recordBlocks.Size()]) + (kRecordsPerBlock - _nbFreeInLastBlock);
  --_nbFreeInLastBlock;
  record->SetVertices(iA, iB);
  return record;
}

// Invalid triangles are left out, so positions in the list can differ from triangle numbers: if 1,
// 2 and 4 are valid, GetTriangleEdges(3) answers for triangle 4.
void MoxCldBuildEdgesOper::Build(MoxCldPolygon* iMesh) {
  if (!iMesh) return;
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  MoxRawCollint triangles(nbTriangles);
  for (int t = 1; t <= nbTriangles; ++t)
    if (iMesh->IsTriangleValid(t)) triangles.Append(t);
  BuildFromTriangles(iMesh, triangles);
}

void MoxCldBuildEdgesOper::BuildFromVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  if (!iMesh) return;
  MoxICldMesh* extension = nullptr;
  // A mesh without this interface ends the call here, with any earlier edges still in place.
  if (iMesh->QueryInterface(IID_MoxICldMesh, reinterpret_cast<void**>(&extension)) != S_OK || !extension) return;
  MoxRawCollint triangles;
  extension->GetTrianglesOfVertices(iVertices, triangles);
  extension->Release();
  BuildFromTriangles(iMesh, triangles);
}

void MoxCldBuildEdgesOper::BuildFromTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) {
  if (!iMesh) return;
  // The new reference is taken before the old one is dropped, so rebuilding on the same mesh
  // cannot destroy it in between.
  iMesh->AddRef();
  if (_polygon) _polygon->Release();
  _polygon = iMesh;

  // Attribute definitions survive a rebuild, but fresh records carry attribute number 0, so the
  // new edges start without values.
  FreeRecords();
  if (!_uniqueEdges) _uniqueEdges = new MoxRawCollPV;
  _triangleEdges.RemoveAll();
  _triangleEdges.Reserve(3 * iTriangles.Size());
  // A closed scan has about 1.5 edges per triangle.
  _uniqueEdges->Reserve(iTriangles.Size() + iTriangles.Size() / 2 + 16);

  MoxHashTable bars(HashBar, CompareBars, 50000);
  for (int t : iTriangles) {
    int c[3];
    if (!iMesh->IsTriangleValid(t) || !iMesh->GetTriangle(t, c)) {
      // Zeros keep three entries per list position, which the 3 * i indexing relies on.
      for (int k = 0; k < 3; ++k) _triangleEdges.Append(0);
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      // Triangle (5, 8, 2) probes (5, 8), (8, 2) and (2, 5). A neighbour probing (8, 5) finds the
      // first of these, which keeps its 5 to 8 orientation.
      CldBarRecord probe(c[k], c[(k + 1) % 3]);
      CldBarRecord* bar = static_cast<CldBarRecord*>(bars.Locate(&probe));
      if (!bar) {
        bar = NewRecord(probe.GetVertex0(), probe.GetVertex1());
        // The number is the creation order. At depends on each new record being appended exactly
        // once, right here.
        bar->SetEdgeIndex(_uniqueEdges->Size() + 1);
        _uniqueEdges->Append(bar);
        bars.Insert(bar);
      }
      _triangleEdges.Append(bar->GetEdgeIndex());
    }
  }

  // Triangles in list order: the first holder becomes triangle0, any later
  // one triangle1.
  const int* edges = _triangleEdges.Data();
  for (int i = 0; i < iTriangles.Size(); ++i) {
    if (edges[3 * i] == 0) continue;  // invalid triangle
    const int t = iTriangles.Data()[i];
    // An edge held by triangles 4, 9 and 12 in that order ends with 4 and 12; an edge with a
    // single holder keeps 0 as triangle1.
    for (int k = 0; k < 3; ++k) {
      CldBarRecord* bar = At(edges[3 * i + k]);
      if (bar->GetTriangle0() == 0)
        bar->SetTriangle0(t);
      else
        bar->SetTriangle1(t);
    }
  }
  _nbValidEdges = _uniqueEdges->Size();
}

// Edge numbers run up to the iAll count, removed edges included, so a loop over numbers needs that
// count together with IsValidEdge.
int MoxCldBuildEdgesOper::GetNbEdges(bool iAll) const {
  if (!_uniqueEdges) return 0;
  return iAll ? _uniqueEdges->Size() : _nbValidEdges;
}

CldBarRecord* MoxCldBuildEdgesOper::At(int iEdge) const {
  // Edge e is the e-th record taken from the blocks (the one _uniqueEdges
  // lists at e). Finding it there spares a load from the large pointer list,
  // which the heap's position updates would otherwise miss in cache.
  const int index = iEdge - 1;
  // Data() counts from 0: edge 16385 has index 16384, which is slot 0 of the second block. There
  // is no range check here; callers do it.
  return static_cast<CldBarRecord*>(_recordBlocks.Data()[index / kRecordsPerBlock]) + index % kRecordsPerBlock;
}

CldBarRecord* MoxCldBuildEdgesOper::Record(int iNoEdge) const {
  MOX_ASSERT(_uniqueEdges);
  MOX_ASSERT(iNoEdge > 0 && iNoEdge <= _uniqueEdges->Size());
  return At(iNoEdge);
}

void MoxCldBuildEdgesOper::GetEdge(int iEdgeIndex, int& oA, int& oB) const {
  MOX_ASSERT(_uniqueEdges);
  MOX_ASSERT(iEdgeIndex > 0 && iEdgeIndex <= _uniqueEdges->Size());
  const CldBarRecord* bar = At(iEdgeIndex);
  oA = bar->GetVertex0();
  oB = bar->GetVertex1();
}

void MoxCldBuildEdgesOper::GetEdge(int iEdgeIndex, int& oA, int& oB, int& oT0, int& oT1) const {
  // Also performs the range check that the direct At call below relies on.
  GetEdge(iEdgeIndex, oA, oB);
  const CldBarRecord* bar = At(iEdgeIndex);
  oT0 = bar->GetTriangle0();
  oT1 = bar->GetTriangle1();
}

// iIndex is the position, from 1, in the list the edges were built from, not a triangle number.
// Position 2 gives 6 and reads entries 3 to 5; three zeros mean the triangle was invalid.
void MoxCldBuildEdgesOper::GetTriangleEdges(int iIndex, int& oE0, int& oE1, int& oE2) const {
  const long long tmpIndex = 3LL * iIndex;
  MOX_ASSERT(tmpIndex > 0 && tmpIndex <= _triangleEdges.Size());
  const int* edges = _triangleEdges.Data() + (tmpIndex - 3);
  oE0 = edges[0];
  oE1 = edges[1];
  oE2 = edges[2];
}

MoxBoolean MoxCldBuildEdgesOper::IsValidEdge(int iNoEdge) const {
  return Record(iNoEdge)->GetVertex0() != 0 ? TRUE : FALSE;
}

MoxBoolean MoxCldBuildEdgesOper::RemoveEdge(int iNoEdge) {
  CldBarRecord* bar = Record(iNoEdge);
  // Removing twice must not count the edge out twice.
  if (bar->GetVertex0() != 0) --_nbValidEdges;
  // Holders, attribute number and the entries in _triangleEdges are left alone, so triangles may
  // still name a removed edge.
  bar->SetVertices(0, 0);
  return TRUE;
}

MoxBoolean MoxCldBuildEdgesOper::UpdateEdge(int iNoEdge, int iA, int iB) {
  CldBarRecord* bar = Record(iNoEdge);
  // Keep the valid count equal to the number of records with a vertex0.
  _nbValidEdges += (iA != 0 ? 1 : 0) - (bar->GetVertex0() != 0 ? 1 : 0);
  bar->SetVertices(iA, iB);
  return TRUE;
}

MoxBoolean MoxCldBuildEdgesOper::EdgesAreIdentical(int iNoEdge1, int iNoEdge2) const {
  MOX_ASSERT(_uniqueEdges);
  MOX_ASSERT(iNoEdge1 > 0 && iNoEdge1 <= _uniqueEdges->Size() && iNoEdge2 > 0 && iNoEdge2 <= _uniqueEdges->Size());
  // Orientation is ignored, and two removed edges compare equal because both hold (0, 0).
  return *At(iNoEdge1) == *At(iNoEdge2) ? TRUE : FALSE;
}

MoxBoolean MoxCldBuildEdgesOper::GetVertices(MoxRawCollint& oVertices) const {
  if (!_polygon) return FALSE;
  // Mark array over the vertex numbers; an edge rewritten to a vertex beyond
  // the mesh's highest number widens it rather than writing past its end.
  int highest = _polygon->GetNbPoints(TRUE);
  const int nbEdges = GetNbEdges(true);
  void* const* records = nbEdges > 0 ? _uniqueEdges->Data() : nullptr;
  for (int e = 0; e < nbEdges; ++e) {
    const CldBarRecord* bar = static_cast<const CldBarRecord*>(records[e]);
    if (bar->GetVertex0() == 0) continue;
    if (bar->GetVertex0() > highest) highest = bar->GetVertex0();
    if (bar->GetVertex1() > highest) highest = bar->GetVertex1();
  }
  MoxCldVertexMarks marks(highest);
  // oVertices is still untouched if the marks cannot be used.
  if (!marks.IsValid()) return FALSE;
  for (int e = 0; e < nbEdges; ++e) {
    const CldBarRecord* bar = static_cast<const CldBarRecord*>(records[e]);
    if (bar->GetVertex0() == 0) continue;
    marks.Mark(bar->GetVertex0());
    marks.Mark(bar->GetVertex1());
  }
  marks.GetMarked(oVertices);
  return TRUE;
}

MoxBoolean MoxCldBuildEdgesOper::GetTriangles(MoxRawCollint&) const { return FALSE; }

HRESULT MoxCldBuildEdgesOper::GetEdgeIterator(MoxICldEdgeIterator** oIterator) {
  if (!oIterator) return E_FAIL;
  // The argument is read as well as written: it must come in as null or as an interface whose
  // reference may be released here.
  if (*oIterator) {
    (*oIterator)->Release();
    *oIterator = nullptr;
  }
  MoxCldEdgeIterator* iterator = new (std::nothrow) MoxCldEdgeIterator(this);
  if (!iterator) return E_FAIL;
  void* out = nullptr;
  const HRESULT hr = iterator->QueryInterface(IID_MoxICldEdgeIterator, &out);
  // Gives up the creation reference. The one from QueryInterface keeps the iterator alive; if that
  // call failed, this destroys it.
  iterator->Release();
  *oIterator = static_cast<MoxICldEdgeIterator*>(out);
  return hr;
}

// ---- Attributes ----

void MoxCldBuildEdgesOper::CreateEdgeAttributeMgr() {
  MOX_ASSERT(!_edgeAttributeMgr && !_edgeFieldData);
  _edgeAttributeMgr = new (std::nothrow) MoxCldAttributeMgr;
  _edgeFieldData = new (std::nothrow) MoxCldFieldData;
  if (!_edgeAttributeMgr || !_edgeFieldData) {
    // Both or neither: a lone manager would make every later call fatal.
    if (_edgeAttributeMgr) _edgeAttributeMgr->Release();
    if (_edgeFieldData) _edgeFieldData->Release();
    _edgeAttributeMgr = nullptr;
    _edgeFieldData = nullptr;
  }
}

MoxBoolean MoxCldBuildEdgesOper::EnsureEdgeAttributeMgr() {
  if (!_edgeAttributeMgr) CreateEdgeAttributeMgr();
  if (!_edgeAttributeMgr) return FALSE;
  MOX_ASSERT(_edgeFieldData);
  return TRUE;
}

MoxBoolean MoxCldBuildEdgesOper::DefineEdgeAttribute(int iId, int iSize) {
  if (!EnsureEdgeAttributeMgr()) return FALSE;
  if (!_edgeAttributeMgr->DefineAttribute(iId, iSize)) return FALSE;
  const int needed = _edgeAttributeMgr->GetRecordSize();
  // The store only ever grows here, so earlier attributes keep their bytes. If it cannot grow, the
  // definition is taken back, so that no attribute lies beyond the end of a record.
  if (_edgeFieldData->GetRecordSize() < needed && !_edgeFieldData->SetRecordSize(needed)) {
    _edgeAttributeMgr->UndefineAttribute(iId);
    return FALSE;
  }
  return TRUE;
}

MoxBoolean MoxCldBuildEdgesOper::UndefineEdgeAttribute(int iId) {
  if (!_edgeAttributeMgr) return FALSE;
  return _edgeAttributeMgr->UndefineAttribute(iId);
}

MoxBoolean MoxCldBuildEdgesOper::SetEdgeAttribute(int iNoEdge, int iId, const char* iValue) {
  MOX_ASSERT(_edgeFieldData);
  if (!_edgeAttributeMgr) return FALSE;
  CldBarRecord* bar = Record(iNoEdge);
  // The record is made on the first write, so edges without values cost no storage. NewRecord must
  // come before GetRecord because it may move the buffer.
  if (bar->GetAttribute() == 0) bar->SetAttribute(static_cast<MoxDataWord>(_edgeFieldData->NewRecord()));
  return _edgeAttributeMgr->SetAttribute(_edgeFieldData->GetRecord(static_cast<int>(bar->GetAttribute())), iId,
                                         iValue);
}

MoxBoolean MoxCldBuildEdgesOper::GetEdgeAttribute(int iNoEdge, int iId, char* oValue) const {
  if (!_edgeAttributeMgr || !_edgeFieldData) return FALSE;
  const MoxDataWord record = Record(iNoEdge)->GetAttribute();
  // An edge that never received a value answers FALSE, with oValue untouched.
  if (record == 0) return FALSE;
  return _edgeAttributeMgr->GetAttribute(_edgeFieldData->GetRecord(static_cast<int>(record)), iId, oValue);
}

// Setting a larger size up front lets later definitions fit without moving records. A size that
// would cut off a defined attribute is refused.
MoxBoolean MoxCldBuildEdgesOper::SetSizeOfEdgeAttributesField(int iSize) {
  if (!EnsureEdgeAttributeMgr()) return FALSE;
  if (iSize < _edgeAttributeMgr->GetRecordSize()) return FALSE;
  return _edgeFieldData->SetRecordSize(iSize);
}

MoxDataWord MoxCldBuildEdgesOper::GetEdgesRecordAttribute(int iNoEdge) const {
  return Record(iNoEdge)->GetAttribute();
}

// The number is stored unchecked; a later attribute access passes it to GetRecord, which is fatal
// for one out of range. Edges given the same number share their values.
void MoxCldBuildEdgesOper::SetEdgesRecordAttribute(int iNoEdge, MoxDataWord iRecord) {
  Record(iNoEdge)->SetAttribute(iRecord);
}
