#pragma once
// The remeshers compared by mox_bench_remeshing, in the decimation
// harness's shape: arrays in, arrays out, the phases marked on the recorder.
// The harness's double is here the target edge length L.
#include "MoxBenchRecorder.h"
#include "MoxMeshArrays.h"

// This library: MoxCldMeshOptimizeOper on the whole mesh, [0.8 L, 4/3 L]
// times MoxBenchOursScale, flip angle 10 degrees, 10 rounds at most.
bool RemeshWithMox(const MoxMeshArrays& iIn, double iLength, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut);
// Scale of our lengths, chosen so that our triangle count lands near CGAL's.
extern double MoxBenchOursScale;

// CGAL's Polygon_mesh_processing::isotropic_remeshing, 5 iterations, target L.
#ifdef MOX_BENCH_HAVE_CGAL_REMESHING
constexpr bool kMoxBenchHaveCgalRemeshing = true;
bool RemeshWithCgal(const MoxMeshArrays& iIn, double iLength, MoxBenchRecorder& ioRecorder, MoxMeshArrays& oOut);
#else
constexpr bool kMoxBenchHaveCgalRemeshing = false;
constexpr bool (*RemeshWithCgal)(const MoxMeshArrays&, double, MoxBenchRecorder&, MoxMeshArrays&) = nullptr;
#endif
