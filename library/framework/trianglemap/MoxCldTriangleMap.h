#pragma once
// Which triangles of a mesh, as it was before a series of edits (source
// triangles), have been replaced, and by which triangles of the current mesh.
//
// Operators that delete or re-triangulate fill the map as they edit; callers
// carry per-triangle data (a selection, curves) across the edits with it. A
// source triangle whose replacement list is empty was deleted without
// replacement. Invariant: a triangle c has a parent entry (c, p) exactly when
// c occurs in the replacement list of the source triangle p.
//
// Look-ups are O(1) on average; replacing a triangle costs O(length of its
// source triangle's list). Iteration orders (GetRefinedTriangles,
// GetNewTriangles, GetTriangles, Update) follow the order in which source
// triangles were first recorded.
//
// Also a value: it may live on the stack and be copied; an instance made with
// new is freed with Release.

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"

class MoxHashTable;

class MoxCldTriangleMap : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldTriangleMap)
 public:
  MoxCldTriangleMap();
  MoxCldTriangleMap(const MoxCldTriangleMap& iOther);
  MoxCldTriangleMap& operator=(const MoxCldTriangleMap& iOther);
  ~MoxCldTriangleMap() override;

  // Records that triangle iTriangle of the current mesh was replaced by
  // iNewTriangles (possibly none). A source triangle recorded a second time
  // keeps its first list. Fatal when the map is inconsistent: iTriangle has
  // a parent whose list does not hold it.
  void UpdateTriangle(int iTriangle, const MoxRawCollint& iNewTriangles);
  // Same with one new triangle; 0 records a deletion.
  void UpdateTriangle(int iTriangle, int iNewTriangle);
  // Composes iOther, a map of later edits, into this one: the result maps
  // the oldest triangles to the newest.
  void Update(const MoxCldTriangleMap& iOther);

  // TRUE, and its replacement list, for a source triangle with an entry;
  // FALSE (oTriangles untouched) otherwise, replacement triangles included.
  MoxBoolean GetChildren(int iTriangle, MoxRawCollint& oTriangles) const;
  // Every source triangle with an entry (the output is emptied first).
  void GetRefinedTriangles(MoxRawCollint& oTriangles) const;
  // Their replacement lists one after another, in the same order.
  void GetNewTriangles(MoxRawCollint& oTriangles) const;
  // GetRefinedTriangles into oRefined and, when it is not empty, a new array
  // (free it with delete[]) whose entry i - 1 is the list of oRefined[i].
  // oNewTriangles is not written when nothing was refined.
  void GetTriangles(MoxRawCollint& oRefined, MoxRawCollint*& oNewTriangles) const;
  // Forgets everything.
  void Clear();

 private:
  struct TriangleMap;     // source triangle and its replacement list
  struct TriangleParent;  // current triangle and its source triangle

  void AddParent(int iChild, int iParent);
  MoxBoolean RemoveParent(int iChild);
  TriangleParent* FindParent(int iTriangle) const;
  TriangleMap* FindTriangle(int iTriangle) const;

  MoxHashTable* _hashTable = nullptr;
  MoxHashTable* _parentHashTable = nullptr;
};
