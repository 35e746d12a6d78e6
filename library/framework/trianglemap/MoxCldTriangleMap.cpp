/*
 * Two hash tables are kept in step here: one leads from a source triangle to its replacement list,
 * the other from a current triangle back to its source. Recording a replacement consults the
 * second table first: a triangle found there is swapped for its successors inside its source's
 * list, and one not found becomes a source itself. Composing, copying and assigning replay another
 * map's entries through that same step. The tables hold pointers to heap entries that this code
 * allocates and deletes itself.
 */
#include "MoxCldTriangleMap.h"

#include <new>

#include "MoxCldModule.h"
#include "MoxFatalError.h"
#include "MoxHashCodeIter.h"
#include "MoxHashTable.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldTriangleMap, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

struct MoxCldTriangleMap::TriangleMap {
  int triangle;  // key: the source triangle
  MoxRawCollint children;
};

struct MoxCldTriangleMap::TriangleParent {
  int triangle;  // key: a current triangle
  int parent;
};

namespace {
// Both tables hash an entry by its key and compare keys.
template <typename Entry>
unsigned int HashByKey(void* iEntry) {
  const Entry* map = static_cast<const Entry*>(iEntry);
  MOX_ASSERT(map);
  return static_cast<unsigned int>(map->triangle);
}

template <typename Entry>
int CompareByKey(void* iEntry1, void* iEntry2) {
  const Entry* map0 = static_cast<const Entry*>(iEntry1);
  const Entry* map1 = static_cast<const Entry*>(iEntry2);
  MOX_ASSERT(map0);
  MOX_ASSERT(map1);
  return map0->triangle == map1->triangle ? 0 : 1;
}

template <typename Entry>
MoxHashTable* NewTable() {
  return new (std::nothrow) MoxHashTable(HashByKey<Entry>, CompareByKey<Entry>, 1000);
}
}  // namespace

MoxCldTriangleMap::MoxCldTriangleMap()
    : _hashTable(NewTable<TriangleMap>()), _parentHashTable(NewTable<TriangleParent>()) {}

MoxCldTriangleMap::MoxCldTriangleMap(const MoxCldTriangleMap& iOther) : MoxCldTriangleMap() { Update(iOther); }

MoxCldTriangleMap& MoxCldTriangleMap::operator=(const MoxCldTriangleMap& iOther) {
  if (this != &iOther) {
    // Update composes into whatever is already recorded, so only an emptied map ends up as a copy.
    Clear();
    Update(iOther);
  }
  return *this;
}

MoxCldTriangleMap::~MoxCldTriangleMap() {
  // Clear asserts on both tables, so it is skipped when either is missing; no entry can exist
  // then, as UpdateTriangle needs both tables before it inserts.
  if (_hashTable && _parentHashTable) Clear();
  delete _hashTable;
  delete _parentHashTable;
}

MoxCldTriangleMap::TriangleParent* MoxCldTriangleMap::FindParent(int iTriangle) const {
  MOX_ASSERT(_parentHashTable);
  TriangleParent probe{iTriangle, 0};
  return static_cast<TriangleParent*>(_parentHashTable->Locate(&probe));
}

MoxCldTriangleMap::TriangleMap* MoxCldTriangleMap::FindTriangle(int iTriangle) const {
  MOX_ASSERT(_hashTable);
  TriangleMap probe{iTriangle, MoxRawCollint()};
  return static_cast<TriangleMap*>(_hashTable->Locate(&probe));
}

void MoxCldTriangleMap::AddParent(int iChild, int iParent) {
  MOX_ASSERT(_parentHashTable);
  TriangleParent* entry = new (std::nothrow) TriangleParent{iChild, iParent};
  MOX_ASSERT(entry);
  if (!_parentHashTable->Insert(entry)) delete entry;  // the first parent stays
}

MoxBoolean MoxCldTriangleMap::RemoveParent(int iChild) {
  MOX_ASSERT(_parentHashTable);
  TriangleParent probe{iChild, 0};
  TriangleParent* entry = static_cast<TriangleParent*>(_parentHashTable->Remove(&probe));
  if (!entry) return FALSE;
  delete entry;
  return TRUE;
}

