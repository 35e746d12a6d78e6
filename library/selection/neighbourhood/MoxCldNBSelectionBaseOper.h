#pragma once
// Selection of the part of a mesh within a distance of a polyline of 3D
// points (see MoxCldCurveNBSelectionOper, which sets the polyline).
//
// The region grows from seed triangles through shared edges (the mesh's
// neighbour across each edge) and does not cross an edge whose two ends are
// outside, so only the part connected to the seeds is found. A vertex is
// inside when its squared distance to the nearest segment is at most the
// squared radius: constant, or interpolated along that segment from a radius
// per polyline point. Results: the inside vertices in the order found with
// their squared distance, nearest segment and parameter; the triangles with
// three inside corners; the triangles with inside and outside corners, their
// corners (negated when outside) and the corners' distances.
//
// Usage: SetMesh, SetPolyLine, SetRadius, SetTriangleSeed, Run, GetResults.
// Every run starts from cleared flags and lists; the seeds are used up by
// the run. Cost: O(polyline segments) per vertex measured, each triangle of
// the region and its rim processed once; flags O(V + T).

#include <memory>

#include "MoxBaseUnknown.h"
#include "MoxPoint2PolyLineDistanceOper.h"
#include "MoxRawCollint.h"
#include "MoxRawColldouble.h"

class MoxCldNBGrowth;
class MoxCldPolygon;

class MoxCldNBSelectionBaseOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldNBSelectionBaseOper)
 public:
  explicit MoxCldNBSelectionBaseOper(MoxCldPolygon* iMesh = nullptr);

  // Holds the mesh with one reference (the previous one is released) and
  // sizes the flags and the per-vertex distances. Null changes nothing.
  void SetMesh(MoxCldPolygon* iMesh);
  // With a list: one radius per polyline point. Without: a constant radius,
  // ignored unless above the mesh's TolG0.
  void SetRadius(const MoxRawColldouble* iRadii, double iRadius);
  // The triangles the growth starts from.
  void SetTriangleSeed(const MoxRawCollint& iSeeds);
  // The growth; TRUE (also with nothing selected). Fatal without a mesh.
  MoxBoolean Run();

  // The inside vertices in the order found, with nearest segment (1-based),
  // squared distance and parameter. FALSE when none is inside.
  MoxBoolean GetResults(MoxRawCollint& oVertices, MoxRawCollint& oSegments, MoxRawColldouble& oSquareDistances,
                        MoxRawColldouble& oParameters) const;
  // Inner and boundary triangles and the boundary corners (three per
  // boundary triangle, negated when outside). FALSE unless both triangle
  // lists hold something.
  MoxBoolean GetResults(MoxRawCollint& oInnerTriangles, MoxRawCollint& oBoundaryTriangles,
                        MoxRawCollint& oBoundaryCorners) const;
  // Distances (not squared) of the boundary corners. FALSE when empty.
  MoxBoolean GetResults(MoxRawColldouble& oBoundaryDistances) const;

 protected:
  ~MoxCldNBSelectionBaseOper() override;

  // Called at the start of the growth; the answer is ignored.
  virtual MoxBoolean PreRunProcess();
  void ResetFlags();
  // Nearest segment of the vertex when inside, else 0; stores its squared
  // distance in the per-vertex table.
  int CompVrtDst2(int iVertex, double& oSquareDistance, double& oParameter);

  MoxPoint2PolyLineDistanceOper _distance;
  MoxCldPolygon* _pMesh = nullptr;
  MoxRawColldouble _radii, _squareRadii;
  int _nbPolyLinePoints = 0;
  MoxRawColldouble _vertexSquareDistances;
  MoxRawColldouble _boundaryDistances;
  double _squareRadius = 0.0;
  double _radius = 0.0;

 private:
  std::unique_ptr<MoxCldNBGrowth> _growth;
};
