#pragma once
// Push-pull sculpting: raises or presses in a region around a point. Every
// vertex of the region moves along a direction by height x weight, the
// weight 1 at the centre falling to 0 at the region's border along the
// profile (0: (1 - d^2)^2, 1: 1 - d, 2: sqrt(1 - d^2), d the relative
// distance).
//
// The region is either bounded, or a ball of constant radius:
// - bounded: the part reached from the centre by a seed fill whose walls are
//   the vertex paths given (AddVertexPath) and the vertex paths of the mesh
//   curves given (SetMeshCurves); vertices on a wall never move. A vertex P
//   at dC from the centre C gets d = dC / (dC + dB), dB its distance to the
//   nearest crossing, on P's side, of the plane through P holding its normal
//   and P - C with the mesh's hole boundaries or the walls' polylines (none:
//   weight 1). Hole vertices never move.
// - constant radius (SetConstRadius(TRUE)): the vertices within the radius of
//   the centre reachable through such vertices, d = |P - C| / radius.
//
//   MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper);
//   push->SetMesh(mesh);
//   push->SetConstRadius(TRUE);
//   push->SetInfluenceRadius(&radius, nullptr);
//   push->SetProfileType(1);
//   push->SetHeight(2.0, &direction);
//   push->SetSculptPositon(point);       // may add a vertex, see below
//   push->Run();                         // again after each change
//
// The operator keeps the rest positions of the region: a change of profile,
// radius or centre recomputes the weights from them (the mesh then shows the
// rest shape), and every Run starts from them, so runs never add up.
// Choosing a new centre keeps the shape sculpted so far as the new rest
// shape.
//
// Cost, for a region of n vertices: the seed fill O(T) marks + O(n), or the
// radius selection O(V) + O(n); bounded weights O((n + S) log S) for S hole
// and wall segments (one index of the segments per recomputation); constant
// weights and Run O(n). Memory: 8 doubles per region vertex, the index.

#include <memory>
#include <vector>

#include "MoxCldVertexPathSculptBaseOper.h"
#include "MoxBuffer.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"

class MoxCldSculptRestShape;
class MoxCldSculptSegmentIndex;

class MoxCldPushPullSculptOper : public MoxCldVertexPathSculptBaseOper {
  MOX_DECLARE_CLASS(MoxCldPushPullSculptOper)
 public:
  // Direction (0, 0, 1), height 1, bounded, no region.
  MoxCldPushPullSculptOper();

  // The centre: the point of the mesh nearest to iPoint, made a vertex (a
  // point inside a triangle splits it into three, a point on an edge splits
  // the edge's triangles in two, each in its orientation). That vertex is the
  // seed; the region and its weights follow. The centre of a bounded region
  // is iPoint itself, that of a constant-radius region the seed's position.
  // Fatal ("AssertionFailed:_pMesh") without a mesh; nothing happens when
  // the mesh has no triangle.
  void SetSculptPositon(const MoxMathPoint& iPoint);
  // The bounded region grown from vertex iSeed (ignored unless IsAVertex),
  // without computing weights. Fatal ("AssertionFailed:_pMesh").
  void SetVertexSeed(int iSeed);
  // The constant-radius region around vertex iSeed (ignored unless
  // IsAVertex), centred on it, without weights. Fatal ("AssertionFailed:_pMesh").
  void SetConstRadiusVrtSeed(int iSeed);

  // Displacement = iHeight x direction; a given direction is normalised and
  // kept (a zero one is ignored).
  void SetHeight(double iHeight, const MoxMathVector* ipDirection);
  void SetConstRadius(MoxBoolean iConstRadius) { _constRadius = iConstRadius ? TRUE : FALSE; }
  MoxBoolean GetConstRadius() const { return _constRadius; }

  // A wall of the bounded region: a vertex path (consecutive vertices share
  // an edge). Fatal ("AssertionFailed:_pMesh != NULL") without a mesh.
  void AddVertexPath(const MoxRawCollint& iVertices);
  // Walls from mesh curves (their vertex paths; each curve also shapes the
  // weights by its points). Each curve is held with one reference.
  void SetMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves);

  // The base's check, then the weights again. Always TRUE, also when the
  // type was refused (the profile then stays).
  MoxBoolean SetProfileType(int iType) override;

  // Moves the region's vertices to rest + weight x displacement. FALSE
  // without a region.
  MoxBoolean Run() override;
  using MoxCldVertexPathSculptBaseOper::Run;
  // Bisects the region's triangles (the mesh back at rest first), makes the
  // children and their corners the region and recomputes the weights. TRUE
  // (also without a region).
  MoxBoolean RefineMesh() override;
  // Every region vertex back to its rest position. Fatal
  // ("AssertionFailed:_pMesh", "AssertionFailed:_aMshVrtPos") without a mesh
  // or a region.
  void ResetMesh();
  // With constant radius: the region and its weights again for the new
  // radius (nothing before a centre is set).
  void PostSetInfluenceRadius() override;

  void GetSelected(MoxRawCollint& oVertices, MoxRawCollint& oTriangles) override;
  int GetSeedVertex() const { return _seedVertex; }
  const MoxMathPoint& GetCentre() const { return _centre; }
  // The weight of region vertex iIndex (1-based, as GetSelected lists them).
  double GetWeight(int iIndex) const { return _aMshVrtVal[static_cast<size_t>(iIndex - 1)]; }
  // Segments of holes and walls in the last bounded weights.
  int GetNbBoundarySegments() const;

 protected:
  ~MoxCldPushPullSculptOper() override;

 private:
  int SplitAtProjection(const MoxMathPoint& iPoint);
  int SplitTriangle(int iTriangle, const MoxMathPoint& iPoint);
  int SplitEdge(int iVertexA, int iVertexB, const MoxMathPoint& iPoint);
  void InitSelectedVertices();
  // Bounded weights.
  void InternalSetInfluenceRadius();
  void IndexBoundarySegments();
  double BoundedWeight(int iIndex, const MoxMathPoint& iP);
  // Constant-radius weights.
  void SetConstRadius();
  // Squared distance to the nearest crossing of the current plane with the
  // holes and walls.
  double ComDstPath(const MoxMathPoint& iP) const;
  MoxBoolean DoSculpt();
  bool HasRegion() const { return _arrayCapacity > 0 && _selectedVertices.Size() > 0; }

  MoxRawCollint _selectedVertices;
  MoxRawCollint _selectedTriangles;
  std::vector<MoxMathSetOfPoints> _boundaryPolylines;
  std::vector<MoxRawCollint> _boundaryVertexPaths;
  MoxListPtrMoxCldMeshCurve _boundaryCurves;
  MoxMathPoint _planePoint;
  MoxMathVector _planeNormal;
  int _arrayCapacity = 0;
  std::unique_ptr<MoxCldSculptRestShape> _aMshVrtPos;
  MoxBuffer<double> _aMshVrtVal;    // 1 per region vertex
  MoxBuffer<double> _aMshVrtNorms;  // 4 per region vertex
  MoxMathVector _direction{0.0, 0.0, 1.0};
  MoxMathVector _displacement{0.0, 0.0, 1.0};
  int _seedVertex = 0;
  MoxMathPoint _centre;
  MoxBoolean _constRadius = FALSE;
  std::unique_ptr<MoxCldSculptSegmentIndex> _segmentIndex;
};