void MoxCldTriangleMap::UpdateTriangle(int iTriangle, const MoxRawCollint& iNewTriangles) {
  MOX_ASSERT(_hashTable);
  const TriangleParent* parentEntry = FindParent(iTriangle);
  if (!parentEntry) {
    // iTriangle is itself a source triangle.
    TriangleMap* entry = new (std::nothrow) TriangleMap{iTriangle, iNewTriangles};
    MOX_ASSERT(entry);
    // Insert refuses a triangle already recorded as a source; leaving here keeps the parent table
    // free of links to a list that was not stored.
    if (!_hashTable->Insert(entry)) {
      delete entry;
      return;
    }
    for (int child : iNewTriangles) AddParent(child, iTriangle);
    return;
  }

  // Copied out now because RemoveParent below deletes the entry that parentEntry points to.
  const int parent = parentEntry->parent;
  TriangleMap* map = FindTriangle(parent);
  MOX_ASSERT(map);
  const int pos = map->children.Locate(iTriangle);
  MOX_ASSERT(pos > 0);
  // The successors take the exact place of the old triangle: with children 4, 5, 6 and 5 replaced
  // by 7, 8, pos is 2, room is reserved for 3 - 1 + 2 = 4 and the list becomes 4, 7, 8, 6.
  MoxRawCollint children;
  children.Reserve(map->children.Size() - 1 + iNewTriangles.Size());
  for (int i = 1; i < pos; ++i) children.Append(map->children[i]);
  children.Append(iNewTriangles);
  for (int i = pos + 1; i <= map->children.Size(); ++i) children.Append(map->children[i]);
  map->children = children;
  // The old link goes before the new ones are made, so a triangle that
  // replaces itself keeps its parent.
  const MoxBoolean removeOk = RemoveParent(iTriangle);
  MOX_ASSERT(removeOk);
  for (int child : iNewTriangles) AddParent(child, parent);
}

void MoxCldTriangleMap::UpdateTriangle(int iTriangle, int iNewTriangle) {
  MoxRawCollint news;
  // An empty list still makes a source entry or shortens the source's list, which is how a
  // deletion is recorded.
  if (iNewTriangle != 0) news.Append(iNewTriangle);
  UpdateTriangle(iTriangle, news);
}

void MoxCldTriangleMap::Update(const MoxCldTriangleMap& iOther) {
  if (this == &iOther) {
    // Walking our own table while editing it: compose a snapshot instead.
    const MoxCldTriangleMap snapshot(iOther);
    Update(snapshot);
    return;
  }
  MOX_ASSERT(iOther._hashTable);
  // Entries are replayed one by one: with 1 -> 2, 3 here and 2 -> 4, 5 -> 6 in iOther, triangle 2
  // has parent 1, giving 1 -> 4, 3, while 5 has no parent and becomes a new source with 6.
  MoxHashCodeIter it(*iOther._hashTable);
  while (const TriangleMap* entry = static_cast<const TriangleMap*>(it.Next()))
    UpdateTriangle(entry->triangle, entry->children);
}

MoxBoolean MoxCldTriangleMap::GetChildren(int iTriangle, MoxRawCollint& oTriangles) const {
  const TriangleMap* entry = FindTriangle(iTriangle);
  if (!entry) return FALSE;
  oTriangles = entry->children;
  return TRUE;
}

void MoxCldTriangleMap::GetRefinedTriangles(MoxRawCollint& oTriangles) const {
  MOX_ASSERT(_hashTable);
  oTriangles.RemoveAll();
  oTriangles.Reserve(_hashTable->Size());
  MoxHashCodeIter it(*_hashTable);
  while (const TriangleMap* entry = static_cast<const TriangleMap*>(it.Next())) oTriangles.Append(entry->triangle);
}

void MoxCldTriangleMap::GetNewTriangles(MoxRawCollint& oTriangles) const {
  MOX_ASSERT(_hashTable);
  oTriangles.RemoveAll();
  MoxHashCodeIter it(*_hashTable);
  while (const TriangleMap* entry = static_cast<const TriangleMap*>(it.Next())) oTriangles.Append(entry->children);
}

void MoxCldTriangleMap::GetTriangles(MoxRawCollint& oRefined, MoxRawCollint*& oNewTriangles) const {
  GetRefinedTriangles(oRefined);
  if (oRefined.Size() == 0) return;
  MoxRawCollint* trianglesMap = new (std::nothrow) MoxRawCollint[static_cast<size_t>(oRefined.Size())];
  MOX_ASSERT(trianglesMap);
  // This second walk meets the entries in the same order as the one in GetRefinedTriangles, as
  // nothing is edited in between; that is what pairs trianglesMap[0] with oRefined[1].
  MoxHashCodeIter it(*_hashTable);
  int i = 0;
  while (const TriangleMap* entry = static_cast<const TriangleMap*>(it.Next())) trianglesMap[i++] = entry->children;
  oNewTriangles = trianglesMap;
}

void MoxCldTriangleMap::Clear() {
  MOX_ASSERT(_hashTable);
  MOX_ASSERT(_parentHashTable);
  for (void* entry = _hashTable->Next(nullptr); entry;) {
    // The successor is fetched while the entry is still alive, since Next takes the current entry
    // as its starting point.
    void* next = _hashTable->Next(entry);
    delete static_cast<TriangleMap*>(entry);
    entry = next;
  }
  _hashTable->RemoveAll();
  for (void* entry = _parentHashTable->Next(nullptr); entry;) {
    void* next = _parentHashTable->Next(entry);
    delete static_cast<TriangleParent*>(entry);
    entry = next;
  }
  _parentHashTable->RemoveAll();
}
