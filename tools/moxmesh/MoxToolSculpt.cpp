// moxmesh sculpt: push-pull around a point, raise an area enclosed by vertex
// paths, or drag a vertex path onto a target, the surroundings following
// along a profile. Reports the region, the vertices moved, the largest
// displacement and the times to weigh and to apply.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxCldPushPullSculptOper.h"
#include "MoxCldVertexPathAreaSculptOper.h"
#include "MoxCldVertexPathSymSculptOper.h"
#include "MoxMathBox.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

namespace {
const char* kName = "sculpt";

struct Request {
  std::string mode = "push", meshPath, output, targetPath;
  bool json = false, refine = false, unbounded = false;
  int profile = 1, seed = 0;
  std::vector<double> at, direction, offset;
  double height = 0.0, radius = 0.0;  // 0: a share of the box diagonal
  std::string pathText;
  std::vector<std::string> walls, inner;
};

struct Outcome {
  int region = 0, moved = 0;
  double largestMove = 0.0, weightsMs = 0.0, applyMs = 0.0;
};

bool ParseVector(const MoxToolArgs& iArgs, const char* iName, std::vector<double>& oValues, std::string& oError) {
  if (!iArgs.Has(iName)) return true;
  if (MoxToolArgs::ParseNumbers(iArgs.Get(iName), ',', 3, oValues)) return true;
  oError = std::string("--") + iName + " expects X,Y,Z";
  return false;
}

bool ParseRequest(MoxToolArgs& ioArgs, Request& oRequest, std::string& oError) {
  oRequest.json = ioArgs.Has("json");
  oRequest.refine = ioArgs.Has("refine");
  oRequest.unbounded = ioArgs.Has("unbounded");
  oRequest.output = ioArgs.Get("output");
  oRequest.targetPath = ioArgs.Get("target");
  oRequest.pathText = ioArgs.Get("path");
  oRequest.walls = ioArgs.GetAll("bounded-by");
  oRequest.inner = ioArgs.GetAll("inner");
  if (!ioArgs.GetInt("profile", 1, oRequest.profile, oError) || !ioArgs.GetInt("seed", 0, oRequest.seed, oError) ||
      !ioArgs.GetDouble("height", 0.0, oRequest.height, oError) ||
      !ioArgs.GetDouble("radius", 0.0, oRequest.radius, oError) || !ParseVector(ioArgs, "at", oRequest.at, oError) ||
      !ParseVector(ioArgs, "direction", oRequest.direction, oError) ||
      !ParseVector(ioArgs, "offset", oRequest.offset, oError))
    return false;
  const std::vector<std::string>& positional = ioArgs.Positional();
  if (positional.empty() || positional.size() > 2) {
    oError = "expects a mesh file and optionally push, area or drag";
    return false;
  }
  oRequest.meshPath = positional[0];
  if (positional.size() == 2) oRequest.mode = positional[1];
  if (oRequest.mode != "push" && oRequest.mode != "area" && oRequest.mode != "drag") {
    oError = "unknown mode '" + oRequest.mode + "' (push, area or drag)";
    return false;
  }
  if (oRequest.profile < 0 || oRequest.profile > 2) oError = "--profile expects 0, 1 or 2";
  if (ioArgs.Has("radius") && !(oRequest.radius > 0.0)) oError = "--radius must be above 0";
  if (oRequest.mode == "push" && ioArgs.Has("radius") && !oRequest.walls.empty())
    oError = "give --radius or --bounded-by, not both";
  if (oRequest.mode == "area" && (oRequest.pathText.empty() || oRequest.seed <= 0))
    oError = "area needs --path and --seed";
  if (oRequest.mode == "drag" && oRequest.pathText.empty()) oError = "drag needs --path";
  if (oRequest.mode == "drag" && oRequest.offset.empty() == oRequest.targetPath.empty())
    oError = "drag needs --offset or --target (one of them)";
  return oError.empty();
}

MoxMathVector Direction(MoxCldPolygon* iMesh, const Request& iRequest, int iVertex) {
  MoxMathVector direction(0.0, 0.0, 1.0);
  if (iRequest.direction.size() == 3)
    direction = MoxMathVector(iRequest.direction[0], iRequest.direction[1], iRequest.direction[2]);
  else if (iVertex > 0)
    iMesh->GetVertexNormal(iVertex, direction);
  return direction;
}

bool ParsePaths(const char* iOption, const std::vector<std::string>& iTexts, const MoxCldPolygon& iMesh,
                std::vector<MoxRawCollint>& oPaths, std::string& oError) {
  for (const std::string& text : iTexts) {
    MoxRawCollint path;
    if (!MoxToolParseVertexPath(text, iMesh, path, oError)) {
      oError = std::string("--") + iOption + ": " + oError;
      return false;
    }
    oPaths.push_back(path);
  }
  return true;
}

// Weighs (timed as weights) and runs (timed as apply) an operator set up by
// iSetUp; FALSE when the operator refuses to run.
template <class Oper, class SetUp>
bool WeighAndApply(Oper* ioOper, const Request& iRequest, Outcome& oOutcome, SetUp iSetUp) {
  MoxTimer weights, apply;
  weights.Start();
  iSetUp();
  if (iRequest.refine) ioOper->RefineMesh();
  weights.Stop();
  apply.Start();
  const bool done = ioOper->Run() != FALSE;
  apply.Stop();
  MoxRawCollint vertices, triangles;
  ioOper->GetSelected(vertices, triangles);
  oOutcome.region = vertices.Size();
  oOutcome.weightsMs = weights.GetElapsed();
  oOutcome.applyMs = apply.GetElapsed();
  return done;
}

bool Push(MoxCldPolygon* iMesh, const Request& iRequest, double iDiagonal, Outcome& oOutcome, std::string& oError) {
  std::vector<MoxRawCollint> walls;
  if (!ParsePaths("bounded-by", iRequest.walls, *iMesh, walls, oError)) return false;
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const MoxMathPoint at = iRequest.at.size() == 3 ? MoxMathPoint(iRequest.at[0], iRequest.at[1], iRequest.at[2]) : box.GetCenter();
  MoxRef<MoxCldPushPullSculptOper> push(new MoxCldPushPullSculptOper());
  push->SetMesh(iMesh);
  const bool done = WeighAndApply(push.Get(), iRequest, oOutcome, [&]() {
    for (const MoxRawCollint& wall : walls) push->AddVertexPath(wall);
    push->SetConstRadius(walls.empty() ? TRUE : FALSE);
    const double radius = iRequest.radius > 0.0 ? iRequest.radius : 0.2 * iDiagonal;
    push->SetInfluenceRadius(&radius, nullptr);
    push->SetProfileType(iRequest.profile);
    push->SetSculptPositon(at);
    const MoxMathVector direction = Direction(iMesh, iRequest, push->GetSeedVertex());
    push->SetHeight(iRequest.height != 0.0 ? iRequest.height : 0.05 * iDiagonal, &direction);
  });
  if (!done) oError = "no region around the point; nothing written";
  return done;
}

bool Area(MoxCldPolygon* iMesh, const Request& iRequest, double iDiagonal, Outcome& oOutcome, std::string& oError) {
  std::vector<MoxRawCollint> outer, inner;
  if (!ParsePaths("path", {iRequest.pathText}, *iMesh, outer, oError) ||
      !ParsePaths("inner", iRequest.inner, *iMesh, inner, oError))
    return false;
  if (!iMesh->IsAVertex(iRequest.seed)) {
    oError = "--seed: " + std::to_string(iRequest.seed) + " is not a vertex of the mesh";
    return false;
  }
  MoxRef<MoxCldVertexPathAreaSculptOper> area(new MoxCldVertexPathAreaSculptOper());
  area->SetMesh(iMesh);
  const bool done = WeighAndApply(area.Get(), iRequest, oOutcome, [&]() {
    area->SetVertexPath(outer[0], nullptr);
    for (const MoxRawCollint& path : inner) area->AddInnerVertexPath(path);
    area->SetVertexSeed(iRequest.seed, iRequest.unbounded ? TRUE : FALSE);
    // The profile first: SetScultParametr's own profile would only apply
    // from the next recomputation.
    area->SetProfileType(iRequest.profile);
    const double radius = iRequest.radius > 0.0 ? iRequest.radius : 0.05 * iDiagonal;
    area->SetScultParametr(Direction(iMesh, iRequest, iRequest.seed), radius, 0, iRequest.profile);
    area->SetHeight(iRequest.height != 0.0 ? iRequest.height : 0.05 * iDiagonal, nullptr);
  });
  if (!done) oError = "the area has fewer than two vertices; nothing written";
  return done;
}

bool Drag(MoxCldPolygon* iMesh, const Request& iRequest, double iDiagonal, Outcome& oOutcome, std::string& oError) {
  std::vector<MoxRawCollint> paths;
  if (!ParsePaths("path", {iRequest.pathText}, *iMesh, paths, oError)) return false;
  MoxMathSetOfPoints target;
  if (!iRequest.targetPath.empty()) {
    if (!MoxToolReadPolyline(iRequest.targetPath, target, oError)) return false;
    if (target.GetNumberOfPoints() != paths[0].Size()) {
      oError = "--target has " + std::to_string(target.GetNumberOfPoints()) + " points; the path has " +
               std::to_string(paths[0].Size());
      return false;
    }
  }
  MoxRef<MoxCldVertexPathSymSculptOper> drag(new MoxCldVertexPathSymSculptOper());
  drag->SetMesh(iMesh);
  const MoxMathVector offset =
      iRequest.offset.size() == 3 ? MoxMathVector(iRequest.offset[0], iRequest.offset[1], iRequest.offset[2]) : MoxMathVector();
  const bool done = WeighAndApply(drag.Get(), iRequest, oOutcome, [&]() {
    drag->SetVertexPath(paths[0], nullptr);
    drag->SetTargetCurve(iRequest.targetPath.empty() ? &offset : nullptr, iRequest.targetPath.empty() ? nullptr : &target);
    drag->SetProfileType(iRequest.profile);
    const double radius = iRequest.radius > 0.0 ? iRequest.radius : 0.1 * iDiagonal;
    drag->SetInfluenceRadius(&radius, nullptr);
  });
  if (!done) oError = "the path could not be dragged; nothing written";
  return done;
}

void CountMoves(MoxCldPolygon* iMesh, const std::vector<MoxMathPoint>& iBefore, Outcome& ioOutcome) {
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE) && v <= static_cast<int>(iBefore.size()); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    const double move = p.DistanceTo(iBefore[static_cast<size_t>(v - 1)]);
    if (move > 0.0) ++ioOutcome.moved;
    ioOutcome.largestMove = std::max(ioOutcome.largestMove, move);
  }
}

