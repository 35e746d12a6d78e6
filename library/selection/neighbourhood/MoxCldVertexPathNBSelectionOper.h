#pragma once
// Selection of the part of a mesh within a distance of a path of mesh
// vertices, grown like MoxCldNBSelectionBaseOper from a triangle of the
// path's first edge. The path vertices come first in the results, with
// distance 0 (segment k and parameter 0, the last one segment n − 1 and
// parameter 1); a vertex repeated in the path (a closed path) is listed once.
//
// A vertex is inside when its squared distance to some segment is at most
// the maximum squared distance (and, with a radius per path vertex, at most
// the radius interpolated along that segment). Without radii the last of
// equally near segments wins; with radii the last segment, among those
// closer than every earlier one, whose radius holds it.
//
// Every run clears the flags and lists, so runs can be repeated. Path
// positions are read from the mesh at run time. Cost: O(path segments) per
// vertex measured; flags O(V + T).

#include <memory>
#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"
#include "MoxRawColldouble.h"

class MoxCldNBGrowth;
class MoxCldPolygon;

class MoxCldVertexPathNBSelectionOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldVertexPathNBSelectionOper)
 public:
  // SetMesh, SetVertexPath, then SetMaxDistance(iMaxDistance).
  MoxCldVertexPathNBSelectionOper(MoxCldPolygon* iMesh, const MoxRawCollint* iPath, const double* iRadii,
                                  double iMaxDistance);

  // Holds the mesh with one reference (the previous one released); null
  // changes nothing.
  void SetMesh(MoxCldPolygon* iMesh);
  // Copies the path; with radii (one per path vertex) also them, and lifts
  // the maximum distance. A null path changes nothing.
  void SetVertexPath(const MoxRawCollint* iPath, const double* iRadii);
  void SetMaxDistance(double iDistance) { _maxSquareDistance = iDistance * iDistance; }
  // The growth. FALSE without a mesh or with a path of fewer than two
  // vertices; fatal when the first path edge has no triangle ("tri2 > 0").
  MoxBoolean Run();

  // As MoxCldNBSelectionBaseOper's.
  MoxBoolean GetResults(MoxRawCollint& oVertices, MoxRawCollint& oSegments, MoxRawColldouble& oSquareDistances,
                        MoxRawColldouble& oParameters) const;
  MoxBoolean GetResults(MoxRawCollint& oInnerTriangles, MoxRawCollint& oBoundaryTriangles,
                        MoxRawCollint& oBoundaryCorners) const;

 protected:
  ~MoxCldVertexPathNBSelectionOper() override;

 private:
  void SavePathInfo();
  int CompVrtDst2(int iVertex, double& oSquareDistance, double& oParameter) const;
  double ProjPtOnLine(const MoxMathPoint& iPoint, int iSegment, double& oParameter) const;

  MoxCldPolygon* _pMesh = nullptr;
  MoxRawCollint _path;
  MoxRawColldouble _radii, _squareRadii;
  std::vector<MoxMathPoint> _aPathVerPos;
  std::vector<double> _aPathSegLength, _aPathSegLenInv;
  double _maxSquareDistance = 0.0;
  std::unique_ptr<MoxCldNBGrowth> _growth;
};
