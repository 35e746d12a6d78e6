#pragma once
// A curve drawn on one mesh: a 1-based sequence of mesh points (vertex, edge
// or face points, each with its position).
//
// The curve owns a heap copy of every point and deletes it when the point is
// removed, replaced or the curve dies; callers always pass and receive
// copies. It holds one reference on its mesh (null allowed). The point
// numbers are meaningful only for that mesh and go stale when it is edited;
// nothing here tracks edits.
//
// Words used below, with "equal" meaning mesh-point equality
// (MoxCldMeshPoint::operator==):
//   closed loop  more than one point and the first equal to the last, so the
//                closing point is stored at both ends;
//   regular      every two consecutive points lie on a common triangle (the
//                topology utility's SameTriangle); 0 or 1 points are regular;
//   vertex path  regular and made of vertex points only (the empty curve is
//                one).
//
// Index arguments outside their stated range stop the process through
// MoxFatalError. Searches (FindPoint, Contains, the overlaps, Merge) are
// linear scans of the points: curves are tens to thousands of points long.
//
// Normally created with new and released (reference counted, as every
// object-model object); a curve may also live on the stack or as a member.

#include "MoxCldMeshPoint.h"
#include "MoxICldMeshCurve.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxMathBox;
class MoxMathSetOfPoints;
class MoxMathSetOfPointsND;
class MoxMathVector;

class MoxCldMeshCurve : public MoxICldMeshCurve {
  MOX_DECLARE_CLASS(MoxCldMeshCurve)
 public:
  // An empty curve on iMesh (referenced when not null).
  explicit MoxCldMeshCurve(MoxCldPolygon* iMesh = nullptr);
  // Same mesh (referenced) and a deep copy of the points.
  MoxCldMeshCurve(const MoxCldMeshCurve& iCopy);
  MoxCldMeshCurve& operator=(const MoxCldMeshCurve& iCopy);
  ~MoxCldMeshCurve() override;

  // Answers MoxICldMeshCurve besides the root interface.
  HRESULT QueryInterface(const IID& iIID, void** oObject) override;

  // Same mesh pointer, same number of points, pairwise equal points.
  int operator==(const MoxCldMeshCurve& iOther) const;
  int operator!=(const MoxCldMeshCurve& iOther) const { return !(*this == iOther); }

  int GetNumPoints() const { return _points.Size(); }
  MoxCldPolygon* GetPolyMesh() const override { return _mesh; }

  // ---- Points (1 <= iIndex <= GetNumPoints(), fatal otherwise) ----

  MoxBoolean GetMeshPoint(int iIndex, MoxCldMeshPoint& oPoint) const;
  MoxBoolean SetMeshPoint(int iIndex, const MoxCldMeshPoint& iPoint);
  // The position of point iIndex.
  MoxBoolean GetPoint(int iIndex, MoxMathPoint& oPoint) const;
  // First / last point; FALSE on an empty curve.
  MoxBoolean GetStartPoint(MoxCldMeshPoint& oPoint) const;
  MoxBoolean GetEndPoint(MoxCldMeshPoint& oPoint) const;
  // Point iIndex + 1 / iIndex - 1. On a closed loop the successor of the
  // last point is point 1 and the predecessor of point 1 the last point.
  // FALSE when there is none.
  MoxBoolean GetNextPoint(int iIndex, MoxCldMeshPoint& oPoint) const;
  MoxBoolean GetPreviousPoint(int iIndex, MoxCldMeshPoint& oPoint) const;
  // The mesh normal at point index (MoxCldGeometryUtil::GetMeshPointNormal):
  // vertex, edge or triangle normal by the point's type. Fatal on a curve
  // without a mesh.
  MoxBoolean GetMeshPointNormal(int index, MoxMathVector& oNormal) const;

  // ---- Whole-curve queries ----

  // The positions, point i at entry i - 1; FALSE (set untouched) when empty.
  MoxBoolean GetPoints(MoxMathSetOfPoints& oPoints) const;
  // The positions as a 3-dimensional set; FALSE (set untouched) when empty.
  MoxBoolean GetPoints(MoxMathSetOfPointsND& oPoints) const;
  // The box of the positions; FALSE (box untouched) when empty.
  MoxBoolean GetBox(MoxMathBox& oBox) const;
  // Sum of the distances between consecutive positions; 0 below two points.
  double GetLength() const;
  // Replaces oCurve's points with copies of points iFirst..iLast; oCurve
  // keeps its mesh. FALSE unless 1 <= iFirst <= iLast <= GetNumPoints().
  MoxBoolean GetSubMeshCurve(int iFirst, int iLast, MoxCldMeshCurve& oCurve) const;
  // The vertex numbers in order; FALSE (list untouched) unless the curve is
  // a vertex path.
  MoxBoolean GetVertexPath(MoxRawCollint& oVertices) const;
  // Index of the first point equal to iPoint, 0 when none.
  int FindPoint(const MoxCldMeshPoint& iPoint) const;

