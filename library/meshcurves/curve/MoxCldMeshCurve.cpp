/*
 * Stores a curve as a list of raw pointers to heap mesh points and gives it editing, measuring,
 * comparing and joining operations. Points are copied on the way in, so the list alone owns what
 * it deletes. FindPoint supplies the indices from which Contains and the two overlap searches pick
 * a direction and a run to verify point by point. Merge tries those searches in turn, then either
 * appends to the list or builds a new one and swaps it in through TakePoints.
 */
#include "MoxCldMeshCurve.h"

#include "MoxCldGeometryUtil.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"
#include "MoxInterfaceDictionary.h"
#include "MoxMathBox.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathSetOfPointsND.h"
#include "MoxMathVector.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshCurve, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
HRESULT Adapt(MoxBaseUnknown* iObject, void** oInterface) {
  return iObject->QueryInterface(IID_MoxICldMeshCurve, oInterface);
}
const bool gRegistered =
    (MoxInterfaceDictionary::RegisterInterface(IID_MoxICldMeshCurve, "MoxICldMeshCurve"),
     MoxInterfaceDictionary::RegisterAdapter("MoxCldMeshCurve", IID_MoxICldMeshCurve, Adapt), true);

MoxCldMeshPoint* Copy(const MoxCldMeshPoint& iPoint) { return new MoxCldMeshPoint(iPoint); }
}  // namespace

MoxCldMeshCurve::MoxCldMeshCurve(MoxCldPolygon* iMesh) { SetMesh(iMesh); }

// The members start null and empty through their default initializers, which the assignment relies
// on when it drops the old mesh and points.
MoxCldMeshCurve::MoxCldMeshCurve(const MoxCldMeshCurve& iCopy) : MoxICldMeshCurve() { *this = iCopy; }

MoxCldMeshCurve& MoxCldMeshCurve::operator=(const MoxCldMeshCurve& iCopy) {
  // Without this test RemoveAllPoints would delete the points about to be copied.
  if (this == &iCopy) return *this;
  SetMesh(iCopy._mesh);
  RemoveAllPoints();
  _points.Reserve(iCopy.GetNumPoints());
  for (int i = 1; i <= iCopy.GetNumPoints(); ++i) _points.Append(Copy(iCopy.At(i)));
  return *this;
}

MoxCldMeshCurve::~MoxCldMeshCurve() {
  RemoveAllPoints();
  SetMesh(nullptr);
}

HRESULT MoxCldMeshCurve::QueryInterface(const IID& iIID, void** oObject) {
  if (oObject && iIID == IID_MoxICldMeshCurve) return Hand(static_cast<MoxICldMeshCurve*>(this), oObject);
  return MoxICldMeshCurve::QueryInterface(iIID, oObject);
}

int MoxCldMeshCurve::operator==(const MoxCldMeshCurve& iOther) const {
  if (_mesh != iOther._mesh || GetNumPoints() != iOther.GetNumPoints()) return 0;
  for (int i = 1; i <= GetNumPoints(); ++i)
    if (At(i) != iOther.At(i)) return 0;
  return 1;
}

// ---- Points ----

