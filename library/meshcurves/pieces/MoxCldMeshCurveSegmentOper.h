#pragma once
// Which points of one mesh curve touch each of a set of triangles, handed out
// as runs of consecutive point numbers (the part of the curve to lay into
// each triangle when re-triangulating it).
//
//   MoxCldMeshCurveSegmentOper* segments = new MoxCldMeshCurveSegmentOper(mesh);
//   segments->Run(triangles, curve);
//   segments->GetMeshPointIndices(t, runs);  // runs: new MoxRawCollint each
//
// A point touches a triangle when it is a corner (vertex point), lies on one
// of its edges (edge point) or inside it (face point). The table refers to
// the curve and triangles of the last Run.
//
// Costs: Run O(T + n d) for T listed triangles, n curve points and d
// triangles around a vertex; GetMeshPointIndices O(points of the entry).
#include "MoxBaseUnknown.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxHashTable;

class MoxCldMeshCurveSegmentOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveSegmentOper)
 public:
  // References iMesh (null allowed: Run is then fatal).
  explicit MoxCldMeshCurveSegmentOper(MoxCldPolygon* iMesh);

  // Rebuilds the table: every listed triangle gets an entry (a triangle
  // listed twice, one), then each point j = 1..n is appended to the entry of
  // every listed triangle holding it. FALSE, table cleared, for a null or
  // irregular curve. Fatal without a mesh.
  MoxBoolean Run(const MoxRawCollint& iTriangles, MoxCldMeshCurve* iCurve);
  // Appends to oRuns one new MoxRawCollint (the caller's to delete) per
  // maximal run of consecutive point numbers of triangle iTriangle's entry.
  // TRUE, nothing appended, for an entry without points; FALSE before any
  // Run or for a triangle that was not listed.
  MoxBoolean GetMeshPointIndices(int iTriangle, MoxRawCollPV& oRuns) const;

 protected:
  ~MoxCldMeshCurveSegmentOper() override;

 private:
  struct Entry;
  // The table's hash and compare: by triangle number (0 for equal).
  static unsigned int HashEntry(void* p);
  static int CompareEntries(void* p0, void* p1);
  // Frees every entry and the table.
  void ClearHashTable();
  // A new table with one empty entry per distinct listed triangle.
  void CreateEntries(const MoxRawCollint& iTriangles);
  // Appends iPoint to the entries of the listed triangles among iTriangles.
  void AddPoint(const MoxRawCollint& iTriangles, int iPoint);
  // The triangles holding point iIndex of the curve (none when undefined).
  void PointTriangles(const MoxCldMeshCurve& iCurve, int iIndex, MoxRawCollint& oTriangles) const;
  Entry* Find(int iTriangle) const;

  MoxCldPolygon* _polygon = nullptr;
  MoxHashTable* _hashTable = nullptr;
};
