#pragma once
// Numbers the distinct edges of a set of triangles of one mesh and lets
// callers attach fixed-size attributes to them.
//
// Edge e (1..GetNbEdges(TRUE)) keeps the orientation it has in the first
// listed triangle that uses it, and records the first two listed triangles
// that hold it (a third one on a non-manifold edge overwrites the second).
// Removing an edge keeps every other number; a removed edge stays counted by
// GetNbEdges(TRUE) and fails IsValidEdge. A build is O(3T) hash look-ups for T
// listed triangles; every per-edge query is O(1).
//
// Edge attributes are numbered byte fields placed in one record per edge by a
// MoxCldAttributeMgr and stored in a MoxCldFieldData, both created on first
// need; an edge gets its record the first time one of its attributes is set.
// Attribute definitions survive a rebuild; the new edges start without
// records.
//
// Edge-number arguments outside 1..GetNbEdges(TRUE), or any edge query before
// the first build, are fatal.

#include "CldBarRecord.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxCldAttributeMgr;
class MoxCldFieldData;
class MoxICldEdgeIterator;

class MoxCldBuildEdgesOper {
 public:
  MoxCldBuildEdgesOper() = default;
  // The table frees its records and releases its mesh and attribute store,
  // so it is neither copied nor assigned.
  MoxCldBuildEdgesOper(const MoxCldBuildEdgesOper&) = delete;
  MoxCldBuildEdgesOper& operator=(const MoxCldBuildEdgesOper&) = delete;
  ~MoxCldBuildEdgesOper();

  // Every valid triangle of the mesh, ascending. Nothing for a null mesh.
  void Build(MoxCldPolygon* iMesh);
  // The listed triangles, in list order; an invalid one gets edges 0, 0, 0.
  // Drops the previous table and holds a reference to iMesh instead of the
  // previous mesh. Nothing for a null mesh.
  void BuildFromTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles);
  // The triangles using the listed vertices (through the mesh extension
  // MoxICldMesh); nothing when the mesh does not offer it.
  void BuildFromVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices);

  // TRUE: the highest edge number (removed edges included); FALSE: the number
  // of valid edges. 0 before the first build.
  int GetNbEdges(bool iAll) const;
  void GetEdge(int iEdgeIndex, int& oA, int& oB) const;
  void GetEdge(int iEdgeIndex, int& oA, int& oB, int& oT0, int& oT1) const;
  // Edges 0, 1, 2 of the i-th listed triangle (a list position, not a
  // triangle number); edge k joins corner k to corner (k + 1) mod 3.
  void GetTriangleEdges(int iIndex, int& oE0, int& oE1, int& oE2) const;

  MoxBoolean IsValidEdge(int iNoEdge) const;
  // Zeroes the edge's vertices; its number is not reused. TRUE.
  MoxBoolean RemoveEdge(int iNoEdge);
  // Rewrites the edge's vertices. TRUE.
  MoxBoolean UpdateEdge(int iNoEdge, int iA, int iB);
  // Same vertex pair, in either orientation.
  MoxBoolean EdgesAreIdentical(int iNoEdge1, int iNoEdge2) const;

  // Emptied, then the vertices of the valid edges, ascending, each once.
  // FALSE (list untouched) without a mesh. O(V + E).
  MoxBoolean GetVertices(MoxRawCollint& oVertices) const;
  // Not offered: FALSE, nothing done.
  MoxBoolean GetTriangles(MoxRawCollint& oTriangles) const;

  // Releases and clears *oIterator, then hands out a new iterator over the
  // valid edges with one reference for the caller. The table must outlive it
  // and not be rebuilt while it is used. S_OK, or E_FAIL and null.
  HRESULT GetEdgeIterator(MoxICldEdgeIterator** oIterator);

  // Attributes. Define places attribute iId (>= 1, not yet defined) of iSize
  // bytes and grows the records to fit; FALSE (nothing defined) when it
  // cannot.
  MoxBoolean DefineEdgeAttribute(int iId, int iSize);
  MoxBoolean UndefineEdgeAttribute(int iId);
  // Copies the attribute's bytes from iValue into the edge's record, taking a
  // record for the edge first if it has none. FALSE without any attribute
  // definition or for an undefined attribute.
  MoxBoolean SetEdgeAttribute(int iNoEdge, int iId, const char* iValue);
  // Copies the attribute's bytes out; FALSE (oValue untouched) for an edge
  // without a record or an undefined attribute.
  MoxBoolean GetEdgeAttribute(int iNoEdge, int iId, char* oValue) const;
  // Sets the record size to iSize bytes; FALSE when the defined attributes do
  // not fit in it or the records cannot be resized.
  MoxBoolean SetSizeOfEdgeAttributesField(int iSize);
  // Creates the attribute manager and its store; fatal when either exists.
  void CreateEdgeAttributeMgr();
  // The edge's attribute record number (0 = none yet), read and written raw.
  MoxDataWord GetEdgesRecordAttribute(int iNoEdge) const;
  void SetEdgesRecordAttribute(int iNoEdge, MoxDataWord iRecord);

 private:
  // Edge iEdge, unchecked; Record checks the number first.
  CldBarRecord* At(int iEdge) const;
  CldBarRecord* Record(int iNoEdge) const;
  // Records come from blocks, so a build makes a few allocations instead of
  // one per edge and consecutive edges sit side by side.
  CldBarRecord* NewRecord(int iA, int iB);
  void FreeRecords();
  // Manager and store, created when neither exists; FALSE when they cannot be.
  MoxBoolean EnsureEdgeAttributeMgr();

  MoxCldPolygon* _polygon = nullptr;
  MoxRawCollPV* _uniqueEdges = nullptr;  // owned CldBarRecord*, edge e at position e
  MoxRawCollint _triangleEdges;         // three edge numbers per listed triangle
  int _nbValidEdges = 0;
  MoxCldAttributeMgr* _edgeAttributeMgr = nullptr;
  MoxCldFieldData* _edgeFieldData = nullptr;
  MoxRawCollPV _recordBlocks;  // owned arrays of kRecordsPerBlock records
  int _nbFreeInLastBlock = 0;
};
