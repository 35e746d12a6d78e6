// moxmesh distance: the minimum, maximum and mean distance from the
// vertices of the larger of two meshes to the other.
#include <string>

#include "MoxCldMeshMeshDistanceOper.h"
#include "MoxCldPolygon.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"

namespace {
const char* kName = "distance";

// Loads both meshes, lets the operator measure while a progress bar listens, and reports from the
// operator's getters. Usage errors return 2, a mesh that does not load returns 1 and an
// interruption 130.
int RunDistance(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 2) return MoxToolFail(kName, "expects two mesh files", 2);
  const std::string path1 = ioArgs.Positional()[0], path2 = ioArgs.Positional()[1];
  MoxRef<MoxCldPolygon> mesh1(MoxToolLoadMesh(kName, path1));
  if (!mesh1) return 1;
  MoxRef<MoxCldPolygon> mesh2(MoxToolLoadMesh(kName, path2));
  if (!mesh2) return 1;

  MoxRef<MoxCldMeshMeshDistanceOper> oper(new MoxCldMeshMeshDistanceOper);
  MoxToolProgressBar* bar = new MoxToolProgressBar(kName);
  oper->SetCallback(bar);
  MoxTimer timer;
  timer.Start();
  const bool ok = oper->Run(mesh1.Get(), mesh2.Get()) != FALSE;
  timer.Stop();
  // The stop request has to be read while the bar still exists, hence before the Release below.
  const bool interrupted = bar->IsStopRequested() || MoxToolTerminal::InterruptRequested();
  // The operator outlives the bar in this function, so the bar is detached first; otherwise the
  // operator would keep a pointer to an object already given up.
  oper->SetCallback(nullptr);
  bar->Finish();
  bar->Release();
  // Tested before ok, so that a run cut short by the user is reported as interrupted and not as a
  // failed measurement.
  if (interrupted) return MoxToolFail(kName, "interrupted", 130);
  if (!ok)
    return MoxToolFail(kName, oper->GetNbSampledVertices() == 0
                                  ? "no vertex could be measured (no finite vertex, or a mesh without triangles)"
                                  : "the measurement failed");
  // The operator picks the mesh to sample, whatever the order on the command line. Comparing its
  // pointer with mesh1 leads back to the right path: if B was sampled, the report has B as sampled
  // and A as target.
  const bool firstSampled = oper->GetSampledMesh() == mesh1.Get();
  MoxToolReport report;
  report.Add("sampled", firstSampled ? path1 : path2);
  report.Add("target", firstSampled ? path2 : path1);
  report.Add("vertices", static_cast<long long>(oper->GetNbSampledVertices()));
  report.Add("minimum", oper->GetMinimumDistance());
  report.Add("maximum", oper->GetMaximumDistance());
  report.Add("mean", oper->GetMeanDistance());
  // The timer counts milliseconds, so 2500 is reported as 2.5.
  report.Add("seconds", timer.GetElapsed() / 1000.0);
  report.Print(json);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Distance, "distance", "distance between two meshes: minimum, maximum, mean (--json)",
                 "  moxmesh distance A B [--json]\n"
                 "  Projects every vertex of the mesh with more vertices onto the other (its closest\n"
                 "  point) and reports the minimum, maximum and mean of those distances, which mesh was\n"
                 "  sampled and how many vertices were measured. Ctrl-C stops cleanly.",
                 "json", RunDistance, 0);
