#pragma once
// The decimators compared by mox_bench_decimation, one per file, all with the
// same shape: the input arrays in, the decimated arrays out (vertex numbers
// 1-based, unreferenced vertices allowed), about keepRatio of the input's
// triangles kept. Each answers false when it is not built into this program
// (its library was missing at configure time) or when it fails; oOut is then
// empty. The harness times the whole call, so building the decimator's own
// mesh from the arrays and reading the result back are part of its time.

#include "MoxMeshArrays.h"

// Triangles to reach: keepRatio of the input's, rounded, at least 1.
inline int MoxBenchTargetTriangles(const MoxMeshArrays& iIn, double iKeepRatio) {
  const int target = static_cast<int>(iKeepRatio * iIn.GetNbTriangles() + 0.5);
  return target > 0 ? target : 1;
}

// This library: MoxCldDecimateOper, quadric cost, triangle-count criterion.
bool DecimateWithMox(const MoxMeshArrays& iIn, double iKeepRatio, MoxMeshArrays& oOut);
// meshoptimizer's meshopt_simplify to the target index count, borders free.
bool DecimateWithMeshoptimizer(const MoxMeshArrays& iIn, double iKeepRatio, MoxMeshArrays& oOut);
// OpenMesh's DecimaterT with ModQuadricT, decimate_to_faces.
bool DecimateWithOpenMesh(const MoxMeshArrays& iIn, double iKeepRatio, MoxMeshArrays& oOut);
// CGAL's edge_collapse with the Garland-Heckbert plane policies.
bool DecimateWithCgal(const MoxMeshArrays& iIn, double iKeepRatio, MoxMeshArrays& oOut);
