#pragma once
// Path-to-curve sculpting: drags a line of the mesh onto a target curve.
// Every vertex within the influence radius of the source path (a vertex
// path with its positions) moves by the displacement from the path to the
// target at its nearest path point, weighted by the profile (1 on the path,
// 0 at the radius: 0: (d^2 - 1)^2, 1: 1 - d, 2: sqrt(1 - d^2)). The radius is
// constant or one per path point, interpolated along each segment.
//
//   MoxRef<MoxCldVertexPathSymSculptOper> drag(new MoxCldVertexPathSymSculptOper);
//   drag->SetMesh(mesh);
//   drag->SetVertexPath(path, nullptr);        // drops any selection
//   drag->SetTargetCurve(&shift, nullptr);     // or the target's points
//   drag->SetProfileType(1);                   // read by the next radius
//   drag->SetInfluenceRadius(&radius, nullptr); // selects and weighs
//   drag->Run();                               // again after each change
//
// The rest positions are kept: a radius change or a refinement restores
// them and selects and weighs again; a new target needs no recomputation.
// The neighbourhood is the curve neighbourhood selection grown from the
// triangles around a path vertex (or around the mesh point nearest to the
// first path position). The seed search prepares the mesh's projection and
// releases it right after, also when the host had prepared it: the results
// do not depend on it, only the host's next projection rebuilds its tree.
//
// Cost, for a selection of n vertices and a path of m points: O(n m) for the
// selection's distances, O(n) for the weights and for Run. Memory: 3 doubles
// and a parameter record per selected vertex.

#include <memory>

#include "MoxCldSculptVrtParam.h"
#include "MoxCldVertexPathSculptBaseOper.h"
#include "MoxMathVector.h"

class MoxCldNBSelectionBaseOper;
class MoxCldSculptRestShape;

class MoxCldVertexPathSymSculptOper : public MoxCldVertexPathSculptBaseOper {
  MOX_DECLARE_CLASS(MoxCldVertexPathSymSculptOper)
 public:
  MoxCldVertexPathSymSculptOper();

  // The target: the source positions shifted by *ipShift (as many points as
  // the source), else a copy of ipPoints. Fatal ("AssertionFailed:
  // _aSrcVrtPathPos") for a shift without source positions,
  // ("AssertionFailed:iTargetPoints") without either.
  void SetTargetCurve(const MoxMathVector* ipShift, const MoxMathSetOfPoints* ipPoints);

  // Moves every selected vertex to rest + weight x (target - source) at its
  // path point. FALSE before the weights were computed, and FALSE, nothing
  // moved, unless the target has as many points as the source path. TRUE at
  // once when nothing is selected. Fatal ("AssertionFailed:_pMesh").
  MoxBoolean Run() override;
  using MoxCldVertexPathSculptBaseOper::Run;
  // Bisects the triangles of the selected vertices (rest shape first), then
  // selects and weighs again. TRUE.
  MoxBoolean RefineMesh() override;
  // The selected vertices and the triangles whose three corners are
  // selected, both from the last selection.
  void GetSelected(MoxRawCollint& oVertices, MoxRawCollint& oTriangles) override;
  // The triangles with selected and unselected corners, and their corners
  // (three each, negated when unselected).
  void GetBoundary(MoxRawCollint& oTriangles, MoxRawCollint& oCorners) const;
  const MoxCldSculptVrtParam& GetVertexParam(int iIndex) const { return _params[static_cast<size_t>(iIndex - 1)]; }

 protected:
  ~MoxCldVertexPathSymSculptOper() override;

  // Selects the neighbourhood of the source path and weighs it. Fatal
  // ("AssertionFailed:_pMesh", "AssertionFailed:_aSrcVrtPathPos != NULL").
  void PostSetInfluenceRadius() override;
  // Drops the selection and its arrays.
  void PostSetVertexPath() override;

 private:
  void ResetMesh();
  void GetSeeds(MoxRawCollint& oSeeds);
  void SeedTriangles(MoxRawCollint& oSeeds);
  MoxBoolean Allocate(int iNbVertices);
  void StoreWeights(const MoxRawCollint& iSegments, const MoxRawColldouble& iSquareDistances,
                    const MoxRawColldouble& iParameters);
  double WeightAt(double iRelativeDistance) const;
  void StoreTriangles(const MoxCldNBSelectionBaseOper& iSelection);
  static void GetCurvePos(const MoxCldSculptVrtParam& iParameter, const MoxMathPoint* iCurve, MoxMathPoint& oPosition);

  MoxRawCollint _selectedVertices;
  std::unique_ptr<MoxCldSculptRestShape> _aMshVrtPos;
  std::unique_ptr<MoxCldSculptVrtParam[]> _params;
  int _capacity = 0;  // vertices the two arrays hold
  MoxRawCollint _innerTriangles;
  MoxRawCollint _boundaryTriangles;
  MoxRawCollint _boundaryCorners;
  bool _weighed = false;
};
