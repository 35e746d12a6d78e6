/*
 * Filters a list of curves down to distinct ones by grouping them under a cheap key and comparing
 * in full only inside a group. The key has to be identical for any two curves that may be equal,
 * so it leaves out positions and ignores the direction of edges and of the curve. A curve is
 * copied to the output only if no later member of its group matches it.
 */
#include "MoxCldMeshCurveUniqueOper.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveUniqueOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {

// What two equal mesh points always share: type and numbers (edges in
// either orientation); positions only decide equality within a group.
using PointKey = std::array<int, 3>;
// Point count and the two end keys in either order.
using CurveKey = std::array<int, 7>;

PointKey KeyOf(const MoxCldMeshPoint& iPoint) {
  int a = 0, b = 0;
  switch (iPoint.GetType()) {
    case MoxCldMeshPoint::eVertexPoint: iPoint.GetVertex(a); break;
    case MoxCldMeshPoint::eEdgePoint:
      iPoint.GetEdge(a, b);
      // Edge points on (7, 3) and (3, 7) can be equal, so both get the key {1, 3, 7}.
      if (a > b) std::swap(a, b);
      break;
    case MoxCldMeshPoint::eFacePoint: iPoint.GetTriangle(a); break;
    default: break;
  }
  return {static_cast<int>(iPoint.GetType()), a, b};
}

CurveKey KeyOf(const MoxCldMeshCurve& iCurve) {
  const int n = iCurve.GetNumPoints();
  if (n == 0) return {0, 0, 0, 0, 0, 0, 0};
  MoxCldMeshPoint first, last;
  iCurve.GetStartPoint(first);
  iCurve.GetEndPoint(last);
  PointKey s = KeyOf(first), e = KeyOf(last);
  // Reversing a curve swaps its ends; sorting the two end keys puts both directions in one group.
  if (e < s) std::swap(s, e);
  return {n, s[0], s[1], s[2], e[0], e[1], e[2]};
}

// Whether iCurve equals iOther or its reverse (made once, on demand).
bool SameCurve(const MoxCldMeshCurve& iCurve, MoxRef<MoxCldMeshCurve>& ioReversed, const MoxCldMeshCurve& iOther) {
  if (iOther == iCurve) return true;
  if (!ioReversed) {
    ioReversed = MoxRef<MoxCldMeshCurve>(new MoxCldMeshCurve(iCurve));
    ioReversed->Reverse();
  }
  return *ioReversed == iOther;
}

}  // namespace

MoxBoolean MoxCldMeshCurveUniqueOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves,
                                           MoxListPtrMoxCldMeshCurve& oUnique) {
  std::map<CurveKey, std::vector<int>> groups;  // positions, increasing
  for (int i = 1; i <= iCurves.Size(); ++i)
    if (iCurves[i]) groups[KeyOf(*iCurves[i])].push_back(i);
  for (int i = 1; i <= iCurves.Size(); ++i) {
    const MoxCldMeshCurve* curve = iCurves[i];
    if (!curve) continue;
    const std::vector<int>& group = groups[KeyOf(*curve)];
    MoxRef<MoxCldMeshCurve> reversed;
    bool repeated = false;
    // The group holds increasing list positions, so the search starts just past i: with group 2,
    // 5, 9 and i = 5, only curve 9 is compared.
    for (auto later = std::upper_bound(group.begin(), group.end(), i); later != group.end() && !repeated; ++later)
      repeated = SameCurve(*curve, reversed, *iCurves[*later]);
    if (!repeated) oUnique.Append(new MoxCldMeshCurve(*curve));
  }
  return TRUE;
}
