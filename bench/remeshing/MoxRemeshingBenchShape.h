#pragma once
// What remeshing is for, counted on a result's arrays: how uniform its edges
// are around the target length, its smallest angle and how many vertices
// have the ideal valence 6. Cost: one sort of the 3 T edge keys.
#include "MoxMeshArrays.h"

struct MoxRemeshingShape {
  double shareWithin = 0.0;    // edges within [0.8 L, 4/3 L], 0 to 1
  double smallestAngle = 0.0;  // degrees
  double valence6Share = 0.0;  // of the vertices some triangle uses
};
MoxRemeshingShape MoxRemeshingMeasureShape(const MoxMeshArrays& iArrays, double iLength);
