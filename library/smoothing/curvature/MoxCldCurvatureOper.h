#pragma once
// Mean and Gaussian curvature at every vertex, stored on the mesh extension
// as 4-byte float vertex attributes 1 (mean, a magnitude) and 2 (Gaussian),
// with a focus per quantity: the most populated value range of its
// 256-bin histogram, which a caller uses to map curvature to colours.
//
// The estimates are the one-ring discrete operators: the cotangent formula
// over the mixed Voronoi area for the mean curvature, the angle deficit over
// the same area for the Gaussian curvature. Boundary vertices take the
// values of their nearest interior neighbour (0 without one), because their
// one-sided fans give meaningless estimates.
//
// Attribute 10 is a boundary flag during the computation: it must be free,
// and it is removed again at the end. The per-vertex results stay on the
// extension until someone undefines attributes 1 and 2.
//
// Cost: O(vertices x valence) plus the mesh's free-edge query.

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxICldMesh;

class MoxCldCurvatureOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCurvatureOper)
 public:
  MoxCldCurvatureOper();
  // Copies the focus values; the copy starts with its own single reference.
  MoxCldCurvatureOper(const MoxCldCurvatureOper& iOther);
  MoxCldCurvatureOper& operator=(const MoxCldCurvatureOper& iOther);

  // Computes the attributes and the focus values. FALSE for a null mesh,
  // attribute 10 already in use, attributes 1 or 2 impossible to define, or
  // an extension that gives no mesh or no vertex iterator. Fatal when the
  // vertex iterator and the mesh disagree on the number of vertices.
  MoxBoolean ComputeCurvatures(MoxICldMesh* iMesh) const;

  // Fractions of [minimum, maximum] of the quantity over the mesh, in
  // [0, 1]: the peak bin of the histogram, and the width of the bins around
  // it holding at least a tenth of the peak. Unchanged by a computation whose
  // values all fall in one value (or one bin, for the range).
  float GetMeanFocusPosition() const { return _meanFocusPosition; }
  float GetGaussianFocusPosition() const { return _gaussianFocusPosition; }
  float GetMeanFocusRange() const { return _meanFocusRange; }
  float GetGaussianFocusRange() const { return _gaussianFocusRange; }

 protected:
  ~MoxCldCurvatureOper() override = default;

 private:
  void ComputeVertexCurvature(int iVertex, MoxICldMesh* iMesh, MoxCldPolygon* iPolygon) const;
  MoxBoolean ResetCurvatureForBoundaryVertices(MoxICldMesh* iMesh, MoxCldPolygon* iPolygon) const;

  mutable float _meanFocusPosition = 0.0f;
  mutable float _gaussianFocusPosition = 0.0f;
  mutable float _meanFocusRange = 0.0f;
  mutable float _gaussianFocusRange = 0.0f;
  // Triangle list reused from vertex to vertex; not part of the state.
  mutable MoxRawCollint _triangles;
};