  MoxBoolean IsClosedLoop() const;
  // Regularity. With ioTriangles, the list is first resized to
  // GetNumPoints() entries (new ones 0) and the scan goes on to the end:
  // entry i receives the triangle shared by points i and i + 1, 0 when they
  // share none (the last entry is never written). Without it the scan stops
  // at the first pair sharing no triangle. Builds a topology utility on the
  // mesh; O(n d).
  MoxBoolean IsRegular(MoxRawCollint* ioTriangles = nullptr) const;
  MoxBoolean IsAVertexPath() const;

  // ---- Editing ----

  // A copy at the end / at position 1. TRUE.
  MoxBoolean AppendPoint(const MoxCldMeshPoint& iPoint);
  MoxBoolean PrependPoint(const MoxCldMeshPoint& iPoint);
  // A copy that becomes point iIndex, 1 <= iIndex <= GetNumPoints() + 1. TRUE.
  MoxBoolean InsertPoint(int iIndex, const MoxCldMeshPoint& iPoint);
  MoxBoolean RemovePoint(int iIndex);
  void RemoveAllPoints();
  // Removes consecutive repeats (A A B A A gives A B A; a closed loop keeps
  // its closing point at both ends). Always answers FALSE.
  MoxBoolean RemoveDuplicates();
  // FALSE on an empty curve.
  MoxBoolean Reverse();
  // Appends copies of iCurve's points, skipping its first point when it
  // equals this curve's last one. TRUE.
  MoxBoolean Append(const MoxCldMeshCurve& iCurve);

  // ---- Comparing and joining two curves ----
  // In the comments below, P1..Pn are this curve's points and Q1..Qm those
  // of iCurve.

  // TRUE when iCurve runs along this curve. A one-point iCurve is contained
  // when its point occurs here. Otherwise, with s and e the first indices
  // of Q1 and Qm here, iCurve must match forwards from s when s < e and
  // backwards when s > e, without leaving 1..n. When s = e (iCurve is a
  // closed loop): on a closed loop here the two must match cyclically,
  // forwards or backwards, the repeated closing points set aside (so the
  // same loop from another start point is contained); on an open curve here
  // iCurve must match forwards or backwards from s.
  MoxBoolean Contains(const MoxCldMeshCurve& iCurve) const;
  // TRUE when GetOverlap / GetDoubleOverlap finds an overlap.
  MoxBoolean Overlaps(const MoxCldMeshCurve& iCurve) const;
  MoxBoolean DoubleOverlaps(const MoxCldMeshCurve& iCurve) const;
  // A run at one end of this curve that coincides with a run at one end of
  // iCurve: points oI1..oI2 here lie on points oJ1..oJ2 of iCurve. Exactly
  // one of four shapes qualifies, told from the indices of Q1 and Qm here
  // and of P1 and Pn in iCurve (head on head and tail on tail run opposite
  // ways, head on tail and tail on head the same way); a curve both of
  // whose ends occur in the other never qualifies. Outputs are written only
  // on success.
  MoxBoolean GetOverlap(const MoxCldMeshCurve& iCurve, int& oI1, int& oI2, int& oJ1, int& oJ2) const;
  // Overlaps at both ends at once, so that the two curves together close a
  // loop. (oI1, oI2) bound the part of this curve between the two overlaps,
  // (oJ1, oJ2) are the positions of P1 and Pn in iCurve. Outputs are
  // written only on success.
  MoxBoolean GetDoubleOverlap(const MoxCldMeshCurve& iCurve, int& oI1, int& oI2, int& oJ1, int& oJ2) const;
  // Joins iCurve onto this curve, in this order of attempts: an empty curve
  // here becomes a copy of iCurve; an empty or closed iCurve changes
  // nothing; a double overlap closes the loop with iCurve's points between
  // Pn and P1; an end overlap continues this curve (reversed when the
  // overlap is at its head) with iCurve's points beyond the overlap, and
  // takes iCurve's mesh; a shared end point joins the two there. TRUE in
  // those cases; FALSE, nothing changed, when the curves do not touch at an
  // end.
  MoxBoolean Merge(const MoxCldMeshCurve& iCurve);

 private:
  const MoxCldMeshPoint& At(int iIndex) const { return *static_cast<const MoxCldMeshPoint*>(_points[iIndex]); }
  // Replaces the mesh, moving the reference.
  void SetMesh(MoxCldPolygon* iMesh);
  // Takes the points of ioPoints (owned MoxCldMeshPoint*) in place of ours.
  void TakePoints(MoxRawCollPV& ioPoints);
  // Qk equals P(iStart + (k - 1) iStep) for every k, without leaving 1..n.
  bool MatchesFrom(const MoxCldMeshCurve& iCurve, int iStart, int iStep) const;
  // The same around this closed loop, whose closing point counts once.
  bool MatchesAroundLoop(const MoxCldMeshCurve& iCurve, int iStart, int iStep) const;

  MoxCldPolygon* _mesh = nullptr;
  MoxRawCollPV _points;  // MoxCldMeshPoint*, owned
};
