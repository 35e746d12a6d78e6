#pragma once
// Polylines chained into one loop with MoxCldCurveSorter, in the form the
// tool and the Python module report it.

#include <vector>

#include "MoxMathSetOfPoints.h"

struct MoxToolCurveLoop {
  std::vector<int> curves, orientations;  // loop order; curves 1-based in input order
  std::vector<int> rest;                  // the curves left out, 1-based
  bool closed = false;
  MoxMathSetOfPoints polyline;  // the loop's points, each joint once
};

// Sorts the polylines (two points or more each) with ends joining within
// iTolerance. O(n^2) for n polylines plus their points.
MoxToolCurveLoop MoxToolChainLoop(const std::vector<MoxMathSetOfPoints>& iCurves, double iTolerance);
