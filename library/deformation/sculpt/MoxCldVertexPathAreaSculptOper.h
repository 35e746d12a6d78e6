#pragma once
// Area sculpting: raises or presses in the area enclosed by closed vertex
// paths into a plateau or a basin. Every vertex of the area moves along one
// direction by height x weight; the weight is 1 at least one radius away
// from every path and fades to 0 on a path along the profile (0: 1 - (1 -
// d^2)^2, 1: d, 2: sqrt(1 - (1 - d)^2), d the distance to the nearest path
// over the radius).
//
//   MoxRef<MoxCldVertexPathAreaSculptOper> area(new MoxCldVertexPathAreaSculptOper);
//   area->SetMesh(mesh);
//   area->SetVertexPath(outer, nullptr);  // the outer path and
//   area->AddInnerVertexPath(island);     // inner paths, in either order
//   area->SetVertexSeed(seed, FALSE);     // the area: a fill from the seed
//   area->SetScultParametr(direction, radius, 0, profile);
//   area->SetHeight(height, nullptr);
//   area->Run();                          // again after each change
//
// The paths are the outer path (the base's vertex path) first, then the
// inner paths in the order added; their polylines are rebuilt whenever one
// of them changes. They are the walls of the fill (unless unbounded) and
// shape the flanks. The rest positions are kept: a change of radius or a
// refinement recomputes the weights from them (the mesh then shows the rest
// shape), and every Run starts from them. The profile is read when the
// weights are computed: SetScultParametr sets the radius before the profile,
// so its profile takes effect at the next recomputation.
//
// Cost, for an area of n vertices and S path segments: the fill O(T) marks +
// O(n); the weights O((n + S) log S) through an index of the path segments;
// Run O(n). Memory: 4 doubles per area vertex, the index.

#include <memory>
#include <vector>

#include "MoxBuffer.h"
#include "MoxCldVertexPathSculptBaseOper.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"

class MoxCldSculptRestShape;
class MoxCldSculptSegmentIndex;
class MoxCldTriangleMap;

class MoxCldVertexPathAreaSculptOper : public MoxCldVertexPathSculptBaseOper {
  MOX_DECLARE_CLASS(MoxCldVertexPathAreaSculptOper)
 public:
  // Direction (0, 0, 1), displacement equal to it, no paths, no area.
  MoxCldVertexPathAreaSculptOper();

  // Adds a copy of an inner path (after the outer one) and, with a mesh,
  // rebuilds the path polylines (else the next SetVertexPath does).
  void AddInnerVertexPath(const MoxRawCollint& iPath);
  // The area: a seed fill from the triangles around iSeed, walled by every
  // path unless iUnbounded. Rest positions stored, weights 1 until the
  // radius is set. Fatal ("AssertionFailed:_pMesh", "AssertionFailed:
  // _pMesh->IsAVertex( iSeed )").
  void SetVertexSeed(int iSeed, MoxBoolean iUnbounded);
  // The constant radius (weights computed with the profile in force), then
  // the profile, then the direction with a height of 1. iValue is stored.
  void SetScultParametr(const MoxMathVector& iDirection, const double& iRadius, int iValue, int iProfile);
  // Displacement = iHeight x direction; a given direction is normalised and
  // kept (a zero one is ignored).
  void SetHeight(double iHeight, const MoxMathVector* ipDirection);

  // Moves the area to rest + weight x displacement. FALSE without at least
  // two area vertices.
  MoxBoolean Run() override;
  using MoxCldVertexPathSculptBaseOper::Run;
  // Bisects the area's triangles (rest shape first), makes the children and
  // their corners the area, stores their rest positions and weighs again.
  // Progress: bisection 0-30 %, children 30-65 %, rest positions 70-80 %,
  // weights 80-100 %. TRUE, or FALSE when the callback asked to stop: the
  // bisection ends there, and the area (the triangles refined so far), its
  // rest positions and weights are still brought up to date.
  MoxBoolean RefineMesh() override;

  void GetSelected(MoxRawCollint& oVertices, MoxRawCollint& oTriangles) override;
  // Area vertices within the radius of a path whose weight exceeds TolG0.
  const MoxRawCollint& GetFlankVertices() const { return _flankVertices; }
  int GetNbPaths() const { return static_cast<int>(_paths.size()); }
  double GetWeight(int iIndex) const { return _aMshVrtVal[static_cast<size_t>(iIndex - 1)]; }

 protected:
  ~MoxCldVertexPathAreaSculptOper() override;

  // The weights from the rest positions. Fatal ("AssertionFailed:_pMesh &&
  // _aMshVrtVal") before the area exists.
  void PostSetInfluenceRadius() override;
  void PostSetVertexPath() override;
  double CompDistValue(double iDistance) override;

 private:
  // The paths (outer first) and their polylines; FALSE without a path.
  MoxBoolean AllocateVrtPos();
  void InitSelectedVertices();
  void ResetMesh();
  MoxBoolean DoSculpt();
  MoxBoolean ReportProgress(double iPercent);
  void RefineSelectedTriangles();
  void ReplaceByChildren(const MoxCldTriangleMap& iMap);
  bool HasArrays() const { return _arrayCapacity > 0 && _arrayCapacity >= _selectedVertices.Size(); }

  MoxRawCollint _selectedVertices;
  MoxRawCollint _selectedTriangles;
  MoxRawCollint _flankVertices;
  MoxBoolean _continue = TRUE;
  MoxBoolean _reportProgress = FALSE;
  int _arrayCapacity = 0;
  std::unique_ptr<MoxCldSculptRestShape> _aMshVrtPos;
  MoxBuffer<double> _aMshVrtVal;  // 1 per area vertex
  MoxMathVector _direction{0.0, 0.0, 1.0};
  MoxMathVector _displacement{0.0, 0.0, 1.0};
  int _seedVertex = 0;
  int _value = 0;
  std::vector<MoxRawCollint> _innerPaths;
  std::vector<MoxRawCollint> _paths;  // outer, then inner
  std::vector<MoxMathSetOfPoints> _pathPolylines;
  std::unique_ptr<MoxCldSculptSegmentIndex> _segmentIndex;
};
