#pragma once
// One curve projected onto meshes with MoxCldCurveProjectionOper, in the
// form the tool and the Python module report it: the projected points with
// their curve parameters, and the runs with their last points.

#include <string>
#include <vector>

#include "MoxMathDirection.h"
#include "MoxMathSetOfPoints.h"

class MoxCldPolygon;
class MoxGeoFactory;

struct MoxToolProjectionMode {
  bool alongDirection = false;
  MoxMathDirection direction{0, 0, -1};
  bool furthest = false;
  // "closest point" or "direction X,Y,Z[ furthest]".
  std::string Name() const;
};

struct MoxToolProjectionRun {
  int support = -1, first = 0, last = 0;  // points first..last (0-based); support -1: no mesh
};

struct MoxToolCurveProjection {
  std::string mode;
  MoxMathSetOfPoints points;   // one per sample, (0, 0, 0) where no mesh took it
  std::vector<double> params;  // the curve parameter of each point
  std::vector<MoxToolProjectionRun> runs;
  int unsupported = 0, trials = 0;
  // The points of each run on a mesh, in order.
  std::vector<MoxMathSetOfPoints> RunsOnMeshes() const;
};

// Projects the polyline iCurve onto iMeshes (ids 1, 2, ... in order) with
// the sampling step and sag; iFactory gives the curve its resolution.
// Points and runs stay empty when the curve cannot be sampled.
MoxToolCurveProjection MoxToolProjectCurve(MoxGeoFactory* iFactory, const MoxToolProjectionMode& iMode,
                                           std::vector<MoxCldPolygon*>& iMeshes, const MoxMathSetOfPoints& iCurve,
                                           double iStep, double iSag);
