#pragma once
// Base of the sculpting operators (push-pull, area, path-to-curve): the mesh,
// a vertex path with its positions, the influence radius (constant or one per
// path point), the profile of the weights and an undo history.
//
// Concrete operators keep the rest positions of the vertices they move, so a
// host can change height, radius or profile and run again: every change
// starts again from the unsculpted shape.
//
//   oper->SetMesh(mesh);                     // one reference, released at destruction
//   oper->SetVertexPath(path, nullptr);      // when the operator uses one
//   oper->SetInfluenceRadius(&radius, nullptr);
//   oper->SetProfileType(1);
//   ... operator's own setters ..., oper->Run();
//
// The undo history stores MoxStyUndoRedoData entries; no operator of this
// library applies them, so Undo and ReDo answer FALSE unless a host's
// override of ApplyUndoRedoData does.

#include <vector>

#include "MoxCldTopologicalOper.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"
#include "MoxRawColldouble.h"

class MoxMathSetOfPoints;
class MoxStyUndoRedoData;
class MoxStyUndoRedoMgr;

class MoxCldVertexPathSculptBaseOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldVertexPathSculptBaseOper)
 public:
  MoxCldVertexPathSculptBaseOper();

  // Releases the old mesh and holds iMesh (null allowed) with one reference.
  // Always FALSE.
  MoxBoolean SetMesh(MoxCldPolygon* iMesh);
  MoxCldPolygon* GetMesh() const { return _pMesh; }

  // Stores the path; its positions are ipPoints when given, else the
  // vertices' positions. With fewer than 2 points no positions are kept.
  // Then PostSetVertexPath. Fatal ("AssertionFailed:_pMesh") without a mesh.
  void SetVertexPath(const MoxRawCollint& iVertices, const MoxMathSetOfPoints* ipPoints);
  const MoxRawCollint& GetVertexPath() const { return _vertexPath; }
  int GetNbPathPoints() const { return _nbPathPoints; }

  // Exactly one of a constant radius and a list of radii (one per path
  // point; the radius becomes the largest). Then PostSetInfluenceRadius.
  // Fatal ("AssertionFailed:ipConstRadius != NULL || iInfluenceRadius !=
  // NULL", "AssertionFailed:ipConstRadius == NULL || iInfluenceRadius ==
  // NULL") otherwise.
  void SetInfluenceRadius(const double* ipConstRadius, const MoxRawColldouble* iInfluenceRadius);
  double GetInfluenceRadius() const { return _radius; }

  // 0, 1 or 2; FALSE and nothing changed for another value.
  virtual MoxBoolean SetProfileType(int iType);
  int GetProfileType() const { return _profile; }

  // Recorded for hosts; no operation of this library reads them.
  void SetRemeshOption(MoxBoolean iRemesh, int iOption);
  void SetSectionBoundary(MoxBoolean iSectionBoundary, double iTolerance);
  void GetBoundaryPath(MoxRawCollint& oPath) const;

  // Sculpts the mesh with the current settings.
  virtual MoxBoolean Run() = 0;
  // Run() when iMesh is the operator's mesh, else FALSE.
  MoxBoolean Run(MoxCldPolygon* iMesh) override;
  using MoxCldOper::Run;
  // Refines the sculpted region and recomputes its weights; base FALSE.
  virtual MoxBoolean RefineMesh();
  // The operator's selected vertices and triangles; base: nothing.
  virtual void GetSelected(MoxRawCollint& oVertices, MoxRawCollint& oTriangles);

  // The previous / next history entry applied through ApplyUndoRedoData;
  // FALSE without history or without an entry in that direction.
  MoxBoolean Undo();
  MoxBoolean ReDo();
  // Appends iData (one reference) to the history, created on first use;
  // entries that could have been redone are dropped.
  void AddUndoHistory(MoxStyUndoRedoData* iData);
  const MoxStyUndoRedoMgr* GetUndoManager() const { return _undoManager; }

 protected:
  ~MoxCldVertexPathSculptBaseOper() override;

  virtual void PostSetInfluenceRadius();
  virtual void PostSetVertexPath();
  // Applies a history entry; base FALSE (nothing is applied).
  virtual MoxBoolean ApplyUndoRedoData(MoxStyUndoRedoData* iData);
  // The profile at relative distance iDistance (0 centre .. 1 border):
  // (1 - d^2)^2, 1 - d or sqrt(1 - d^2) for profiles 0, 1, 2. Fatal
  // ("AssertionFailed:iDistance <= 1.0") above 1.
  virtual double CompDistValue(double iDistance);
  // Squared distance from P to segment AB, with t the parameter of its
  // nearest point (0 at A, 1 at B).
  static double ProjPtOnLine(const MoxMathPoint& iP, const MoxMathPoint& iA, const MoxMathPoint& iB, double& oT);

  MoxCldPolygon* _pMesh = nullptr;
  MoxRawCollint _vertexPath;
  int _nbPathPoints = 0;
  std::vector<MoxMathPoint> _aSrcVrtPathPos;  // empty with fewer than 2 path points
  std::vector<MoxMathPoint> _aTgtCrvPos;      // path-to-curve only
  double _radius = 1.0;
  double _squareRadius = 1.0;
  MoxRawColldouble _radii;  // per path point, or empty
  int _profile = 0;
  MoxBoolean _remesh = FALSE;
  int _remeshOption = 1;
  MoxBoolean _sectionBoundary = FALSE;
  double _sectionSquareTolerance = 1e-10;
  // Triples (.., .., vertex) whose vertex carries data of a host; detached
  // at destruction.
  MoxRawCollint _vertexRecords;
  MoxRawCollint _boundaryPath;

 private:
  MoxBoolean Apply(MoxStyUndoRedoData* iData);

  MoxStyUndoRedoMgr* _undoManager = nullptr;
};
