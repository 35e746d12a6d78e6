/*
 * Stores vertex pairs as pointers in a hash table, while the records themselves lie in malloc'ed
 * blocks or come from new. The hash and the comparison look at nothing but the vertex pair, so
 * lookups work with a temporary edge on the stack. Destroy sorts out where a record goes by its
 * pooled mark. Blocks are neither moved nor freed before the list dies, so a stored edge keeps its
 * address.
 */
#include "MoxCldPolyEdgeList.h"

#include <cstdlib>
#include <new>

#include "MoxCldModule.h"
#include "MoxFatalError.h"
#include "MoxHashTable.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldPolyEdgeList, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
constexpr int kBlockSize = 4096;
constexpr int kBuckets = 50000;

// Of the ordered pair (smaller, larger): a sum of the two numbers would give
// every edge (v - k, v + k) around a vertex v the same key, and a scan's
// local numbering makes those runs long, so probes would compare dozens of
// edges; the table mixes the key before it picks a bucket.
unsigned int HashEdge(void* iEntry) {
  const MoxCldPolyEdge* e = static_cast<const MoxCldPolyEdge*>(iEntry);
  const unsigned int a = static_cast<unsigned int>(e->GetVertexA()), b = static_cast<unsigned int>(e->GetVertexB());
  const unsigned int lo = a < b ? a : b, hi = a < b ? b : a;
  // Edges (3, 7) and (7, 3) both give lo 3 and hi 7; pairs that compare equal must hash alike.
  return lo * 0x9E3779B1u ^ hi;
}
int CompareEdges(void* iEntry1, void* iEntry2) {
  return *static_cast<const MoxCldPolyEdge*>(iEntry1) == *static_cast<const MoxCldPolyEdge*>(iEntry2) ? 0 : 1;
}
}  // namespace

MoxCldPolyEdgeList::MoxCldPolyEdgeList() : _hashTable(new (std::nothrow) MoxHashTable(HashEdge, CompareEdges, kBuckets)) {}

MoxCldPolyEdgeList::~MoxCldPolyEdgeList() {
  // Must come first: Clear walks the table, and the pooled records it visits lie in the blocks
  // freed last.
  if (_hashTable) Clear();
  delete _hashTable;
  for (MoxCldPolyEdge* block : _blocks) std::free(block);
}

MoxCldPolyEdge* MoxCldPolyEdgeList::Create(int iVertexA, int iVertexB) {
  MoxCldPolyEdge* record = nullptr;
  if (!_freeRecords.empty()) {
    record = _freeRecords.back();
    _freeRecords.pop_back();
  } else {
    // Record 4096 takes index 4095; the next request finds the count at 4096 and opens a new
    // block.
    if (_blocks.empty() || _usedInLastBlock == kBlockSize) {
      void* block = std::malloc(sizeof(MoxCldPolyEdge) * kBlockSize);
      if (!block) return nullptr;
      _blocks.push_back(static_cast<MoxCldPolyEdge*>(block));
      _usedInLastBlock = 0;
    }
    record = _blocks.back() + _usedInLastBlock++;
  }
  // Construction resets the flag and data of a reused record and also its pooled mark, which is
  // therefore set afterwards.
  MoxCldPolyEdge* edge = new (record) MoxCldPolyEdge(iVertexA, iVertexB);
  edge->_pooled = true;
  return edge;
}

void MoxCldPolyEdgeList::Destroy(MoxCldPolyEdge* iEdge) {
  if (!iEdge) return;
  // A pooled record may be handed out again by the next Create, so a pointer kept to it would then
  // show another edge.
  if (iEdge->_pooled)
    _freeRecords.push_back(iEdge);
  else
    delete iEdge;
}

unsigned char MoxCldPolyEdgeList::Insert(int iVertexA, int iVertexB) {
  MOX_ASSERT(_hashTable);
  if (Locate(iVertexA, iVertexB)) return FALSE;
  MoxCldPolyEdge* edge = Create(iVertexA, iVertexB);
  return edge && _hashTable->Insert(edge) ? TRUE : FALSE;
}

unsigned char MoxCldPolyEdgeList::Insert(MoxCldPolyEdge* iEdge) {
  MOX_ASSERT(_hashTable);
  if (!iEdge) return FALSE;
  if (_hashTable->Insert(iEdge)) return TRUE;
  // The caller must not read iEdge after FALSE, nor pass a record that is already stored, since
  // the table would still point to it.
  Destroy(iEdge);
  return FALSE;
}

MoxCldPolyEdge* MoxCldPolyEdgeList::Locate(int iVertexA, int iVertexB) const {
  MOX_ASSERT(_hashTable);
  MoxCldPolyEdge probe(iVertexA, iVertexB);
  return static_cast<MoxCldPolyEdge*>(_hashTable->Locate(&probe));
}

unsigned char MoxCldPolyEdgeList::Remove(int iVertexA, int iVertexB) {
  MOX_ASSERT(_hashTable);
  MoxCldPolyEdge probe(iVertexA, iVertexB);
  // Taken out of the table before it is destroyed, because the table finds it by its vertices.
  MoxCldPolyEdge* stored = static_cast<MoxCldPolyEdge*>(_hashTable->Remove(&probe));
  if (!stored) return FALSE;
  Destroy(stored);
  return TRUE;
}

unsigned char MoxCldPolyEdgeList::Remove(MoxCldPolyEdge* iEdge) {
  MOX_ASSERT(_hashTable);
  if (!iEdge) return FALSE;
  return Remove(iEdge->GetVertexA(), iEdge->GetVertexB());
}

MoxCldPolyEdge* MoxCldPolyEdgeList::Next(MoxCldPolyEdge* iPrevious) const {
  MOX_ASSERT(_hashTable);
  return static_cast<MoxCldPolyEdge*>(_hashTable->Next(iPrevious));
}

int MoxCldPolyEdgeList::Size() const {
  MOX_ASSERT(_hashTable);
  return _hashTable->Size();
}

void MoxCldPolyEdgeList::InitializeFlags(unsigned char iFlag) {
  MOX_ASSERT(_hashTable);
  for (MoxCldPolyEdge* e = Next(nullptr); e; e = Next(e)) e->SetFlag(iFlag);
}

void MoxCldPolyEdgeList::Clear() {
  MOX_ASSERT(_hashTable);
  for (MoxCldPolyEdge* e = Next(nullptr); e;) {
    // The successor is fetched first, since Destroy may delete the record the walk stands on.
    MoxCldPolyEdge* next = Next(e);
    Destroy(e);
    e = next;
  }
  _hashTable->RemoveAll();
}
