#pragma once
// Snaps a point onto the hole boundaries (free-edge loops) of a mesh:
// either where a plane through the point crosses them, or to their nearest
// point. Used to end a projected curve exactly on a mesh's border.
//
//   MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
//   MoxMathPoint onBorder; double squareDistance = 0;
//   if (snap->Run(mesh, point, nullptr, normal, onBorder, squareDistance)) ...
//
// Cost: O(B) for B hole edges, after the mesh's own hole search (O(T) once
// per change of its triangles).

#include "MoxBaseUnknown.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxCldScan;

class MoxCldPointSnap2HoleOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldPointSnap2HoleOper)
 public:
  MoxCldPointSnap2HoleOper() = default;

  // The crossing X of the plane through iPoint with normal iNormal and a
  // hole edge (a segment with its ends on both sides or on the plane)
  // nearest to iPoint; a crossing at iPoint itself counts (distance 0).
  // With iReference, a crossing is taken only if it lies farther from the
  // reference than from iPoint. oSnapped = X and oSquareDistance = |X -
  // iPoint|^2; FALSE, outputs untouched, without a hole or a crossing. A
  // null mesh is fatal ("AssertionFailed:ipMesh").
  MoxBoolean Run(const MoxCldPolygon* ipMesh, const MoxMathPoint& iPoint, const MoxMathPoint* iReference,
                 const MoxMathVector& iNormal, MoxMathPoint& oSnapped, double& oSquareDistance);
  // Replaces ioPoint by the nearest point of the hole edges, with its
  // squared distance. FALSE without a hole (the distance is then the
  // largest double and the point unchanged).
  MoxBoolean Run(const MoxCldPolygon* ipMesh, MoxMathPoint& ioPoint, double& oSquareDistance);

  // The plane of the last plane snap.
  const MoxMathPoint& GetPlaneOrigin() const { return _Origin; }
  const MoxMathVector& GetPlaneNormal() const { return _Normal; }

 protected:
  ~MoxCldPointSnap2HoleOper() override = default;

 private:
  // Squared distance from the plane's origin to the crossing of segment
  // AB, or -1 when A and B lie strictly on the same side.
  double ComPlaneLineIntersection(const MoxMathPoint& iA, const MoxMathPoint& iB, MoxMathPoint& oCrossing) const;
  // The position of point iInd (1-based) of the hole polyline ipScan.
  static MoxMathPoint GetScanPoint(const MoxCldPolygon* ipMesh, const MoxCldScan* ipScan, int iInd);

  MoxMathPoint _Origin;
  MoxMathVector _Normal;
};
