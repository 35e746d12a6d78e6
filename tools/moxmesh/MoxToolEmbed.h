#pragma once
// The work of `moxmesh embed`, shared with the Python module: 3D polylines
// made into regular mesh curves (MoxCldCurve2MeshCurveOper), optionally with
// the mesh refined along them until no triangle holds two of their face
// points (MoxCldCurveRefineOper).
#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"

class MoxCldPolygon;

struct MoxToolEmbedOptions {
  bool alongDirection = false;
  MoxMathVector direction{0, 0, -1};
  double step = 0.0;  // > 0: each polyline is resampled by step and sag
  double sag = -1.0;
  bool closed = false;
  bool refine = false;
};

struct MoxToolEmbedResult {
  int samples = 0;   // points to map, over all polylines
  int mapped = 0;    // of them, mapped onto the mesh
  int filtered = 0;  // mapped points the redundant-point filter removed
  std::vector<MoxMathSetOfPoints> curves;  // the mesh curves' positions
  std::vector<double> lengths;
  int passes = 0, trianglesAdded = 0;  // with refine
};

// Maps every polyline of iPolylines onto iMesh (its resolution set by the
// caller) and, with iOptions.refine, refines the mesh along all of them.
// False, with oError saying which polyline or step failed, when a polyline
// maps to fewer than two points or cannot be regularised, or when the
// refinement fails (the mesh then keeps the passes done).
bool MoxToolEmbedPolylines(MoxCldPolygon* iMesh, const std::vector<MoxMathSetOfPoints>& iPolylines,
                           const MoxToolEmbedOptions& iOptions, MoxToolEmbedResult& oResult, std::string& oError);

// The demo's curve: a circle of 1000 points above iMesh's box, around its
// vertical axis, at 35% of the smaller horizontal extent.
MoxMathSetOfPoints MoxToolCircleAbove(MoxCldPolygon* iMesh);
