// Scaling of the refinement along curves (MoxCldCurveRefineOper) in the
// number k of face points, k = 10^3 to 10^5, on bunny00 (no packaged
// library refines a mesh until each triangle holds one face point of a set
// of curves, so there is no peer). Two series of plane contours made dense
// with face points:
//   more curves  8 face points between every two contour points, planes
//                added until k points are listed (the last contour cut);
//   denser       one contour, k / (its points) face points between every
//                two of its points (deeper refinement).
// The goal: time grows no faster than k log k, i.e. the time per
// k log2 k, relative to the smallest k, stays at or below 1 (with a 1.5
// margin for timer noise on a shared machine). Best of three runs, each on
// a fresh copy of the mesh, in millimetres. Usage: mox_bench_curve_refine [mesh files...]
// (default bunny00). Build in Release.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxBenchMeshFiles.h"
#include "MoxBenchTiming.h"
#include "MoxCldCurveRefineOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshArrays.h"
#include "MoxRef.h"
#include "MoxTestDenseCurves.h"
#include "MoxTestPlaneCut.h"

namespace {
const char* kName = "mox_bench_curve_refine";

MoxCldPolygonQal* Copy(const MoxMeshArrays& iArrays) {
  return MoxCldPolygonQal::CreateFromArrays(iArrays.GetNbPoints(), iArrays.xyz.data(), iArrays.GetNbTriangles(),
                                            iArrays.corners.data());
}

int CountPoints(const MoxListPtrMoxCldMeshCurve& iCurves) {
  int n = 0;
  for (const MoxCldMeshCurve* curve : iCurves) n += curve->GetNumPoints();
  return n;
}

// Contours of planes across x at spread ratios, 8 face points per segment,
// until iTarget points are listed.
void MoreCurves(MoxCldPolygon* iMesh, int iTarget, MoxListPtrMoxCldMeshCurve& oCurves) {
  for (int plane = 0; CountPoints(oCurves) < iTarget && plane < 400; ++plane) {
    MoxListPtrMoxCldMeshCurve contours;
    MoxTestContours(iMesh, plane % 2, 0.05 + 0.9 * std::fmod(0.618034 * plane, 1.0), contours);
    for (MoxCldMeshCurve* curve : contours) {
      const int room = iTarget - CountPoints(oCurves);
      if (room <= 0 || !MoxTestAddFacePoints(*curve, 8)) {
        curve->Release();
        continue;
      }
      if (curve->GetNumPoints() > room) {
        MoxCldMeshCurve part(iMesh);
        curve->GetSubMeshCurve(1, room, part);
        *curve = part;
      }
      oCurves.Append(curve);
    }
  }
}

// The contour of x at mid-height with about iTarget / (its points) face
// points, at least 2, between every two of its points.
void Denser(MoxCldPolygon* iMesh, int iTarget, MoxListPtrMoxCldMeshCurve& oCurves) {
  MoxTestContours(iMesh, 0, 0.5, oCurves);
  const int points = std::max(1, CountPoints(oCurves));
  for (MoxCldMeshCurve* curve : oCurves) MoxTestAddFacePoints(*curve, std::max(2, iTarget / points));
}

struct Timing {
  int points = 0, passes = 0, added = 0;
  bool ok = true;
  double seconds = 0.0;
};

template <class Build>
Timing TimeRefinement(const MoxMeshArrays& iArrays, int iTarget, Build&& iBuild) {
  Timing timing;
  MoxRef<MoxCldPolygonQal> mesh;
  MoxListPtrMoxCldMeshCurve curves;
  timing.seconds = MoxBenchBestOf(
      3,
      [&] {
        MoxCldUtil::ReleaseObjects(curves);
        mesh.Reset(Copy(iArrays));
        iBuild(mesh.Get(), iTarget, curves);
        timing.points = CountPoints(curves);
      },
      [&] {
        const int before = mesh->GetNbTriangles(FALSE);
        MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
        timing.ok = refine->Run(mesh.Get(), curves) != FALSE;
        timing.passes = refine->GetNbPasses();
        timing.added = mesh->GetNbTriangles(FALSE) - before;
      });
  MoxCldUtil::ReleaseObjects(curves);
  return timing;
}

template <class Build>
void Series(const char* iSeries, const std::string& iInput, const MoxMeshArrays& iArrays, Build&& iBuild) {
  double first = 0.0;
  for (int target : {1000, 10000, 100000}) {
    const Timing t = TimeRefinement(iArrays, target, iBuild);
    const double perKLogK = t.seconds / (t.points * std::log2(static_cast<double>(t.points)));
    if (first == 0.0) first = perKLogK;
    const double relative = perKLogK / first;
    std::printf("  %-11s k = %6d face points  %9.3f ms  %3d passes  %7d triangles added  %6.3f us/point"
                "  per k log k: %.2f of the smallest%s\n",
                iSeries, t.points, 1e3 * t.seconds, t.passes, t.added, 1e6 * t.seconds / t.points, relative,
                t.ok ? "" : "  (the run answered FALSE)");
    if (target == 100000) {
      const std::string op = std::string("curve_refine_") + iSeries;
      std::printf("  goal k log k: %s\n", relative <= 1.5 ? "met" : "NOT met");
      MoxBenchSummary(op.c_str(), iInput.c_str(), t.seconds, {}, 0.0);
    }
  }
}

void RunOne(const std::string& iPath) {
  MoxMeshArrays arrays;
  if (!MoxBenchLoad(kName, iPath, arrays)) return;
  const std::string input = MoxBenchInputName(iPath);
  std::printf("%s: %d triangles\n", input.c_str(), arrays.GetNbTriangles());
  // In millimetres, so that face points 0.001 apart stay distinct mesh
  // points, at the resolution the curve subcommands use (TolG0 1e-6 of the
  // diagonal).
  Series("more_curves", input, arrays, [](MoxCldPolygon* iMesh, int iTarget, MoxListPtrMoxCldMeshCurve& oCurves) {
    MoxTestScaleMesh(iMesh, 1000.0);
    MoxTestSetScanResolution(iMesh);
    MoreCurves(iMesh, iTarget, oCurves);
  });
  Series("denser", input, arrays, [](MoxCldPolygon* iMesh, int iTarget, MoxListPtrMoxCldMeshCurve& oCurves) {
    MoxTestScaleMesh(iMesh, 1000.0);
    MoxTestSetScanResolution(iMesh);
    Denser(iMesh, iTarget, oCurves);
  });
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  if (!MoxBenchInputPaths(argc, argv, kName, {"cgal/data/meshes/bunny00.off"}, paths)) return 2;
  for (const std::string& path : paths) RunOne(path);
  return 0;
}
