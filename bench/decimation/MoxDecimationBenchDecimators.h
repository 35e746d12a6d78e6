#pragma once
// The decimators compared by mox_bench_decimation, one per file, all with the
// same shape: the input arrays in, the decimated arrays out (vertex numbers
// 1-based, unreferenced vertices allowed), about keepRatio of the input's
// triangles kept. Each marks its phases on the recorder (input converted,
// decimation done), so that the conversion and the decimation are timed
// apart and reading the result back is neither timed nor counted in the
// peak memory. It answers false when it fails; oOut is then empty.
//
// A decimator whose library was missing at configure time is not compiled:
// its name then stands for a null function, which the harness reports as
// "not built".

#include "MoxBenchRecorder.h"
#include "MoxMeshArrays.h"

typedef bool (*MoxBenchDecimator)(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder,
                                  MoxMeshArrays& oOut);

// Triangles to reach: keepRatio of the input's, rounded, at least 1.
inline int MoxBenchTargetTriangles(const MoxMeshArrays& iIn, double iKeepRatio) {
  const int target = static_cast<int>(iKeepRatio * iIn.GetNbTriangles() + 0.5);
  return target > 0 ? target : 1;
}

// This library: MoxCldDecimateOper, quadric cost, triangle-count criterion.
#ifdef MOX_BENCH_HAVE_MOX_DECIMATE
bool DecimateWithMox(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut);
#else
constexpr MoxBenchDecimator DecimateWithMox = nullptr;
#endif

// meshoptimizer's meshopt_simplify to the target index count, borders free.
#ifdef MOX_BENCH_HAVE_MESHOPTIMIZER
bool DecimateWithMeshoptimizer(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder,
                               MoxMeshArrays& oOut);
#else
constexpr MoxBenchDecimator DecimateWithMeshoptimizer = nullptr;
#endif

// OpenMesh's DecimaterT with ModQuadricT, decimate_to_faces.
#ifdef MOX_BENCH_HAVE_OPENMESH
bool DecimateWithOpenMesh(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder,
                          MoxMeshArrays& oOut);
#else
constexpr MoxBenchDecimator DecimateWithOpenMesh = nullptr;
#endif

// CGAL's edge_collapse with the Garland-Heckbert plane policies.
#ifdef MOX_BENCH_HAVE_CGAL
bool DecimateWithCgal(const MoxMeshArrays& iIn, double iKeepRatio, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut);
#else
constexpr MoxBenchDecimator DecimateWithCgal = nullptr;
#endif
