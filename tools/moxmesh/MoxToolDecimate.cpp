// moxmesh decimate: reduces a mesh by edge collapse (quadric or length cost)
// down to a share of its vertices, a triangle count, a quadric deviation or
// an edge length, on the whole mesh or on a triangle selection.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MoxCldDecimateOper.h"
#include "MoxCldPolygon.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolTerminal.h"

namespace {
const char* const kCommand = "decimate";

int RunDecimate(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  const std::string type = ioArgs.Get("type", "quadric");
  const std::string selectionPath = ioArgs.Get("selection");
  const bool freeze = ioArgs.Has("freeze-boundary");
  const bool outside = ioArgs.Has("outside");
  std::string error;
  double percent = 0, deviation = 0, edgeLength = 0;
  int triangles = 0;
  const bool hasPercent = ioArgs.Has("percent"), hasTriangles = ioArgs.Has("triangles");
  const bool hasDeviation = ioArgs.Has("deviation"), hasEdgeLength = ioArgs.Has("edge-length");
  if (!ioArgs.GetDouble("percent", 50, percent, error) || !ioArgs.GetInt("triangles", 0, triangles, error) ||
      !ioArgs.GetDouble("deviation", 0, deviation, error) || !ioArgs.GetDouble("edge-length", 0, edgeLength, error))
    return MoxToolFail(kCommand, error, 2);
  if (!MoxToolCheckUnknownOptions(kCommand, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kCommand, "expects one mesh file", 2);
  if (hasPercent + hasTriangles + hasDeviation + hasEdgeLength > 1)
    return MoxToolFail(kCommand, "give one of --percent, --triangles, --deviation, --edge-length", 2);
  if (type != "quadric" && type != "length") return MoxToolFail(kCommand, "--type is quadric or length", 2);
  if (hasDeviation && type != "quadric") return MoxToolFail(kCommand, "--deviation needs --type quadric", 2);
  if (hasEdgeLength && type != "length") return MoxToolFail(kCommand, "--edge-length needs --type length", 2);
  if (percent < 0 || percent > 100) return MoxToolFail(kCommand, "--percent is between 0 and 100", 2);
  if (triangles < 0 || deviation < 0 || edgeLength < 0) return MoxToolFail(kCommand, "values must not be negative", 2);

  const std::string path = ioArgs.Positional()[0];
  MoxCldPolygon* mesh = MoxToolLoadMesh(kCommand, path);
  if (!mesh) return 1;
  MoxRawCollint selection;
  if (!selectionPath.empty() && !MoxToolReadTriangleSelection(selectionPath, *mesh, selection, error)) {
    mesh->Release();
    return MoxToolFail(kCommand, error, 2);
  }

  MoxCldDecimateOper* op = new MoxCldDecimateOper;
  op->SetDecimationType(type == "length" ? MoxCldDecimateOper::EdgeLengthDecimationType
                                         : MoxCldDecimateOper::ChordalDeviationDecimationType);
  // Half the vertices when no criterion is given.
  op->SetStoppingCriterion(MoxCldDecimateOper::PercentageCriterion);
  op->SetPercentage(percent);
  if (hasTriangles) {
    op->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
    op->SetTriangleCount(triangles);
  } else if (hasDeviation) {
    op->SetStoppingCriterion(MoxCldDecimateOper::ChordalDeviationCriterion);
  } else if (hasEdgeLength) {
    op->SetStoppingCriterion(MoxCldDecimateOper::EdgeLengthCriterion);
  }
  op->SetFreezeBoundary(freeze ? TRUE : FALSE);
  op->SetQalDecimation(outside ? TRUE : FALSE);
  MoxToolProgressBar* bar = new MoxToolProgressBar("decimating");
  op->SetCallback(bar);

  MoxToolReport report;
  report.Add("file", path);
  report.Add("triangles before", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices before", static_cast<long long>(mesh->GetNbVertices()));
  const auto start = std::chrono::steady_clock::now();
  MoxRawCollint decimated;
  op->SetChordalDeviation(deviation);
  op->SetEdgeLength(edgeLength);
  const MoxBoolean done =
      selectionPath.empty() ? op->Run(mesh) : op->RunOnSelectedTriangles(mesh, selection, decimated);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bar->Finish();
  const bool interrupted = MoxToolTerminal::InterruptRequested();
  report.Add("decimator", std::string(outside ? "outside (polyhedral library)" : "edge collapse"));
  report.Add("triangles after", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices after", static_cast<long long>(mesh->GetNbVertices()));
  if (!outside) report.Add("collapses", static_cast<long long>(op->GetNbCollapses()));
  if (!selectionPath.empty()) report.Add("selected triangles left", static_cast<long long>(decimated.Size()));
  report.Add("seconds", seconds);
  if (interrupted) report.Add("interrupted", std::string("yes, the collapses made so far are kept"));
  op->SetCallback(nullptr);
  bar->Release();
  op->Release();

  bool saved = true;
  if (!output.empty()) {
    saved = MoxToolSaveMesh(kCommand, output, mesh);
    if (saved) report.Add("written", output);
  }
  report.Print(json);
  mesh->Release();
  if (interrupted) return 130;
  if (!done) return MoxToolFail(kCommand, "the decimation failed");
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Decimate, "decimate", "reduces a mesh by edge collapse (--percent, --triangles, --deviation, ...)",
                 "  moxmesh decimate MESH [--output FILE] [--percent P | --triangles N | --deviation D |\n"
                 "                         --edge-length L] [--type quadric|length] [--freeze-boundary]\n"
                 "                         [--selection FILE] [--outside] [--json]\n"
                 "  Contracts edges cheapest first (quadric error, or edge length with --type length)\n"
                 "  until P percent of the vertices are gone (default 50), N triangles are left, the\n"
                 "  next contraction would move the surface by more than D, or every edge left is\n"
                 "  longer than L. --freeze-boundary keeps every boundary vertex; --selection decimates\n"
                 "  only the triangles listed (numbers separated by white space); --outside hands the\n"
                 "  job to the polyhedral library's fast decimator. Ctrl-C stops: the collapses made so\n"
                 "  far are kept and written when --output is given.",
                 "json freeze-boundary outside", RunDecimate, 3);
