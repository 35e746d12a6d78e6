#pragma once
// The polyhedral library's decimator, a fast quadric simplifier (backed by
// meshoptimizer) working on a mesh's polyhedral view. Triangles are rewritten
// in place: the survivors keep the lowest of the triangle numbers they
// replace, the others are deleted, and vertices left without a triangle are
// removed. Vertices are never moved (the simplifier keeps a subset of them).
//
// Parameters, as the library's decimation operator hands them over:
// decimation type 0 (quadric) or 1 (edge length: contracted with quadrics
// all the same); stopping criterion 0 = percentage of the vertices to remove
// (about as large a share of the triangles), 1 = triangle count to reach,
// 2 = chordal deviation (an absolute distance, scaled to the simplifier's
// relative error by the extent of the positions it is given), 3 = bar length,
// which the simplifier does not offer: the run answers E_FAIL. Freeze
// boundary locks every vertex on a free edge. The free-bar deviation is not
// used.
//
// Selections are decimated as an extracted sub-mesh whose border is locked,
// so nothing outside the selection and no selection border vertex changes.
//
// Runs answer S_OK, or E_FAIL (mesh unchanged) without a mesh, for the bar
// length criterion, or when the callback asks to stop before the work
// starts, or when its scratch cannot be allocated; the simplifier itself
// cannot be interrupted. Cost: O(T log T) time,
// about 60 bytes per triangle of scratch.

#include <cstddef>

#include "MoxPolyModOper.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxPolyBarCollapseOper;

class MoxPolyDecimateOper : public MoxPolyModOper {
 public:
  // iCollapse may be null (one reference held otherwise; not used).
  explicit MoxPolyDecimateOper(MoxPolyBarCollapseOper* iCollapse);

  void SetPercentage(double iPercentage) { _percentage = iPercentage; }
  void SetTriangleCount(int iCount) { _triangleCount = iCount; }
  void SetChordalDeviation(double iDeviation) { _chordalDeviation = iDeviation; }
  void SetBarLength(double iLength) { _barLength = iLength; }
  void SetChordalDeviationForFreeBars(double iDeviation) { _freeBarDeviation = iDeviation; }
  void SetFreezeBoundary(unsigned char iFreeze) { _freezeBoundary = iFreeze; }
  void SetDecimationType(int iType) { _decimationType = iType; }
  void SetStoppingCriterion(int iCriterion) { _stoppingCriterion = iCriterion; }

  HRESULT Run();
  // The triangles whose three corners are listed.
  HRESULT RunOnSelectedVertices(const MoxRawCollint& iVertices);
  // oDecimatedTriangles: the surviving triangles of the selection.
  HRESULT RunOnSelectedTriangles(const MoxRawCollint& iTriangles, MoxRawCollint& oDecimatedTriangles);

  // Triangles before and after the last run.
  int GetNbTrianglesBefore() const { return _nbBefore; }
  int GetNbTrianglesAfter() const { return _nbAfter; }

 protected:
  ~MoxPolyDecimateOper() override;

 private:
  // Decimates the listed valid triangles; iLockBorder locks the border of
  // that set (a selection), otherwise the freeze-boundary flag decides.
  HRESULT Decimate(const MoxRawCollint& iTriangles, bool iLockBorder, MoxRawCollint* oSurvivors);
  // Its phases: the sub-mesh the simplifier takes, the target of the
  // criterion (a triangle count, or 0 and a target error), the result applied.
  struct SubMesh;
  size_t TargetTriangleCount(const SubMesh& iSub, size_t iNbTriangles, float& oTargetError) const;
  static void Apply(MoxCldPolygon& ioMesh, const SubMesh& iSub, const unsigned int* iResult, size_t iKept,
                    const MoxRawCollint& iTriangles, MoxRawCollint* oSurvivors);

  MoxPolyBarCollapseOper* _collapse = nullptr;
  double _percentage = 0.0;
  int _triangleCount = 0;
  double _chordalDeviation = 0.0;
  double _barLength = 0.0;
  double _freeBarDeviation = 0.0;
  unsigned char _freezeBoundary = 0;
  int _decimationType = 0;
  int _stoppingCriterion = 0;
  int _nbBefore = 0;
  int _nbAfter = 0;
};
