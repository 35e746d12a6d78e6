/*
 * Indexes the points of one curve by the mesh triangles they touch, then hands a triangle's points
 * back in consecutive runs. Run drops the old table, creates an entry for each requested triangle
 * and feeds the curve's points through in increasing order; GetMeshPointIndices later reads one
 * entry and splits it at the gaps. The operator deletes the entries itself, apart from the hash
 * table that points to them. Integer collections count from 1 here.
 */
#include "MoxCldMeshCurveSegmentOper.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxHashTable.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveSegmentOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

struct MoxCldMeshCurveSegmentOper::Entry {
  int triangle = 0;
  MoxRawCollint points;  // increasing point numbers
};

unsigned int MoxCldMeshCurveSegmentOper::HashEntry(void* p) {
  MOX_ASSERT(p);
  return static_cast<unsigned int>(static_cast<const Entry*>(p)->triangle);
}

int MoxCldMeshCurveSegmentOper::CompareEntries(void* p0, void* p1) {
  MOX_ASSERT(p0);
  MOX_ASSERT(p1);
  return static_cast<const Entry*>(p0)->triangle == static_cast<const Entry*>(p1)->triangle ? 0 : 1;
}

MoxCldMeshCurveSegmentOper::MoxCldMeshCurveSegmentOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (_polygon) _polygon->AddRef();
}

MoxCldMeshCurveSegmentOper::~MoxCldMeshCurveSegmentOper() {
  ClearHashTable();
  if (_polygon) _polygon->Release();
}

// Next takes the previous entry as its cursor, so the entries are gathered first and deleted only
// when the walk is over and the table is gone.
void MoxCldMeshCurveSegmentOper::ClearHashTable() {
  if (!_hashTable) return;
  MoxRawCollPV entries;
  for (void* entry = _hashTable->Next(nullptr); entry; entry = _hashTable->Next(entry)) entries.Append(entry);
  delete _hashTable;
  for (void* entry : entries) delete static_cast<Entry*>(entry);
  _hashTable = nullptr;
}

void MoxCldMeshCurveSegmentOper::CreateEntries(const MoxRawCollint& iTriangles) {
  _hashTable = new MoxHashTable(HashEntry, CompareEntries, iTriangles.Size() > 0 ? iTriangles.Size() : 1);
  for (int triangle : iTriangles) {
    Entry* entry = new Entry;
    entry->triangle = triangle;
    // The table keeps only the first of two equal keys.
    if (!_hashTable->Insert(entry)) delete entry;
  }
}

MoxCldMeshCurveSegmentOper::Entry* MoxCldMeshCurveSegmentOper::Find(int iTriangle) const {
  if (!_hashTable) return nullptr;
  Entry probe;
  probe.triangle = iTriangle;
  return static_cast<Entry*>(_hashTable->Locate(&probe));
}

void MoxCldMeshCurveSegmentOper::PointTriangles(const MoxCldMeshCurve& iCurve, int iIndex,
                                                MoxRawCollint& oTriangles) const {
  oTriangles.Size(0);
  MoxCldMeshPoint point;
  iCurve.GetMeshPoint(iIndex, point);
  int a = 0, b = 0;
  switch (point.GetType()) {
    case MoxCldMeshPoint::eVertexPoint:
      point.GetVertex(a);
      _polygon->GetVertexTriangles(a, oTriangles);
      break;
    case MoxCldMeshPoint::eEdgePoint: {
      point.GetEdge(a, b);
      int t0 = 0, t1 = 0;
      _polygon->GetEdgeTriangles(a, b, t0, t1);
      // 0 stands for a missing triangle on that side, so a free edge contributes just one
      // triangle.
      if (t0) oTriangles.Append(t0);
      if (t1) oTriangles.Append(t1);
      break;
    }
    case MoxCldMeshPoint::eFacePoint:
      point.GetTriangle(a);
      oTriangles.Append(a);
      break;
    default:
      break;
  }
}

void MoxCldMeshCurveSegmentOper::AddPoint(const MoxRawCollint& iTriangles, int iPoint) {
  for (int triangle : iTriangles) {
    // Comparing with the last stored number is enough to stop repeats, because Run offers the
    // points in increasing order.
    Entry* entry = Find(triangle);
    // A vertex's fan may name a triangle twice; a point goes in once.
    if (entry && (entry->points.Size() == 0 || entry->points[entry->points.Size()] != iPoint))
      entry->points.Append(iPoint);
  }
}

MoxBoolean MoxCldMeshCurveSegmentOper::Run(const MoxRawCollint& iTriangles, MoxCldMeshCurve* iCurve) {
  MOX_ASSERT(_polygon);
  // The old entries go before the curve is checked, so a rejected curve leaves no results of an
  // earlier Run behind.
  ClearHashTable();
  if (!iCurve || !iCurve->IsRegular()) return FALSE;
  CreateEntries(iTriangles);
  MoxRawCollint triangles;
  for (int j = 1; j <= iCurve->GetNumPoints(); ++j) {
    PointTriangles(*iCurve, j, triangles);
    AddPoint(triangles, j);
  }
  return TRUE;
}

MoxBoolean MoxCldMeshCurveSegmentOper::GetMeshPointIndices(int iTriangle, MoxRawCollPV& oRuns) const {
  const Entry* entry = Find(iTriangle);
  if (!entry) return FALSE;
  MoxRawCollint* run = nullptr;
  for (int j = 1; j <= entry->points.Size(); ++j) {
    const int point = entry->points[j];
    // Points 2, 3, 4, 8, 9 give the runs 2..4 and 8..9, since 8 exceeds 4 + 1. On the first pass
    // the null run decides alone, so element 0 is not read.
    if (!run || point > entry->points[j - 1] + 1) {
      run = new MoxRawCollint;
      oRuns.Append(run);
    }
    run->Append(point);
  }
  return TRUE;
}
