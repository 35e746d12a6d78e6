#pragma once
// A 1-based list of mesh points held by value: each entry is a heap copy
// owned by the list, deleted on removal, on RemoveAll and with the list.
// Costs: Append amortised O(1) plus one allocation; InsertAt and
// RemovePosition O(n); copies and comparisons O(n).

#include "MoxCldMeshPoint.h"
#include "MoxListMemoryHandling.h"
#include "MoxRawCollPV.h"

class MoxListValMoxCldMeshPoint {
 public:
  typedef MoxListMemoryHandling MemoryHandling;

  MoxListValMoxCldMeshPoint() = default;
  // An empty list with room for iInitialCapacity entries.
  explicit MoxListValMoxCldMeshPoint(int iInitialCapacity) : _points(iInitialCapacity) {}
  MoxListValMoxCldMeshPoint(const MoxListValMoxCldMeshPoint& iCopy);
  ~MoxListValMoxCldMeshPoint();
  // Deep copy.
  MoxListValMoxCldMeshPoint& operator=(const MoxListValMoxCldMeshPoint& iCopy);

  // Same size and pairwise mesh-point equality.
  int operator==(const MoxListValMoxCldMeshPoint& iOther) const;
  int operator!=(const MoxListValMoxCldMeshPoint& iOther) const { return !(*this == iOther); }

  // The stored point iPos, 1 <= iPos <= Size() (fatal otherwise).
  MoxCldMeshPoint& operator[](int iPos) { return *At(iPos); }
  const MoxCldMeshPoint& operator[](int iPos) const { return *At(iPos); }

  int Size() const { return _points.Size(); }
  // Store a copy at the end / so that it becomes entry iPos (1..Size()+1).
  void Append(const MoxCldMeshPoint& iPoint);
  void InsertAt(int iPos, const MoxCldMeshPoint& iPoint);
  void RemovePosition(int iPos);
  // Deletes every stored point; eFreeMemory also gives the storage back.
  void RemoveAll(MemoryHandling iMemory = eFreeMemory);

 private:
  MoxCldMeshPoint* At(int iPos) const { return static_cast<MoxCldMeshPoint*>(_points[iPos]); }

  MoxRawCollPV _points;  // MoxCldMeshPoint*, owned
};