void Report(const Request& iRequest, const Outcome& iOutcome, bool iSaved) {
  MoxToolReport report;
  report.Add("file", iRequest.meshPath);
  report.Add("mode", iRequest.mode);
  report.Add("profile", static_cast<long long>(iRequest.profile));
  report.Add("region_vertices", static_cast<long long>(iOutcome.region));
  report.Add("moved_vertices", static_cast<long long>(iOutcome.moved));
  report.Add("max_move", iOutcome.largestMove);
  report.Add("weights_ms", iOutcome.weightsMs);
  report.Add("apply_ms", iOutcome.applyMs);
  if (!iRequest.output.empty() && iSaved) report.Add("output", iRequest.output);
  report.Print(iRequest.json);
}

int RunSculpt(MoxToolArgs& ioArgs) {
  Request request;
  std::string error;
  if (!ParseRequest(ioArgs, request, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, request.meshPath));
  if (!mesh) return 1;
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  std::vector<MoxMathPoint> before(static_cast<size_t>(mesh->GetNbPoints(TRUE)));
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) mesh->GetPoint(v, before[static_cast<size_t>(v - 1)]);
  Outcome outcome;
  bool done = false;
  if (request.mode == "push") done = Push(mesh.Get(), request, box.GetDiagonal(), outcome, error);
  if (request.mode == "area") done = Area(mesh.Get(), request, box.GetDiagonal(), outcome, error);
  if (request.mode == "drag") done = Drag(mesh.Get(), request, box.GetDiagonal(), outcome, error);
  if (!done) return MoxToolFail(kName, error, error.find("--") == 0 ? 2 : 1);
  CountMoves(mesh.Get(), before, outcome);
  const bool saved = request.output.empty() || MoxToolSaveMesh(kName, request.output, mesh.Get());
  Report(request, outcome, saved);
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Sculpt, "sculpt", "push-pull, area and path-to-curve sculpting with a profile",
                 "  moxmesh sculpt MESH [push] [--at X,Y,Z] [--height H] [--direction D]\n"
                 "                 [--radius R | --bounded-by PATH ...]\n"
                 "  moxmesh sculpt MESH area --path PATH [--inner PATH ...] --seed V [--height H] [--radius R]\n"
                 "                 [--direction D] [--unbounded]\n"
                 "  moxmesh sculpt MESH drag --path PATH (--offset DX,DY,DZ | --target CURVE.obj) [--radius R]\n"
                 "  each with [--profile 0|1|2] [--refine] [--output FILE] [--json]\n"
                 "  PATH: vertex numbers V1,V2,... each pair sharing an edge. Defaults: push at the point of the\n"
                 "  mesh nearest to its box centre, along the normal there, height 5% of the box diagonal,\n"
                 "  constant radius 20% of it unless bounded; area radius 5%; drag radius 10%; profile 1",
                 "json refine unbounded", RunSculpt, 61);
