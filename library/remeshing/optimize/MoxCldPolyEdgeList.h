#pragma once
// The edge set of the mesh optimiser: unordered vertex pairs, each at most
// once, in a hash table keyed by the ordered pair (smaller, larger), which
// the table mixes before it picks a bucket. Iteration (Next) follows
// insertion order, so the passes' results do not depend on the hashing.
//
// Ownership: the list owns every edge inserted into it and destroys it on
// Remove and Clear. Records are carved from blocks of 4096 (Create); a
// destroyed record is reused by the next Create. A record from Create that
// was never inserted goes back through Destroy. No record survives the list.
//
// Cost: Insert, Locate and Remove O(1) on average; Next O(1); Clear and
// InitializeFlags O(size). Every operation is fatal without its hash table
// ("AssertionFailed:_hashTable", an allocation failure at construction).

#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxCldPolyEdge.h"

class MoxHashTable;

class MoxCldPolyEdgeList : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldPolyEdgeList)
 public:
  MoxCldPolyEdgeList();
  // Public: the optimiser embeds its edge set.
  ~MoxCldPolyEdgeList() override;

  // A record of the blocks, flag 0 and data 0, not yet in the set.
  MoxCldPolyEdge* Create(int iVertexA, int iVertexB);
  // Gives a record that is not in the set back (to its block, or to delete).
  void Destroy(MoxCldPolyEdge* iEdge);

  // TRUE when the pair was absent and is now in the set (a new record).
  unsigned char Insert(int iVertexA, int iVertexB);
  // Takes ownership of iEdge in every case: TRUE when stored, FALSE (and
  // iEdge destroyed) when its pair is present already.
  unsigned char Insert(MoxCldPolyEdge* iEdge);
  // The stored edge of that pair, either order; null when absent.
  MoxCldPolyEdge* Locate(int iVertexA, int iVertexB) const;
  // TRUE when the pair was present; its record is destroyed.
  unsigned char Remove(int iVertexA, int iVertexB);
  // Removes the stored edge of iEdge's pair (iEdge itself when stored).
  unsigned char Remove(MoxCldPolyEdge* iEdge);
  // The edge after iPrevious in insertion order; the first for null; null at
  // the end. Removing the edge just returned keeps the walk going.
  MoxCldPolyEdge* Next(MoxCldPolyEdge* iPrevious) const;
  int Size() const;
  void InitializeFlags(unsigned char iFlag);
  // Destroys every edge.
  void Clear();

 private:
  MoxHashTable* _hashTable = nullptr;
  std::vector<MoxCldPolyEdge*> _blocks;     // each kBlockSize records
  std::vector<MoxCldPolyEdge*> _freeRecords;
  int _usedInLastBlock = 0;
};
