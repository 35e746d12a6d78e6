#pragma once
// The imprint that `moxmesh imprint` and the Python module's imprint() run:
// optionally repair the non-manifold edges, take the curves (polylines
// mapped onto the mesh by MoxCldCurve2MeshCurveOper, or else the section
// curve of a plane through a point, MoxToolPlaneLoop), imprint them
// (MoxCldMeshSectionOper) and optionally cut the mesh open along them
// (MoxCldMeshSliceOper), with the figures both report.
#include <string>
#include <vector>

#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathPoint.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"

class MoxCldPolygon;

struct MoxToolImprintOptions {
  std::vector<MoxMathSetOfPoints> polylines;  // when empty: the plane's section curve
  bool alongDirection = false;                // polylines mapped along direction, else to closest points
  MoxMathVector direction{0, 0, -1};
  MoxMathPoint point;
  MoxMathVector normal{0, 1, 0};
  bool slice = false, keepSlivers = false, repair = false;
};

struct MoxToolImprintResult {
  MoxToolImprintResult() = default;
  MoxToolImprintResult(const MoxToolImprintResult&) = delete;
  MoxToolImprintResult& operator=(const MoxToolImprintResult&) = delete;
  ~MoxToolImprintResult();
  std::string error;               // empty on success
  long long removedByRepair = -1;  // -1: no repair needed or asked
  long long verticesAdded = 0, trianglesAdded = 0, trianglesReplaced = 0;
  MoxListPtrMoxCldMeshCurve paths;  // the imprinted vertex paths (owned)
  long long pathVertices = 0;
  double pathLength = 0.0;
  long long componentsBefore = 0, componentsAfter = 0, holesBefore = 0, holesAfter = 0;  // with slice
};

// Edits iMesh in place (its resolution set by the caller) into oResult;
// iMesh keeps what was done when oResult.error is set.
void MoxToolImprintCurves(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions, MoxToolImprintResult& oResult);
// The polylines of every file, appended in order; false with the reader's
// message at the first file that cannot be read.
bool MoxToolReadPolylineFiles(const std::vector<std::string>& iFiles, std::vector<MoxMathSetOfPoints>& oPolylines,
                              std::string& oError);
// Each polyline mapped onto iMesh (its resolution set by the caller) as
// regular curves appended to oCurves (the caller releases them): along
// *iDirection when given, else to the closest points. False with "polyline
// K does not map onto the mesh" (K from 1) at the first that does not.
bool MoxToolMapPolylines(MoxCldPolygon* iMesh, const std::vector<MoxMathSetOfPoints>& iPolylines,
                         const MoxMathVector* iDirection, MoxListPtrMoxCldMeshCurve& oCurves, std::string& oError);
// The curves of iOptions on iMesh, appended to oCurves (the caller releases
// them); false with oError when a polyline does not map or the plane misses.
bool MoxToolImprintInput(MoxCldPolygon* iMesh, const MoxToolImprintOptions& iOptions,
                         MoxListPtrMoxCldMeshCurve& oCurves, std::string& oError);