MoxBoolean MoxCldMeshCurve::GetMeshPoint(int iIndex, MoxCldMeshPoint& oPoint) const {
  MOX_ASSERT(iIndex >= 1 && iIndex <= GetNumPoints());
  oPoint = At(iIndex);
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::SetMeshPoint(int iIndex, const MoxCldMeshPoint& iPoint) {
  // The new value is assigned into the existing heap object. On a closed loop the two stored
  // closing points are separate objects, so changing one leaves the other as it was.
  MOX_ASSERT(iIndex >= 1 && iIndex <= GetNumPoints());
  *static_cast<MoxCldMeshPoint*>(_points[iIndex]) = iPoint;
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetPoint(int iIndex, MoxMathPoint& oPoint) const {
  MOX_ASSERT(iIndex >= 1 && iIndex <= GetNumPoints());
  oPoint = At(iIndex).GetPosition();
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetStartPoint(MoxCldMeshPoint& oPoint) const {
  if (GetNumPoints() == 0) return FALSE;
  oPoint = At(1);
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetEndPoint(MoxCldMeshPoint& oPoint) const {
  if (GetNumPoints() == 0) return FALSE;
  oPoint = At(GetNumPoints());
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetNextPoint(int iIndex, MoxCldMeshPoint& oPoint) const {
  MOX_ASSERT(iIndex >= 1 && iIndex <= GetNumPoints());
  if (iIndex < GetNumPoints()) {
    oPoint = At(iIndex + 1);
    return TRUE;
  }
  if (!IsClosedLoop()) return FALSE;
  oPoint = At(1);
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetPreviousPoint(int iIndex, MoxCldMeshPoint& oPoint) const {
  MOX_ASSERT(iIndex >= 1 && iIndex <= GetNumPoints());
  if (iIndex > 1) {
    oPoint = At(iIndex - 1);
    return TRUE;
  }
  if (!IsClosedLoop()) return FALSE;
  oPoint = At(GetNumPoints());
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetMeshPointNormal(int index, MoxMathVector& oNormal) const {
  MOX_ASSERT(index >= 1 && index <= GetNumPoints ());
  MoxCldGeometryUtil* geometry = new MoxCldGeometryUtil(_mesh);
  const MoxBoolean found = geometry->GetMeshPointNormal(At(index), oNormal);
  geometry->Release();
  return found;
}

// ---- Whole-curve queries ----

MoxBoolean MoxCldMeshCurve::GetPoints(MoxMathSetOfPoints& oPoints) const {
  const int n = GetNumPoints();
  if (n == 0) return FALSE;
  oPoints.Resize(n);
  for (int i = 1; i <= n; ++i) oPoints.SetPoint(i - 1, At(i).GetPosition());
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetPoints(MoxMathSetOfPointsND& oPoints) const {
  const int n = GetNumPoints();
  if (n == 0) return FALSE;
  oPoints.Init(3, n);
  for (int i = 1; i <= n; ++i) {
    double xyz[3];
    At(i).GetPosition().GetCoord(xyz);
    oPoints.Append(xyz);
  }
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetBox(MoxMathBox& oBox) const {
  if (GetNumPoints() == 0) return FALSE;
  oBox.Reset();
  for (int i = 1; i <= GetNumPoints(); ++i) oBox.AddInside(At(i).GetPosition());
  return TRUE;
}

double MoxCldMeshCurve::GetLength() const {
  double length = 0.0;
  for (int i = 2; i <= GetNumPoints(); ++i) length += At(i - 1).GetPosition().DistanceTo(At(i).GetPosition());
  return length;
}

MoxBoolean MoxCldMeshCurve::GetSubMeshCurve(int iFirst, int iLast, MoxCldMeshCurve& oCurve) const {
  if (iFirst < 1 || iFirst > iLast || iLast > GetNumPoints()) return FALSE;
  MoxRawCollPV points(iLast - iFirst + 1);  // built first: oCurve may be this curve
  for (int i = iFirst; i <= iLast; ++i) points.Append(Copy(At(i)));
  oCurve.TakePoints(points);
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::GetVertexPath(MoxRawCollint& oVertices) const {
  // Checked before the list is emptied, so a refusal leaves it alone and GetVertex below meets
  // vertex points only. A closed path lists its first vertex twice.
  if (!IsAVertexPath()) return FALSE;
  oVertices.RemoveAll();
  for (int i = 1; i <= GetNumPoints(); ++i) {
    int vertex = 0;
    At(i).GetVertex(vertex);
    oVertices.Append(vertex);
  }
  return TRUE;
}

// On a closed loop the closing point is found at index 1, not at n, which the searches below must
// allow for.
int MoxCldMeshCurve::FindPoint(const MoxCldMeshPoint& iPoint) const {
  for (int i = 1; i <= GetNumPoints(); ++i)
    if (At(i) == iPoint) return i;
  return 0;
}

MoxBoolean MoxCldMeshCurve::IsClosedLoop() const {
  const int n = GetNumPoints();
  return n > 1 && At(1) == At(n) ? TRUE : FALSE;
}

MoxBoolean MoxCldMeshCurve::IsRegular(MoxRawCollint* ioTriangles) const {
  const int n = GetNumPoints();
  if (ioTriangles) ioTriangles->Size(n, 0);
  if (n < 2) return TRUE;
  MoxCldTopologyUtil* topology = new MoxCldTopologyUtil(_mesh);
  MoxBoolean regular = TRUE;
  for (int i = 1; i < n; ++i) {
    const int triangle = topology->SameTriangle(At(i), At(i + 1));
    if (triangle == 0) {
      regular = FALSE;
      if (!ioTriangles) break;
    } else if (ioTriangles) {
      (*ioTriangles)[i] = triangle;
    }
  }
  topology->Release();
  return regular;
}

MoxBoolean MoxCldMeshCurve::IsAVertexPath() const {
  for (int i = 1; i <= GetNumPoints(); ++i)
    if (At(i).GetType() != MoxCldMeshPoint::eVertexPoint) return FALSE;
  return IsRegular();
}

// ---- Editing ----

MoxBoolean MoxCldMeshCurve::AppendPoint(const MoxCldMeshPoint& iPoint) {
  _points.Append(Copy(iPoint));
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::PrependPoint(const MoxCldMeshPoint& iPoint) {
  _points.InsertAt(1, Copy(iPoint));
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::InsertPoint(int iIndex, const MoxCldMeshPoint& iPoint) {
  MOX_ASSERT(1 <= iIndex && iIndex <= GetNumPoints () + 1);
  _points.InsertAt(iIndex, Copy(iPoint));
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::RemovePoint(int iIndex) {
  MOX_ASSERT(1 <= iIndex && iIndex <= GetNumPoints ());
  delete static_cast<MoxCldMeshPoint*>(_points[iIndex]);
  _points.RemovePosition(iIndex);
  return TRUE;
}

void MoxCldMeshCurve::RemoveAllPoints() {
  for (void* point : _points) delete static_cast<MoxCldMeshPoint*>(point);
  _points.RemoveAll();
}

MoxBoolean MoxCldMeshCurve::RemoveDuplicates() {
  const int n = GetNumPoints();
  if (n < 2) return FALSE;
  // Compacted in place: every dropped point equals the last one kept.
  int kept = 1;
  // For A A B A A, point 2 is deleted, B moves to slot 2, the next A to slot 3, and point 5 is
  // deleted.
  for (int i = 2; i <= n; ++i) {
    if (At(i) != At(kept))
      _points[++kept] = _points[i];
    else
      delete static_cast<MoxCldMeshPoint*>(_points[i]);
  }
  // The slots past kept still hold old pointers, to points either moved forward or deleted.
  // Cutting them off keeps those points from being deleted twice.
  _points.Size(kept);
  return FALSE;
}

MoxBoolean MoxCldMeshCurve::Reverse() {
  const int n = GetNumPoints();
  if (n == 0) return FALSE;
  for (int i = 1, j = n; i < j; ++i, --j) {
    void* point = _points[i];
    _points[i] = _points[j];
    _points[j] = point;
  }
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::Append(const MoxCldMeshCurve& iCurve) {
  const int m = iCurve.GetNumPoints();  // read first: iCurve may be this curve
  if (m == 0) return TRUE;
  const int first = GetNumPoints() > 0 && iCurve.At(1) == At(GetNumPoints()) ? 2 : 1;
  _points.Reserve(GetNumPoints() + m - first + 1);
  for (int k = first; k <= m; ++k) _points.Append(Copy(iCurve.At(k)));
  return TRUE;
}

// ---- Comparing and joining ----

bool MoxCldMeshCurve::MatchesFrom(const MoxCldMeshCurve& iCurve, int iStart, int iStep) const {
  // With iStart 4 and iStep -1, Q1 is compared with P4 and Q2 with P3, and a fifth point would ask
  // for P0 and fail.
  const int n = GetNumPoints();
  for (int k = 1; k <= iCurve.GetNumPoints(); ++k) {
    const int i = iStart + (k - 1) * iStep;
    if (i < 1 || i > n || At(i) != iCurve.At(k)) return false;
  }
  return true;
}

// Call it only on a closed loop, whose two or more points make cycle at least 1. The % operator
// keeps the sign of a negative operand, hence the added cycle: on A B C A from 1 with step -1, the
// second offset is -1 % 3 = -1, then 2, which is point 3, C.
bool MoxCldMeshCurve::MatchesAroundLoop(const MoxCldMeshCurve& iCurve, int iStart, int iStep) const {
  const int cycle = GetNumPoints() - 1;  // the closing point counts once
  for (int k = 1; k <= iCurve.GetNumPoints(); ++k) {
    const int offset = ((iStart - 1 + (k - 1) * iStep) % cycle + cycle) % cycle;
    if (At(offset + 1) != iCurve.At(k)) return false;
  }
  return true;
}

MoxBoolean MoxCldMeshCurve::Contains(const MoxCldMeshCurve& iCurve) const {
  const int n = GetNumPoints(), m = iCurve.GetNumPoints();
  if (m < 1 || m > n) return FALSE;
  const int s = FindPoint(iCurve.At(1));
  const int e = FindPoint(iCurve.At(m));
  if (s == 0 || e == 0) return FALSE;
  if (m == 1) return TRUE;
  if (s < e) return MatchesFrom(iCurve, s, 1) ? TRUE : FALSE;
  if (s > e) return MatchesFrom(iCurve, s, -1) ? TRUE : FALSE;
  // iCurve is a closed loop. Comparing only where its ends sit would accept
  // any loop through that point, so all of its points must match.
  if (IsClosedLoop()) {
    // Any start point of this loop where Q1 lies, either way round.
    for (int i = 1; i < n; ++i)
      if (At(i) == iCurve.At(1) && (MatchesAroundLoop(iCurve, i, 1) || MatchesAroundLoop(iCurve, i, -1)))
        return TRUE;
    return FALSE;
  }
  return MatchesFrom(iCurve, s, 1) || MatchesFrom(iCurve, s, -1) ? TRUE : FALSE;
}

MoxBoolean MoxCldMeshCurve::Overlaps(const MoxCldMeshCurve& iCurve) const {
  int i1, i2, j1, j2;
  return GetOverlap(iCurve, i1, i2, j1, j2);
}

MoxBoolean MoxCldMeshCurve::DoubleOverlaps(const MoxCldMeshCurve& iCurve) const {
  int i1, i2, j1, j2;
  return GetDoubleOverlap(iCurve, i1, i2, j1, j2);
}

// a and b place the ends of iCurve on this curve, c and d the ends of this curve on iCurve, with 0
// for not found. The pattern of zeros and one index equation choose a shape, and the whole run is
// then compared, because matching ends alone do not prove it. A single shared end can qualify as a
// run of one point.
MoxBoolean MoxCldMeshCurve::GetOverlap(const MoxCldMeshCurve& iCurve, int& oI1, int& oI2, int& oJ1,
                                       int& oJ2) const {
  const int n = GetNumPoints(), m = iCurve.GetNumPoints();
  if (n == 0 || m == 0) return FALSE;
  const int a = FindPoint(iCurve.At(1)), b = FindPoint(iCurve.At(m));
  const int c = iCurve.FindPoint(At(1)), d = iCurve.FindPoint(At(n));
  if ((a == 0 && b == 0) || (c == 0 && d == 0)) return FALSE;
  if (a >= 1 && b == 0 && c >= 1 && d == 0 && a == c) {
    // Head on head, opposite directions.
    for (int k = 1; k <= c; ++k)
      if (iCurve.At(k) != At(a - k + 1)) return FALSE;
    // A B C against B A X has a = 2 and c = 2, giving 1..2 here and 1..2 there.
    oI1 = 1, oI2 = a, oJ1 = 1, oJ2 = c;
    return TRUE;
  }
  if (a >= 1 && b == 0 && c == 0 && d == n - a + 1) {
    // Tail of this curve on the head of iCurve, same direction.
    for (int k = 1; k <= d; ++k)
      if (iCurve.At(k) != At(a - 1 + k)) return FALSE;
    // A B C D against C D E has a = 3 and d = 2 = 4 - 3 + 1, giving 3..4 here and 1..2 there.
    oI1 = a, oI2 = n, oJ1 = 1, oJ2 = d;
    return TRUE;
  }
  if (a == 0 && b >= 1 && c >= 1 && d == 0 && b == m - c + 1) {
    // Head of this curve on the tail of iCurve, same direction.
    for (int k = 1; k <= b; ++k)
      if (At(k) != iCurve.At(c - 1 + k)) return FALSE;
    oI1 = 1, oI2 = b, oJ1 = c, oJ2 = m;
    return TRUE;
  }
  if (a == 0 && b >= 1 && c == 0 && d >= 1 && n - b == m - d) {
    // Tail on tail, opposite directions.
    for (int k = b; k <= n; ++k)
      if (At(k) != iCurve.At(m - (k - b))) return FALSE;
    oI1 = b, oI2 = n, oJ1 = d, oJ2 = m;
    return TRUE;
  }
  return FALSE;
}

MoxBoolean MoxCldMeshCurve::GetDoubleOverlap(const MoxCldMeshCurve& iCurve, int& oI1, int& oI2, int& oJ1,
                                             int& oJ2) const {
  const int n = GetNumPoints(), m = iCurve.GetNumPoints();
  if (n == 0 || m == 0) return FALSE;
  const int a = FindPoint(iCurve.At(1)), b = FindPoint(iCurve.At(m));
  const int c = iCurve.FindPoint(At(1)), d = iCurve.FindPoint(At(n));
  if (a == 0 || b == 0 || c == 0 || d == 0) return FALSE;
  // A run that would step outside iCurve does not match.
  auto matches = [&](int i, int j) { return j >= 1 && j <= m && At(i) == iCurve.At(j); };
  // All four ends lie on the other curve by now, and the order of P1 and Pn in iCurve tells the
  // direction.
  if (d > c) {
    // Opposite directions: P1..Pa on Qc, Qc-1, ... and Pb..Pn on Qm, Qm-1, ...
    for (int k = 1; k <= a && c - k + 1 >= 1; ++k)
      if (At(k) != iCurve.At(c - k + 1)) return FALSE;
    for (int k = b; k <= n; ++k)
      if (!matches(k, m - (k - b))) return FALSE;
    // A B C D E against B A X E D has a = 2, b = 4, c = 2 and d = 4, so only C lies between the
    // overlaps.
    oI1 = a, oI2 = b, oJ1 = c, oJ2 = d;
    return TRUE;
  }
  // Same direction: P1..Pb on Qc..Qm and Pa..Pn on Q1, Q2, ...
  for (int k = 1; k <= b; ++k)
    if (!matches(k, c - 1 + k)) return FALSE;
  for (int k = a; k <= n; ++k)
    if (!matches(k, k - a + 1)) return FALSE;
  // A B C D E against D E X A B has a = 4, b = 2, c = 4 and d = 2. oI1 takes b and oI2 takes a so
  // that they bound the middle part in rising order.
  oI1 = b, oI2 = a, oJ1 = c, oJ2 = d;
  return TRUE;
}

MoxBoolean MoxCldMeshCurve::Merge(const MoxCldMeshCurve& iCurve) {
  // Merging a curve with itself would read the list while it is being changed, so a copy stands
  // in.
  if (&iCurve == this) {
    const MoxCldMeshCurve copy(iCurve);
    return Merge(copy);
  }
  const int n = GetNumPoints(), m = iCurve.GetNumPoints();
  if (n == 0) {
    *this = iCurve;
    return TRUE;
  }
  if (m == 0 || iCurve.IsClosedLoop()) return TRUE;

  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
  if (GetDoubleOverlap(iCurve, i1, i2, j1, j2)) {
    // Close the loop with iCurve's points from beyond Pn up to P1.
    const int c = j1, d = j2;
    // Starting next to d skips Pn, already here, and ending at c adds P1 again as the closing
    // point. A B C D E with D E X A B gains X and A.
    if (c < d)
      for (int k = d - 1; k >= c; --k) AppendPoint(iCurve.At(k));
    else
      for (int k = d + 1; k <= c; ++k) AppendPoint(iCurve.At(k));
    return TRUE;
  }

  MoxRawCollPV joined(n + m);
  if (GetOverlap(iCurve, i1, i2, j1, j2)) {
    // The overlap must end up at the tail of the joined list, so a head overlap reverses this
    // curve: A B C with B A X gives C B A, then X.
    for (int i = 1; i <= n; ++i) joined.Append(Copy(At(i1 == 1 ? n - i + 1 : i)));
    // What remains of iCurve lies after a run at its head, or before a run at its tail, where it
    // is walked backwards.
    if (j1 == 1)
      for (int k = j2 + 1; k <= m; ++k) joined.Append(Copy(iCurve.At(k)));
    else
      for (int k = j1 - 1; k >= 1; --k) joined.Append(Copy(iCurve.At(k)));
    TakePoints(joined);
    SetMesh(iCurve._mesh);
    return TRUE;
  }

  // The curves share one end point only.
  if (At(1) == iCurve.At(1) || At(1) == iCurve.At(m)) {
    if (n == 1) {
      *this = iCurve;
      return TRUE;
    }
    // iCurve goes in front with its free end first, and the shared point comes from this curve. A
    // B C with A X B, which fits no overlap shape, becomes B X A B C.
    if (At(1) == iCurve.At(1))
      for (int k = m; k >= 2; --k) joined.Append(Copy(iCurve.At(k)));
    else
      for (int k = 1; k <= m - 1; ++k) joined.Append(Copy(iCurve.At(k)));
    for (int i = 1; i <= n; ++i) joined.Append(Copy(At(i)));
    TakePoints(joined);
    return TRUE;
  }
  if (At(n) == iCurve.At(1)) {
    for (int k = 2; k <= m; ++k) AppendPoint(iCurve.At(k));
    return TRUE;
  }
  if (At(n) == iCurve.At(m)) {
    for (int k = m - 1; k >= 1; --k) AppendPoint(iCurve.At(k));
    return TRUE;
  }
  return FALSE;
}

// ---- Private ----

void MoxCldMeshCurve::SetMesh(MoxCldPolygon* iMesh) {
  // The new mesh is referenced before the old one is released, in case only the old one keeps it
  // alive.
  if (iMesh == _mesh) return;
  if (iMesh) iMesh->AddRef();
  if (_mesh) _mesh->Release();
  _mesh = iMesh;
}

// Only the pointers move. The caller must have made its copies beforehand, because the old points
// are deleted here, and emptying ioPoints leaves each object with one owner.
void MoxCldMeshCurve::TakePoints(MoxRawCollPV& ioPoints) {
  RemoveAllPoints();
  _points = ioPoints;
  ioPoints.RemoveAll();
}
